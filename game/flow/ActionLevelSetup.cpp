#include "game/flow/ActionLevelSetup.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/services/Application.h"
#include "game/core/Logger.h"
#include "game/data/PlayerData.h"
#include "game/flow/GameManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;
namespace Wait = Engine::Wait;

Engine::Routine ActionLevelSetup::Action() {
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::LevelSetingUp;
  std::string level = gm->GetLevel(GameManager::CurrentLevelIndex());
  if (gm->IsDebug() && !gm->m_DebugSceneName.empty()) level = gm->m_DebugSceneName;
  Engine::SceneManager& scenes = *Engine::SceneManager::Current();
  if (level.empty()) {
    Core::Logger::LogError(AssetName(), "There is no level to load (the level order is empty)");
    Engine::Application::Fail("there is no level to load: the level order is empty");
    co_await Wait::Until([] { return false; });
  }
  const bool debugScene = gm->IsDebug() && !gm->m_DebugSceneName.empty();
  for (int skipped = 0;; ++skipped) {
    auto op = scenes.LoadSceneAsync(level);
    while (!op->isDone) {
      gm->m_LevelLoadProgression = op->progress;
      co_await Wait::NextFrame();
    }
    gm->m_LevelLoadProgression = op->progress;
    if (!op->failed) break;
    // A level that cannot be made (a faulty layout) is passed over: the player goes on with the
    // next one, and the log says which was left out and why.
    if (debugScene || skipped + 1 >= MAX_SKIPPED_LEVELS) {
      Core::Logger::LogError(AssetName(), "Level scene \"" + level + "\" could not be loaded");
      Engine::Application::Fail("level scene \"" + level + "\" could not be loaded: " + op->error);
      co_await Wait::Until([] { return false; });
    }
    Data::Local::PlayerData* player = Data::Local::PlayerData::Instance();
    if (!player) continue;
    player->m_Data.m_CurrentLevelIndex += 1;
    const std::string next = gm->GetLevel(GameManager::CurrentLevelIndex());
    Core::Logger::LogError(AssetName(), "Level \"" + level + "\" could not be loaded (" + op->error +
                                            "); playing the next level, \"" + next + "\", instead");
    level = next;
  }
  // The scene just loaded is the last of its name.
  for (size_t i = scenes.SceneCount(); i-- > 0;)
    if (scenes.GetSceneAt(i)->Name() == level) {
      scenes.SetActiveScene(scenes.GetSceneAt(i));
      break;
    }
}

}  // namespace Orvane::LevelLoop
