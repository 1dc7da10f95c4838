#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class Graphic;
}  // namespace Orvane::Engine

namespace Orvane::Core::UI {

// The game's button: on every change of selection state it gives all its graphics (its own
// object's and its children's, hidden ones too: background, icon, labels, marks) the colour its colour block
// holds for that state, at once, so a whole button darkens while pressed and greys out when
// disabled; the pressed scale comes from the toolkit. Releasing a finger on it plays
// m_ClickFeedback. The style fields are scene data for the look only; nothing reads them.
class CoreButton : public Engine::Button {
 public:
  enum class Type : int32_t { Default = 0, Outlined = 1, Shadowed = 2, Transparent = 3 };

  Engine::Ref<Engine::FeedbackPlayer> m_ClickFeedback;
  Engine::Ref<Engine::Graphic> m_Inline;
  Engine::Ref<Engine::Graphic> m_Outline;
  Engine::Ref<Engine::Component> m_Shadow;
  Type m_Type = Type::Default;
  Engine::Color m_OutlineColor = Engine::Color::White();
  Engine::Color m_InlineColor = Engine::Color::White();
  Engine::Color m_ShadowColor{0.0f, 0.0f, 0.0f, 0.25f};
  Engine::Vector2 m_ShadowDistance{0.0f, -8.0f};

  static void Describe(Engine::Schema<CoreButton>& s);
  // Makes room for its graphics' list while the scene loads.
  void OnCreate() override;
  void OnPointerUp(const Engine::PointerEvent& e) override;

 protected:
  void DoStateTransition(Engine::SelectionState state, bool instant) override;

 private:
  void NormalState();
  void HighLightState();
  void PressState();
  void SelectState();
  void DisableState();
  void ApplyColor(const Engine::Color& color);

  // Kept between transitions, so a state change allocates nothing once it has room.
  std::vector<Engine::Graphic*> m_Graphics;
};

}  // namespace Orvane::Core::UI
