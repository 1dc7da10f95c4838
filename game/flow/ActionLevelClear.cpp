#include "game/flow/ActionLevelClear.h"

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
  if (scenes.SceneCount() < 3) {
    co_await Wait::NextFrame();
    co_return;
  }
  // In debug mode the level is the debug scene; without one it is the third scene as usual
  // (an empty name would unload nothing and let level scenes pile up).
  std::string name =
      gm->m_IsDebug() && !gm->m_DebugSceneName.empty() ? gm->m_DebugSceneName : scenes.GetSceneAt(2)->Name();
  if (!scenes.GetSceneByName(name)) co_return;
  auto op = scenes.UnloadSceneAsync(name);
  co_await Wait::Until([op] { return op->isDone; });
  co_await Wait::NextFrame();
}

}  // namespace Orvane::LevelLoop
