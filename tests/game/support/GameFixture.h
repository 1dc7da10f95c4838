#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

  std::filesystem::path m_DataDir;
  std::unique_ptr<Engine::InputSystem> m_Input;
  std::unique_ptr<Engine::PhysicsWorld> m_Physics;
};

}  // namespace Orvane::Testing
