// The remote configuration and the records it carries are outside input: each record read from
// it holds only values the game can live with.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteConfig.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/LevelOrderData.h"
#include "game/data/Parameters.h"
#include "game/data/RemoteIncrementalData.h"

// Loads the input as the remote configuration, then reads three records from it. A record that is
// refused passes; one that is accepted with a value out of bounds traps, which the fuzzer reports
// as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Orvane;
  Engine::Log::SetEchoToStderr(false);
  const std::string_view text = Fuzz::Text(data, size);
  Engine::RemoteConfig::LoadText(text, "fuzz");
  Engine::LoadIssues issues;
  Data::Remote::Parameters p;
  // With no such key, the "{}" fallback reads an empty record, so the defaults must pass the same
  // checks.
  if (Engine::ReadRecordText(Engine::RemoteConfig::GetString("Parameters", "{}"), p, issues)) {
    // A NaN fails every comparison, so the ranged floats need no separate test for it. The
    // rotation angle and the health increase have no range here, hence isfinite.
    const bool sane = p.m_RunnerSpeed >= Data::Remote::Parameters::MIN_RUNNER_SPEED && p.m_SavePeriod >= 1.0f &&
                      p.m_TargetFrame >= 1 && p.m_StartLoopLevel >= 1 && p.m_InterstitialStartLevel >= 0 &&
                      static_cast<int>(p.m_RotationAxis) >= 0 && static_cast<int>(p.m_RotationAxis) <= 2 &&
                      p.m_RunnerHorizontalLimits.x <= p.m_RunnerHorizontalLimits.y &&
                      std::isfinite(p.m_RunnerRotateAngle) && std::isfinite(p.m_ObstacleHealthIncrease);
    if (!sane) __builtin_trap();
  }
  Data::Remote::IncrementalData tables;
  if (Engine::ReadRecordText(Engine::RemoteConfig::GetString("Incremental", "{}"), tables, issues)) {
    if (tables.m_List.size() > IncrementalIdle::MAX_UPGRADES) __builtin_trap();
    for (const auto& property : tables.m_List)
      for (const auto& step : property.m_Values)
        if (step.m_Cost < 0 || step.m_Cost > IncrementalIdle::MAX_UPGRADE_COST || !std::isfinite(step.m_Value))
          __builtin_trap();
  }
  Data::Remote::LevelOrderData order;
  // The fallback here is the whole input, so a text without this key still exercises the
  // level-order reader directly.
  if (Engine::ReadRecordText(Engine::RemoteConfig::GetString("LevelOrder", text), order, issues))
    if (order.m_LevelList.size() > Data::Remote::LevelOrderData::MAX_LEVELS) __builtin_trap();
  return 0;
}
