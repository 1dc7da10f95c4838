/*
 * Turns a click on the object's Button into one call on a Debugger. OnEnable subscribes Apply to
 * the button and OnDisable removes it, so a disabled component does not react.
 */
#include "game/debug/DebugStatButton.h"

#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/ui/Button.h"
#include "game/debug/Debugger.h"

namespace Orvane::Game {

void DebugStatButton::Describe(Engine::Schema<DebugStatButton>& s) {
  s.Field("m_Debugger", &DebugStatButton::m_Debugger);
  // These are the numbers of the Handler enum. A new handler needs its number here and a case in
  // Apply.
  s.Field("m_Handler", &DebugStatButton::m_Handler).Values({0, 1, 2, 3, 4, 5, 6, 7});
  s.Field("m_Amount", &DebugStatButton::m_Amount).Range(0, 99999, 0.05);
}

void DebugStatButton::OnEnable() {
  if (Engine::Button* button = Get<Engine::Button>()) m_ClickListener = button->OnClick().Add([this] { Apply(); });
}

void DebugStatButton::OnDisable() {
  // Removal needs the number Add returned, which is why it is kept between the two calls.
  if (Engine::Button* button = Get<Engine::Button>()) button->OnClick().Remove(m_ClickListener);
  m_ClickListener = 0;
}

void DebugStatButton::Apply() {
  Debugger* debugger = m_Debugger.Get();
  if (!debugger) debugger = FindInParents<Debugger>(true);
  if (!debugger) return;
  // The spread handlers take whole numbers; lround rounds halves away from zero, so 2.5 becomes 3.
  const auto whole = static_cast<int32_t>(std::lround(m_Amount));
  switch (m_Handler) {
    case Handler::IncreaseDamage:
      return debugger->IncreaseDamage(m_Amount);
    case Handler::DecreaseDamage:
      return debugger->DecreaseDamage(m_Amount);
    case Handler::IncreaseFireRate:
      return debugger->IncreaseFireRate(m_Amount);
    case Handler::DecreaseFireRate:
      return debugger->DecreaseFireRate(m_Amount);
    case Handler::IncreaseRange:
      return debugger->IncreaseRange(m_Amount);
    case Handler::DecreaseRange:
      return debugger->DecreaseRange(m_Amount);
    case Handler::IncreaseSpread:
      return debugger->IncreaseSpread(whole);
    case Handler::DecreaseSpread:
      return debugger->DecreaseSpread(whole);
  }
}

}  // namespace Orvane::Game
