#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/boot/GameBootstrap.h"
#include "game/levels/LevelSceneSource.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// A fresh game per test, booted as every program boots it: the game's own assets and types, a
// data folder of the test's own, input and physics; the start-up scene once StartGame is called.
class GameFixture : public RuntimeFixture {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Loads the start-up scene as the game does (the game then starts in the frames that follow).
  void StartGame();
  // A new game over the same data folder, as when the player starts the game again: everything
  // in memory goes, the save stays.
  void Restart();
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 2000);
  std::vector<std::string> Events() const;  // "event ..." lines logged so far, without the prefix

  // Builds the objects of a JSON array in the test scene as a scene file would (hooks
  // included); returns the load errors, one per line, or the empty string when it loaded.
  std::string Load(const std::string& objects);
  // `text` with each $NAME of `values` replaced (scene JSON written once, named per case).
  static std::string Fill(std::string text, std::initializer_list<std::pair<std::string, std::string>> values);
  // The component of the test scene's object at `path`, or null.
  template <class T>
  T* Find(const char* path) {
    Engine::SceneObject* object = TestScene().Find(path);
    return object ? object->Get<T>() : nullptr;
  }

  std::filesystem::path m_DataDir;
  // The assets folder a Restart boots from (the game's own unless a test points elsewhere).
  std::filesystem::path m_Assets;
  // The remote configuration's text a Restart boots with; none for the assets' own values.
  std::optional<std::string> m_RemoteConfig;
  std::unique_ptr<Boot::GameBootstrap> m_Game;
  // The game's runtime and scene source.
  Engine::Runtime* m_Runtime = nullptr;
  Levels::LevelSceneSource* m_Source = nullptr;

 private:
  Engine::Runtime& FixtureRuntime() override { return *m_Runtime; }
};

}  // namespace Orvane::Testing
