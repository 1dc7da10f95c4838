#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class UiText;
}  // namespace Orvane::Engine

namespace Orvane::UI {

// Which coin total a currency bar follows.
enum class PlayerDataType : int32_t { PersistentData = 0, TempData = 1, Specific = 2 };

// A coin counter: live, it follows the saved coins (PersistentData) or the level's (TempData),
// closing m_IncreaseSpeed of the gap each frame; or it counts from one value to another when
// asked (UpdateCurrency(from, to), over 1.1 / m_IncreaseSpeed seconds). With m_SnapDown a
// followed total that drops is shown at once instead of counted down: a purse emptied for a
// new level reads as a fresh start, not as money running out. The number is written after
// m_Prefix ("+12"). The text is rewritten only when the number shown changes, and never
// allocates.
class CurrencyBar : public Engine::Component {
 public:
  Engine::Ref<Engine::UiText> m_CurrencyText;
  Engine::Ref<Engine::FeedbackPlayer> m_ShowFeedback;
  PlayerDataType m_DataType = PlayerDataType::PersistentData;
  float m_IncreaseSpeed = 0.5f;
  bool m_AutoUpdate = true;
  bool m_PrettyValue = true;
  bool m_SnapDown = false;
  std::string m_Prefix;

  static void Describe(Engine::Schema<CurrencyBar>& s);
  // Readies the font for its numbers.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  void SetCurrencyText(int64_t _currency);
  // Counts from `_currentCurrency` to `_targetCurrency`.
  void UpdateCurrency(int64_t _currentCurrency, int64_t _targetCurrency);
  bool IsCounting() const { return m_Counting; }
  int64_t Shown() const { return m_Shown; }

 private:
  void UpdateCurrency(bool _lerp);
  int64_t GetCurrency() const;

  int64_t Currency = 0;
  int64_t m_Shown = -1;
  bool m_HasShown = false;
  // The count: from, to, progress.
  int64_t m_From = 0, m_To = 0;
  float m_CountTime = 0.0f;
  bool m_Counting = false;
};

}  // namespace Orvane::UI
