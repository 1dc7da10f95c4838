#include "game/flow/ActionLevelSetup.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/services/Application.h"
#include "game/core/Logger.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace Orvane::LevelLoop {

using Managers::GameManager;
namespace Wait = Engine::Wait;

Engine::Routine ActionLevelSetup::Action() {
  GameManager* gm = GameManager::Instance();
  gm->m_State = GameManager::State::LevelSetingUp;
  // Behind the splash, before the level loads: a configuration fetched since counts from here.
  gm->ApplyFetchedConfiguration();
  Engine::SceneManager& scenes = *Engine::SceneManager::Current();
  const bool debugScene = gm->IsDebug() && !gm->m_DebugSceneName.empty();
  const int32_t first = GameManager::CurrentLevelIndex();
  for (size_t skipped = 0;; ++skipped) {
    std::string level = debugScene ? gm->m_DebugSceneName : gm->GetLevel(GameManager::CurrentLevelIndex());
    if (level.empty()) {
      Core::Logger::LogError(AssetName(), "There is no level to load (the level order is empty)");
      Engine::Application::Fail("there is no level to load: the level order is empty");
      co_await Wait::Until([] { return false; });
    }
    // A scene found to be no level is passed at once when the play order comes back to it.
    if (!debugScene && gm->IsKnownNotALevel(level)) {
      if (!SkipLevel(*gm, skipped, first)) co_await Wait::Until([] { return false; });
      continue;
    }
    auto op = scenes.LoadSceneAsync(level);
    while (!op->isDone) {
      gm->m_LevelLoadProgression = op->progress;
      co_await Wait::NextFrame();
    }
    gm->m_LevelLoadProgression = op->progress;
    if (op->failed) {
      if (debugScene || skipped + 1 >= MAX_SKIPPED_LEVELS) {
        Core::Logger::LogError(AssetName(), "Level scene \"" + level + "\" could not be loaded");
        Engine::Application::Fail("level scene \"" + level + "\" could not be loaded: " + op->error);
        co_await Wait::Until([] { return false; });
      }
      // A level that cannot be made (a faulty layout) is passed over: the player goes on with the
      // next one, and the log says which was left out and why.
      const std::string next = gm->GetLevel(GameManager::CurrentLevelIndex() + 1);
      Core::Logger::LogError(AssetName(), "Level \"" + level + "\" could not be loaded (" + op->error +
                                              "); playing the next level, \"" + next + "\", instead");
      if (!SkipLevel(*gm, skipped, first)) co_await Wait::Until([] { return false; });
      continue;
    }
    // The scene just loaded is the last of its name.
    Engine::Scene* loaded = nullptr;
    for (size_t i = scenes.SceneCount(); i-- > 0 && !loaded;)
      if (scenes.GetSceneAt(i)->Name() == level) loaded = scenes.GetSceneAt(i);
    // The debug scene is played whatever it holds (the test scene has no squad by design).
    const std::string why = loaded && !debugScene ? Managers::LevelManager::WhyNotALevel(*loaded) : std::string();
    if (why.empty()) {
      if (loaded) scenes.SetActiveScene(loaded);
      co_return;
    }
    // Played, it would wait for a squad that never comes, for ever.
    Core::Logger::LogWarning(AssetName(), "The scene \"" + level + "\" (level " +
                                              std::to_string(GameManager::CurrentLevelIndex() + 1) +
                                              " of the play order) is not a level: " + why + "; it is skipped");
    gm->MarkNotALevel(level);
    auto unload = scenes.UnloadSceneAsync(level);
    co_await Wait::Until([unload] { return unload->isDone; });
    if (!SkipLevel(*gm, skipped, first)) co_await Wait::Until([] { return false; });
  }
}

bool ActionLevelSetup::SkipLevel(Managers::GameManager& gm, size_t skipped, int32_t first) {
  // Past every name of the order (or the last index a save holds) without a level, none comes.
  const int32_t index = GameManager::CurrentLevelIndex();
  if (skipped >= gm.OriginLevels().size() || index >= Data::Local::MAX_LEVEL_INDEX) {
    Core::Logger::LogError(AssetName(),
                           "No scene of the level order from level " + std::to_string(index + 1) + " on is a level");
    Engine::Application::Fail("no scene of the level order from level " + std::to_string(index + 1) +
                              " on is a level (each lacks a squad, a track or a finish)");
    // Nothing was played: the save keeps the level it had.
    GameManager::SetCurrentLevelIndex(first);
    return false;
  }
  GameManager::SetCurrentLevelIndex(index + 1);
  return true;
}

}  // namespace Orvane::LevelLoop
