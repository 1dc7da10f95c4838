/*
 * Owns the loaded scenes and turns load and unload requests into changes of that list. Async
 * requests wait in a queue that Update works through one step at a time, while the Now methods act
 * within the call. Both ways build through BuildScene and tear down through UnloadSceneNow, which
 * also picks a new active scene when the active one goes. The outcome of a queued request reaches
 * its caller through the shared AsyncOperation.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Orvane::Engine {

SceneManager::SceneManager(Runtime* owner) : m_Runtime(owner) {}

SceneManager::~SceneManager() { UnloadAll(); }

SceneManager* SceneManager::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? &runtime->Scenes() : nullptr;
}

ObjectTable* SceneManager::ObjectsOfScenes() const {
  return m_Runtime ? &m_Runtime->Objects() : ObjectTable::Current();
}

// Names need not be unique: the scene loaded first wins, so unloading by name takes the oldest of
// that name.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& scene : m_Scenes)
    if (scene->Name() == name) return scene.get();
  return nullptr;
}

// The pointer is compared with the list, not dereferenced; null or an unlisted scene gives false
// and leaves the active scene as it was.
bool SceneManager::SetActiveScene(Scene* scene) {
  for (auto& s : m_Scenes)
    if (s.get() == scene) {
      m_Active = scene;
      return true;
    }
  return false;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto status = std::make_shared<AsyncOperation>();
  m_Operations.push_back({Operation::Kind::Load, std::string(name), mode, status, nullptr, 0});
  return status;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  auto status = std::make_shared<AsyncOperation>();
  m_Operations.push_back({Operation::Kind::Unload, std::string(name), LoadSceneMode::Additive, status, nullptr, 0});
  return status;
}

Scene* SceneManager::CreateScene(std::string name) {
  m_Scenes.push_back(std::make_unique<Scene>(std::move(name), m_NextHandle++, ObjectsOfScenes()));
  Scene* scene = m_Scenes.back().get();
  scene->m_Loaded = true;
  if (!m_Active) m_Active = scene;
  return scene;
}

Scene* SceneManager::BuildScene(std::string_view name, SceneSource::Prepared& prepared, std::string& error) {
  m_Scenes.push_back(std::make_unique<Scene>(std::string(name), m_NextHandle++, ObjectsOfScenes()));
  Scene* scene = m_Scenes.back().get();
  // After a Single load has emptied the list nothing is active, so the new scene takes over here,
  // before Build runs creation hooks that may ask for the active scene.
  if (!m_Active) m_Active = scene;
  if (!m_Source->Build(prepared, *scene, error)) {
    // A failed build may have created some objects already; unloading removes them together with
    // the scene's list entry.
    UnloadSceneNow(*scene);
    return nullptr;
  }
  scene->m_Loaded = true;
  return scene;
}

Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode, std::string* errorOut) {
  std::string error;
  Scene* scene = nullptr;
  if (!m_Source) {
    error = "no scene source";
  } else if (!m_Source->Exists(name)) {
    error = "no scene named \"" + std::string(name) + "\"";
  } else {
    // Single unloads the old scenes before Prepare runs, so they are gone even if it fails. The
    // queued load prepares first and keeps them in that case.
    if (mode == LoadSceneMode::Single) UnloadAll();
    if (auto prepared = m_Source->Prepare(name, error)) scene = BuildScene(name, *prepared, error);
  }
  if (!scene) {
    Log::Error("Scene \"" + std::string(name) + "\" could not be loaded: " + error);
    if (errorOut) *errorOut = error;
  }
  return scene;
}

void SceneManager::UnloadSceneNow(Scene& scene) {
  Runtime* runtime = m_Runtime;
  // Roots go last to first, so later objects (which may refer to earlier ones) leave first.
  while (!scene.m_Roots.empty()) {
    // DestroyNow has to take the root out of m_Roots, because the loop ends only when that list is
    // empty.
    SceneObject* root = scene.m_Roots.back().get();
    if (runtime)
      runtime->DestroyNow(*root);
    else
      scene.m_Roots.pop_back();
  }
  scene.m_Loaded = false;
  for (auto it = m_Scenes.begin(); it != m_Scenes.end(); ++it) {
    if (it->get() != &scene) continue;
    std::unique_ptr<Scene> owned = std::move(*it);
    m_Scenes.erase(it);
    // The oldest remaining scene takes over: with A, B and C loaded in that order and A active,
    // unloading A makes B active.
    if (m_Active == &scene) m_Active = m_Scenes.empty() ? nullptr : m_Scenes.front().get();
    break;
  }
}

void SceneManager::UnloadAll() {
  while (!m_Scenes.empty()) UnloadSceneNow(*m_Scenes.back());
}

void SceneManager::Update() {
  // One step of the oldest operation per frame; later ones queue behind it, so loads and
  // unloads complete in the order they were asked for.
  if (m_Operations.empty()) return;
  Operation& op = m_Operations.front();
  // Hooks run by the step may queue more requests. Adding at the back of a deque keeps the
  // reference to its front element valid, and the front is still this operation when it is popped.
  if (StepOperation(op)) m_Operations.pop_front();
}

bool SceneManager::StepOperation(Operation& op) {
  AsyncOperation& status = *op.status;
  auto fail = [&](std::string error) {
    Log::Error("Scene \"" + op.name + "\" could not be " +
               (op.kind == Operation::Kind::Load ? "loaded: " : "unloaded: ") + error);
    status.failed = true;
    status.error = std::move(error);
    status.isDone = true;
    return true;
  };
  if (op.kind == Operation::Kind::Unload) {
    Scene* scene = GetSceneByName(op.name);
    if (!scene) return fail("it is not loaded");
    UnloadSceneNow(*scene);
    status.progress = 1.0f;
    status.isDone = true;
    return true;
  }
  // A load takes two updates: the first prepares and reports 0.9, the second builds and reports 1.
  // Returning false keeps the operation at the front in between.
  if (op.step == 0) {
    if (!m_Source) return fail("no scene source");
    if (!m_Source->Exists(op.name)) return fail("no scene named \"" + op.name + "\"");
    std::string error;
    op.prepared = m_Source->Prepare(op.name, error);
    if (!op.prepared) return fail(error);
    status.progress = 0.9f;
    op.step = 1;
    return false;
  }
  if (op.mode == LoadSceneMode::Single) UnloadAll();
  std::string error;
  if (!BuildScene(op.name, *op.prepared, error)) return fail(error);
  status.progress = 1.0f;
  status.isDone = true;
  return true;
}

}  // namespace Orvane::Engine
