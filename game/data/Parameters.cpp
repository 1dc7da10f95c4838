#include "game/data/Parameters.h"

namespace Orvane::Data::Remote {

void Parameters::Describe(Engine::Schema<Parameters>& s) {
  s.Field("m_IsDebug", &Parameters::m_IsDebug);
  s.Field("m_DebugConsole", &Parameters::m_DebugConsole);
  s.Field("m_TargetFrame", &Parameters::m_TargetFrame);
  s.Field("m_SavePeriod", &Parameters::m_SavePeriod);
  s.Field("m_StartLoopLevel", &Parameters::m_StartLoopLevel);
  s.Field("m_ShopActive", &Parameters::m_ShopActive);
  s.Field("m_PrizesActive", &Parameters::m_PrizesActive);
  s.Field("m_BtnCollectShowDelay", &Parameters::m_BtnCollectShowDelay);
  s.Field("m_ChanceMeterIndicatorSpeed", &Parameters::m_ChanceMeterIndicatorSpeed);
  s.Field("m_InterstitialCooldown", &Parameters::m_InterstitialCooldown);
  s.Field("m_InterstitialStartLevel", &Parameters::m_InterstitialStartLevel);
  s.Field("m_InterAutoShow", &Parameters::m_InterAutoShow);
  s.Field("m_IsRewardResetInter", &Parameters::m_IsRewardResetInter);
  s.Field("m_RateUsCooldown", &Parameters::m_RateUsCooldown);
  s.Field("m_RunnerSpeed", &Parameters::m_RunnerSpeed);
  s.Field("m_RunnerHorizontalMoveSpeed", &Parameters::m_RunnerHorizontalMoveSpeed);
  s.Field("m_RunnerHorizontalSmoothing", &Parameters::m_RunnerHorizontalSmoothing);
  s.Field("m_RunnerHorizontalLimits", &Parameters::m_RunnerHorizontalLimits);
  s.Field("m_RunnerRotateActive", &Parameters::m_RunnerRotateActive);
  s.Field("m_RotationAxis", &Parameters::m_RotationAxis);
  s.Field("m_RunnerRotateSpeed", &Parameters::m_RunnerRotateSpeed);
  s.Field("m_RunnerRotateAngle", &Parameters::m_RunnerRotateAngle);
  s.Field("m_ObstacleHealthIncrease", &Parameters::m_ObstacleHealthIncrease);
  s.Field("m_SimulationHealthIncrease", &Parameters::m_SimulationHealthIncrease);
}

}  // namespace Orvane::Data::Remote
