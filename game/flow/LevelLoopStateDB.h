#pragma once

#include "engine/assets/Schema.h"
#include "game/core/Database.h"
#include "game/flow/State.h"

namespace Orvane::LevelLoop {

// Every level-loop state; the first item is the state the loop starts with. The loop itself
// refuses a cycle of states that runs without waiting a frame (GameManager).
class LevelLoopStateDB : public Core::Data::Database<LevelLoopStateDB, Core::LevelLoop::State> {
 public:
  static constexpr size_t MAX_STATES = 64;
  static void Describe(Engine::Schema<LevelLoopStateDB>& s) {
    s.Field("m_Items", &LevelLoopStateDB::m_Items).MaxCount(MAX_STATES);
  }
  // Every item names a state.
  void OnValidate(Engine::LoadIssues& issues) override {
    for (size_t i = 0; i < m_Items.size(); ++i)
      if (!m_Items[i]) issues.Error("m_Items[" + std::to_string(i) + "]", "names no state");
  }
};

}  // namespace Orvane::LevelLoop
