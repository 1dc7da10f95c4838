#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonSceneSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Orvane::Testing {

// Captures engine log lines for assertions.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::vector<std::string>& Lines() const { return m_Lines; }
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  // Every line, one per line, for a failure's message.
  std::string Text() const;
  void Clear() { m_Lines.clear(); }

 private:
  int m_Id;
  std::vector<std::string> m_Lines;
};

// While it lives, no file of the process may grow past `bytes`: every longer write fails (with
// EFBIG), whoever runs the test (root writes even into read-only folders).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  uint64_t m_OldLimit = 0;
  void (*m_OldHandler)(int) = nullptr;
};

// What every fixture shares, over the runtime it has: the log kept off the terminal and
// captured, frames run through the engine's frame loop, and a scene for the test's objects.
class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture();
  ~RuntimeFixture() override;

  // Runs `count` frames of `dt` seconds through the engine's frame loop.
  void Frames(int count, float dt = 1.0f / 60.0f);
  Engine::Scene& TestScene();

  LogCapture m_Log;
  // Made by the first TestScene(); a test that unloads it sets this back to null.
  Engine::Scene* m_TestScene = nullptr;

 private:
  virtual Engine::Runtime& FixtureRuntime() = 0;
};

// A fresh bare engine runtime over a resource folder (the test fixtures by default). Tests of
// the game boot it through the game's bootstrap instead (tests/game/support/GameFixture.h).
class EngineFixture : public RuntimeFixture {
 protected:
  explicit EngineFixture(std::filesystem::path assets = std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "assets");
  ~EngineFixture() override;

  std::unique_ptr<Engine::Runtime> m_Runtime;
  std::unique_ptr<Engine::JsonSceneSource> m_Source;

 private:
  Engine::Runtime& FixtureRuntime() override { return *m_Runtime; }
};

}  // namespace Orvane::Testing
