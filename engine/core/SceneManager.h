#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace Orvane::Engine {

class Runtime;

// Progress of a scene load or unload that runs over the coming frames.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool failed = false;
  std::string error;
};

// Where scenes come from (engine/assets reads them from JSON files). Preparing may read and
// parse; building creates the objects and runs their creation hooks.
class SceneSource {
 public:
  struct Prepared {
    virtual ~Prepared() = default;
  };
  virtual ~SceneSource() = default;
  virtual bool Exists(std::string_view name) const = 0;
  virtual std::unique_ptr<Prepared> Prepare(std::string_view name, std::string& error) = 0;
  virtual bool Build(Prepared& prepared, Scene& scene, std::string& error) = 0;
};

enum class LoadSceneMode { Single, Additive };

// The loaded scenes, in load order, and the active one (where new objects are created).
// Loads and unloads advance once per frame, like the platform they stand in for: a request
// made in one frame completes in a later one.
class SceneManager {
 public:
  // The scenes of `owner` (their objects live in its table and are torn down through it).
  explicit SceneManager(Runtime* owner = nullptr);
  ~SceneManager();

  void SetSource(SceneSource* source) { m_Source = source; }
  SceneSource* Source() const { return m_Source; }

  size_t SceneCount() const { return m_Scenes.size(); }
  Scene* GetSceneAt(size_t index) const { return index < m_Scenes.size() ? m_Scenes[index].get() : nullptr; }
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetActiveScene() const { return m_Active; }
  bool SetActiveScene(Scene* scene);

  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  // Loads at once, outside the frame loop (start-up, tests). Returns nullptr on failure.
  Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive,
                      std::string* error = nullptr);
  // A new empty scene, loaded at once (tests, generated content).
  Scene* CreateScene(std::string name);
  void UnloadSceneNow(Scene& scene);
  void UnloadAll();

  // Advances pending operations by one step; called once per frame.
  void Update();
  bool HasPendingOperations() const { return !m_Operations.empty(); }

  // The current runtime's scenes, or null.
  static SceneManager* Current();

 private:
  struct Operation {
    enum class Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::shared_ptr<AsyncOperation> status;
    std::unique_ptr<SceneSource::Prepared> prepared;
    int step = 0;
  };
  ObjectTable* ObjectsOfScenes() const;
  bool StepOperation(Operation& op);
  Scene* BuildScene(std::string_view name, SceneSource::Prepared& prepared, std::string& error);

  Runtime* m_Runtime;
  SceneSource* m_Source = nullptr;
  std::vector<std::unique_ptr<Scene>> m_Scenes;
  Scene* m_Active = nullptr;
  std::deque<Operation> m_Operations;
  int m_NextHandle = 1;
};

}  // namespace Orvane::Engine
