#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class SceneObject;
class UiText;
}  // namespace Orvane::Engine

namespace Orvane::UI {

// The settings bar: a button that opens and closes it, and the sound and vibration toggles,
// which flip the player's settings (PlayerData m_Settings) and report "btn_sound{on,off}_tapped"
// / "btn_haptic{on,off}_tapped"; opening and closing report "btn_settings{on,off}_tapped". Every
// physics step the "off" marks show exactly while their setting is off. The quality button steps
// the player's render quality through AUTO (left to the game), LOW, MEDIUM and HIGH, draws at it
// at once, saves it and reports "btn_quality{auto,low,medium,high}_tapped"; its label names the
// setting as it stands.
class SettingsBar : public Engine::Component {
 public:
  Engine::Ref<Engine::FeedbackPlayer> m_ShowFeedback;
  Engine::Ref<Engine::FeedbackPlayer> m_HideFeedback;
  Engine::Ref<Engine::SceneObject> m_HapticDisableIcon;
  Engine::Ref<Engine::SceneObject> m_SoundDisableIcon;
  Engine::Ref<Engine::UiText> m_QualityText;
  // Without feedback lists, what opening shows and closing hides (the toggles' row).
  Engine::Ref<Engine::SceneObject> m_Panel;

  static void Describe(Engine::Schema<SettingsBar>& s);
  void OnStart() override;
  void OnFixedStep() override;

  void OnClickBtn();
  void OnClickBtnHaptic();
  void OnClickBtnSound();
  void OnClickBtnQuality();
  // The label of a quality setting (-1 for the game's choice, then 0 to 2 from low up).
  static const char* QualityLabel(int32_t quality);
  bool IsShown() const { return Shown; }

 private:
  bool Shown = false;
};

}  // namespace Orvane::UI
