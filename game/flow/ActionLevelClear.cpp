#include "game/flow/ActionLevelClear.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;
namespace Wait = Engine::Wait;

Engine::Routine ActionLevelClear::Action() {
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::ClearingLevel;
  gm->m_LevelLoadProgression = 0.0f;
  Engine::SceneManager& scenes = *Engine::SceneManager::Current();
  const Engine::Scene* level = GameManager::LoadedLevelScene();
  if (!level) {
    co_await Wait::NextFrame();
    co_return;
  }
  // In debug mode the level is the debug scene; without one it is the level scene as usual
  // (an empty name would unload nothing and let level scenes pile up).
  std::string name = gm->IsDebug() && !gm->m_DebugSceneName.empty() ? gm->m_DebugSceneName : level->Name();
  if (!scenes.GetSceneByName(name)) co_return;
  auto op = scenes.UnloadSceneAsync(name);
  co_await Wait::Until([op] { return op->isDone; });
  co_await Wait::NextFrame();
}

}  // namespace Orvane::LevelLoop
