#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "game/data/RemoteData.h"

namespace Orvane::RunnerGenerator {
// The axis the squad leans about while steering.
enum class RotationAxis : int32_t { X = 0, Y = 1, Z = 2 };
}  // namespace Orvane::RunnerGenerator

namespace Orvane::Data::Remote {

// The game parameters the publisher can change without a new build. The defaults here are the
// ones a configured text falls back to for every key it leaves out.
struct Parameters : Core::Data::RemoteData {
  // The slowest squad a remote text may set: at that speed the longest level still ends in
  // minutes.
  static constexpr float MIN_RUNNER_SPEED = 1.0f;

  bool m_IsDebug = false;
  bool m_DebugConsole = false;
  int32_t m_TargetFrame = 60;
  float m_SavePeriod = 60.0f;
  int32_t m_StartLoopLevel = 3;
  bool m_ShopActive = false;
  bool m_PrizesActive = false;
  // Whether the game shows ads (the strip along the bottom): off on the desktop, where there is
  // no ad network.
  bool m_AdsActive = false;
  float m_BtnCollectShowDelay = 3.0f;
  float m_ChanceMeterIndicatorSpeed = 3.0f;
  float m_InterstitialCooldown = 20.0f;
  int32_t m_InterstitialStartLevel = 2;
  bool m_InterAutoShow = false;
  bool m_IsRewardResetInter = false;
  float m_RateUsCooldown = 2.0f;
  float m_RunnerSpeed = 7.5f;
  float m_RunnerHorizontalMoveSpeed = 3.0f;
  float m_RunnerHorizontalSmoothing = 0.5f;
  Engine::Vector2 m_RunnerHorizontalLimits{-4.0f, 4.0f};
  bool m_RunnerRotateActive = true;
  RunnerGenerator::RotationAxis m_RotationAxis = RunnerGenerator::RotationAxis::Z;
  float m_RunnerRotateSpeed = 7.0f;
  float m_RunnerRotateAngle = 20.0f;
  float m_ObstacleHealthIncrease = 10.0f;
  float m_SimulationHealthIncrease = 10.0f;
  // Seconds the squad waits at most at a simulation area's entrance while the clones push the
  // gun platform; it then runs on to the platform, which goes on collecting until the squad
  // takes it.
  float m_SimulationMaxWait = 2.5f;
  // The render quality for players who leave it to the game: -1 automatic (it follows the
  // frames' cost), 0 low, 1 medium, 2 high.
  int32_t m_Quality = -1;
  // A completed level pays its coins times the multiplier of the furthest ending ground reached
  // (the X1 .. X10 on the plates); off, the plates only show their numbers.
  bool m_EndingMultiplierActive = true;
  // The ending run's blocks are this much tougher per level played before (0.1: the eleventh
  // level's take twice the first's), so how far a squad gets keeps saying how strong it is.
  // At 0.35 a squad without upgrades falls to the first plates by the twentieth level, while one
  // that kept buying still reaches the last ones.
  float m_EndingHealthPerLevel = 0.35f;
  // The coins a completed level pays of itself, before the ending's multiplier: this many, and
  // this many more for each level played before it, so a level with no coins on its track still
  // pays toward the next upgrade.
  int32_t m_LevelReward = 10;
  int32_t m_LevelRewardPerLevel = 3;

  static void Describe(Engine::Schema<Parameters>& s);
};

}  // namespace Orvane::Data::Remote
