/*
 * Ties each remote parameter's text key to its field and to the limits it is read within. The keys
 * are the contract with texts already configured, so renaming one here cuts those texts off from
 * the field, which then keeps its default.
 */
#include "game/data/Parameters.h"

#include "engine/assets/Schema.h"

namespace Orvane::Data::Remote {

namespace {
// Bounds a remote text is read into: levels counted past any play order, and a day of seconds
// for the cool-downs.
constexpr double MAX_LEVELS = 10000;
constexpr double DAY = 86400;
}  // namespace

void Parameters::Describe(Engine::Schema<Parameters>& s) {
  s.Field("m_IsDebug", &Parameters::m_IsDebug);
  s.Field("m_DebugConsole", &Parameters::m_DebugConsole);
  // The lower bounds of 1 keep zero and negative numbers out of both the frame target and the save
  // period.
  s.Field("m_TargetFrame", &Parameters::m_TargetFrame).Range(1, 1000);
  s.Field("m_SavePeriod", &Parameters::m_SavePeriod).Range(1, 3600);
  // Starts at 1, unlike m_InterstitialStartLevel, which may be 0.
  s.Field("m_StartLoopLevel", &Parameters::m_StartLoopLevel).Range(1, MAX_LEVELS);
  s.Field("m_ShopActive", &Parameters::m_ShopActive);
  s.Field("m_PrizesActive", &Parameters::m_PrizesActive);
  s.Field("m_AdsActive", &Parameters::m_AdsActive);
  s.Field("m_BtnCollectShowDelay", &Parameters::m_BtnCollectShowDelay).Range(0, 600);
  s.Field("m_ChanceMeterIndicatorSpeed", &Parameters::m_ChanceMeterIndicatorSpeed).Range(0, 100);
  s.Field("m_InterstitialCooldown", &Parameters::m_InterstitialCooldown).Range(0, DAY);
  s.Field("m_InterstitialStartLevel", &Parameters::m_InterstitialStartLevel).Range(0, MAX_LEVELS);
  s.Field("m_InterAutoShow", &Parameters::m_InterAutoShow);
  s.Field("m_IsRewardResetInter", &Parameters::m_IsRewardResetInter);
  s.Field("m_RateUsCooldown", &Parameters::m_RateUsCooldown).Range(0, DAY);
  // The lower bound is above 0 because a squad standing still would never reach the end of its
  // level.
  s.Field("m_RunnerSpeed", &Parameters::m_RunnerSpeed).Range(MIN_RUNNER_SPEED, 100);
  s.Field("m_RunnerHorizontalMoveSpeed", &Parameters::m_RunnerHorizontalMoveSpeed).Range(0, 100);
  s.Field("m_RunnerHorizontalSmoothing", &Parameters::m_RunnerHorizontalSmoothing).Range(0, 1);
  // The bounds apply to both ends, and the pair is declared ordered so that the low end comes
  // first, as in the default -4 to 4.
  s.Field("m_RunnerHorizontalLimits", &Parameters::m_RunnerHorizontalLimits).Range(-100, 100).Ordered();
  s.Field("m_RunnerRotateActive", &Parameters::m_RunnerRotateActive);
  // These are the numbers of RotationAxis X, Y and Z; a new axis has to be listed here as well.
  s.Field("m_RotationAxis", &Parameters::m_RotationAxis).Values({0, 1, 2});
  s.Field("m_RunnerRotateSpeed", &Parameters::m_RunnerRotateSpeed).Range(0, 1000);
  s.Field("m_RunnerRotateAngle", &Parameters::m_RunnerRotateAngle).Range(0, 90);
  s.Field("m_ObstacleHealthIncrease", &Parameters::m_ObstacleHealthIncrease).Range(0, 1e6);
  s.Field("m_SimulationHealthIncrease", &Parameters::m_SimulationHealthIncrease).Range(0, 1e6);
  s.Field("m_SimulationMaxWait", &Parameters::m_SimulationMaxWait).Range(0, 60);
  // Includes -1, the automatic choice, next to the three fixed levels; a further level would need
  // a higher top.
  s.Field("m_Quality", &Parameters::m_Quality).Range(-1, 2);
  s.Field("m_EndingMultiplierActive", &Parameters::m_EndingMultiplierActive);
  s.Field("m_EndingHealthPerLevel", &Parameters::m_EndingHealthPerLevel).Range(0, 100);
  s.Field("m_LevelReward", &Parameters::m_LevelReward).Range(0, 1000000);
  // At both upper bounds the reward passes the 32-bit range from level index 21465 on, which is
  // why LevelReward adds it up in 64 bits and caps what it pays.
  s.Field("m_LevelRewardPerLevel", &Parameters::m_LevelRewardPerLevel).Range(0, 100000);
}

}  // namespace Orvane::Data::Remote
