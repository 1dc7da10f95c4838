#include "game/data/GameData.h"

namespace Orvane::Data::Local {

void SettingsData::Describe(Engine::Schema<SettingsData>& s) {
  s.Field("m_IsSoundOn", &SettingsData::m_IsSoundOn);
  s.Field("m_IsHapticOn", &SettingsData::m_IsHapticOn);
}

void Currency::Describe(Engine::Schema<Currency>& s) {
  s.Field("m_Value", &Currency::m_Value);
  s.Field("m_MaxValue", &Currency::m_MaxValue);
}

void CurrencyData::Describe(Engine::Schema<CurrencyData>& s) { s.Field("m_Coin", &CurrencyData::m_Coin); }

void IncrementalProperty::Describe(Engine::Schema<IncrementalProperty>& s) {
  s.Field("m_Id", &IncrementalProperty::m_Id);
  s.Field("m_LevelIndex", &IncrementalProperty::m_LevelIndex);
}

void IncrementalData::Describe(Engine::Schema<IncrementalData>& s) { s.Field("m_Data", &IncrementalData::m_Data); }

void GameData::Describe(Engine::Schema<GameData>& s) {
  s.Field("m_CurrentLevelIndex", &GameData::m_CurrentLevelIndex);
  s.Field("m_FinishHighScore", &GameData::m_FinishHighScore);
  s.Field("m_LevelLoopCount", &GameData::m_LevelLoopCount);
  s.Field("m_EndingArriveCount", &GameData::m_EndingArriveCount);
  s.Field("m_Settings", &GameData::m_Settings);
  s.Field("m_Currencies", &GameData::m_Currencies);
  s.Field("m_InGameCurrencies", &GameData::m_InGameCurrencies);
  s.Field("m_IncrementalData", &GameData::m_IncrementalData);
}

}  // namespace Orvane::Data::Local
