#pragma once

#include <string_view>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {
class UiText;
}

namespace Orvane::UI {

// A change written over a read-out ("+1.0" over the damage): Pop() shows the text on this
// object's label in a colour, punches it up to m_PopScale and lets it rise m_Rise canvas units
// and fade over m_Duration seconds of unscaled time, then hides the object. A pop during a pop
// starts again from the rest place. Nothing is allocated once the label's text has room.
class ValueChangePopup : public Engine::Component {
 public:
  float m_Rise = 70.0f;
  float m_Duration = 1.1f;
  float m_PopScale = 1.3f;

  static void Describe(Engine::Schema<ValueChangePopup>& s);
  void OnCreate() override;
  void OnFrame() override;

  void Pop(std::string_view text, const Engine::Color& color);
  // "+1.0", "-0.5", "+0.15": a change with one decimal, or two where one would round it away.
  // Writes into `out` (room for 24 characters) and returns the text.
  static std::string_view FormatChange(float change, char (&out)[24], int minDecimals = 1);

  bool IsShowing() const { return m_Age < m_Duration; }
  Engine::UiText* Label() const;

 private:
  Engine::Vector2 m_Rest{0.0f};
  Engine::Color m_Color = Engine::Color::White();
  Engine::Color m_Outline{0.0f, 0.0f, 0.0f, 1.0f};
  float m_Age = 1e9f;
};

}  // namespace Orvane::UI
