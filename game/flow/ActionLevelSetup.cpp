#include "game/flow/ActionLevelSetup.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/services/Application.h"
#include "game/core/Logger.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;
namespace Wait = Engine::Wait;

Engine::Routine ActionLevelSetup::Action() {
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::LevelSetingUp;
  // Behind the splash, before the level loads: a configuration fetched since counts from here.
  gm->ApplyFetchedConfiguration();
  std::string level = gm->GetLevel(GameManager::CurrentLevelIndex());
  if (gm->IsDebug() && !gm->m_DebugSceneName.empty()) level = gm->m_DebugSceneName;
  Engine::SceneManager& scenes = *Engine::SceneManager::Current();
  if (level.empty()) {
    Core::Logger::LogError(AssetName(), "There is no level to load (the level order is empty)");
    Engine::Application::Fail("there is no level to load: the level order is empty");
    co_await Wait::Until([] { return false; });
  }
  auto op = scenes.LoadSceneAsync(level);
  while (!op->isDone) {
    gm->m_LevelLoadProgression = op->progress;
    co_await Wait::NextFrame();
  }
  gm->m_LevelLoadProgression = op->progress;
  if (op->failed) {
    Core::Logger::LogError(AssetName(), "Level scene \"" + level + "\" could not be loaded");
    Engine::Application::Fail("level scene \"" + level + "\" could not be loaded: " + op->error);
    co_await Wait::Until([] { return false; });
  }
  // The scene just loaded is the last of its name.
  for (size_t i = scenes.SceneCount(); i-- > 0;)
    if (scenes.GetSceneAt(i)->Name() == level) {
      scenes.SetActiveScene(scenes.GetSceneAt(i));
      break;
    }
}

}  // namespace Orvane::LevelLoop
