/*
 * Shows a coin number in one of two ways. A live bar moves Currency towards the player's total
 * frame by frame, while a requested count runs from m_From to m_To and holds off the live
 * following until it ends. Both write through SetCurrencyText, which skips a number already on
 * show.
 */
#include "game/ui/CurrencyBar.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/UiText.h"
#include "game/data/PlayerData.h"
#include "game/ui/NumberText.h"

namespace Orvane::UI {

using Data::Local::PlayerData;

void CurrencyBar::OnCreate() { NumberText::PrepareGlyphs(); }

void CurrencyBar::Describe(Engine::Schema<CurrencyBar>& s) {
  s.Field("m_CurrencyText", &CurrencyBar::m_CurrencyText);
  s.Field("m_ShowFeedback", &CurrencyBar::m_ShowFeedback);
  s.Field("m_DataType", &CurrencyBar::m_DataType);
  s.Field("m_IncreaseSpeed", &CurrencyBar::m_IncreaseSpeed);
  s.Field("m_AutoUpdate", &CurrencyBar::m_AutoUpdate);
  s.Field("m_PrettyValue", &CurrencyBar::m_PrettyValue);
  s.Field("m_SnapDown", &CurrencyBar::m_SnapDown);
  s.Field("m_Prefix", &CurrencyBar::m_Prefix);
}

int64_t CurrencyBar::GetCurrency() const {
  const PlayerData* player = PlayerData::Instance();
  if (!player) return 0;
  // A Specific bar would read the saved coins here, but OnEnable and OnFrame both leave before
  // asking.
  return m_DataType == PlayerDataType::TempData ? player->m_Data.m_InGameCurrencies.m_Coin.m_Value
                                                : player->m_Data.m_Currencies.m_Coin.m_Value;
}

void CurrencyBar::SetCurrencyText(int64_t _currency) {
  // The flag makes the first write go through whatever its value, even the -1 that m_Shown starts
  // with.
  if (m_HasShown && _currency == m_Shown) return;
  m_Shown = _currency;
  m_HasShown = true;
  NumberText::Write(m_CurrencyText.Get(), m_PrettyValue ? _currency : static_cast<int32_t>(_currency), m_PrettyValue,
                    m_Prefix);
}

void CurrencyBar::OnEnable() {
  // A live bar starts from the total at once rather than counting up from 0 each time a
  // screen shows it.
  if (m_DataType == PlayerDataType::Specific) return;
  UpdateCurrency(false);
}

void CurrencyBar::OnDisable() {
  // An unfinished count is dropped, not resumed at the next enable.
  m_Counting = false;
  if (Engine::FeedbackPlayer* feedback = m_ShowFeedback.Get()) feedback->ResetFeedbacks();
}

void CurrencyBar::UpdateCurrency(bool _lerp) {
  const int64_t target = GetCurrency();
  if (!_lerp || (m_SnapDown && target < Currency)) {
    Currency = target;
  } else {
    const float k = std::clamp(m_IncreaseSpeed, 0.0f, 1.0f);
    const float s = static_cast<float>(Currency), t = static_cast<float>(target);
    // A rising count aims one past the total, so truncation still reaches it.
    const float v = Currency <= target ? s + (t + 1.0f - s) * k : s + (t - s) * k;
    // At speed 0.5, going from 100 to 200 gives 150, then 175; the last step from 199 gives 199 +
    // 2 * 0.5 = 200. The cap stops the extra one from showing 201 at speed 1.
    Currency = std::min(static_cast<int64_t>(v), Currency <= target ? target : Currency);
  }
  SetCurrencyText(Currency);
}

void CurrencyBar::UpdateCurrency(int64_t _currentCurrency, int64_t _targetCurrency) {
  m_From = _currentCurrency;
  m_To = _targetCurrency;
  m_CountTime = 0.0f;
  m_Counting = true;
  SetCurrencyText(m_From);
}

void CurrencyBar::OnFrame() {
  if (m_Counting) {
    if (m_CountTime < 1.1f) {
      // Progress runs to 1.1 but is clamped at 1, so the target is held briefly before the count
      // ends. From 476 to 572, progress 0.25 shows 500.
      const float t = std::clamp(m_CountTime, 0.0f, 1.0f);
      SetCurrencyText(m_From + static_cast<int64_t>(static_cast<double>(m_To - m_From) * t));
      m_CountTime += m_IncreaseSpeed * Engine::Time::DeltaTime();
    } else {
      SetCurrencyText(m_To);
      m_Counting = false;
    }
    return;
  }
  // With no player the last number stays, where GetCurrency would pull it towards 0.
  if (m_AutoUpdate && m_DataType != PlayerDataType::Specific && PlayerData::Instance()) UpdateCurrency(true);
}

}  // namespace Orvane::UI
