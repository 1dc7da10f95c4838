#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Image;
class SceneObject;
class UiText;
}  // namespace Orvane::Engine
namespace Orvane::Core::UI {
class CoreButton;
}
class CoreSlider;

namespace Orvane::UI {

class ValueChangePopup;

// An upgrade button: shows the price of the next step of one incremental upgrade
// (m_PropertyId), what that step adds ("+0.5": in the read-outs' own unit, one decimal at
// least, for the squad's shot statistics), the step reached ("Level 3"), and one of four
// panels, affordable (m_ValidState), too expensive (m_InValidState), free (m_FreeState: the next
// step costs nothing) and maxed out (m_MaxState, where the texts keep what they showed); a click
// buys the next step with the saved coins through the incremental manager, pops what it added
// over the card (m_ChangePopup), and reports "upgrade_<id>" ("rw_upgrade_<id>" for a rewarded
// purchase), bought or not. The clone-count upgrade ("CloneNo") also shows how far its value is
// toward the next whole clone on m_ProgressingBar (whose object is on for that upgrade only).
// It keeps no state: every refresh works the look out from the upgrade data and the saved
// coins, at start and after its own purchases, or every frame with m_AutoUpdate (so that coins
// earned elsewhere show). Refreshing allocates nothing once its texts have room.
//
// Scene errors are one error line each, naming the object: a missing state panel or button
// (at start; the rest still works) and an upgrade id the game does not know (the button then
// keeps what it showed).
class PropertyBtn : public Engine::Component {
 public:
  static constexpr const char* CLONE_ID = "CloneNo";

  Engine::Ref<Core::UI::CoreButton> m_Btn;
  std::vector<Engine::Ref<Engine::Image>> m_Icons;
  Engine::Ref<Engine::SceneObject> m_ValidState;
  Engine::Ref<Engine::SceneObject> m_InValidState;
  Engine::Ref<Engine::SceneObject> m_FreeState;
  Engine::Ref<Engine::SceneObject> m_MaxState;
  std::vector<Engine::Ref<Engine::UiText>> m_CostTexts;
  std::vector<Engine::Ref<Engine::UiText>> m_PropertyNameTexts;
  std::vector<Engine::Ref<Engine::UiText>> m_ValueTexts;
  std::vector<Engine::Ref<Engine::UiText>> m_LevelTexts;
  std::string m_PropertyId;
  bool m_AutoUpdate = false;
  bool m_PrettyValue = false;
  Engine::Ref<::CoreSlider> m_ProgressingBar;
  Engine::Ref<Engine::UiText> m_ProgressingBarNextLevel;
  Engine::Ref<Engine::UiText> m_ProgressingBarCurrentLevel;
  // Pops what a purchase added over the card, in m_ChangeColor.
  Engine::Ref<ValueChangePopup> m_ChangePopup;
  Engine::Color m_ChangeColor{0.24f, 0.8f, 0.35f, 1.0f};

  static void Describe(Engine::Schema<PropertyBtn>& s);

  void OnEnable() override {}
  void OnDisable() override {}
  void OnStart() override;
  void OnFrame() override;

  // Bound to the button: buys the next step, unless the free panel is showing.
  virtual void OnClick();
  virtual void IncrementValue(bool _isRewarded);
  // The rewarded purchase, for scene bindings (the free panel's own button).
  void IncrementValueRewarded() { IncrementValue(true); }
  virtual void UpdateState();
  // Shows exactly `_stateObj` of the four panels.
  virtual void SetStates(Engine::SceneObject* _stateObj);
  virtual void UpdateCostTexts(std::string_view _text);
  virtual void UpdatePropertyNameTexts(std::string_view _text);
  virtual void UpdateValueTexts(std::string_view _text);
  virtual void UpdateLevelTexts(std::string_view _text);

  // The panel showing now (null before the first refresh or with none active).
  Engine::SceneObject* ShownState() const;

 private:
  void CheckScene();
  // Decimals a change is written with at least: the read-outs' one for the shot statistics.
  int MinDecimals() const;
  void PopChange(float change);

  // The id last reported unknown, so that a refresh every frame says it once.
  std::string m_ReportedId;
};

}  // namespace Orvane::UI
