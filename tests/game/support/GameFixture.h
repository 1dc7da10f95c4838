#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// The game's own assets, a fresh data folder and the game's types registered.
class GameFixture : public EngineFixture {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Loads the start-up scene as the game does and runs frames until the level loop has
  // reached `state` (a GameManager::State value) or `maxFrames` passed.
  void StartGame();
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
  std::unique_ptr<Engine::InputSystem> m_Input;
  std::unique_ptr<Engine::PhysicsWorld> m_Physics;
};

}  // namespace Orvane::Testing
