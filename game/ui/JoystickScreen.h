#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "game/core/GameEvents.h"
#include "game/ui/Screen.h"

namespace Orvane::UI {

// The joystick layer of play; it only logs the joystick's moves.
class JoystickScreen : public Core::UI::Screen<JoystickScreen> {
 public:
  JoystickScreen() : Screen(Managers::Events::Play.m_Start, Managers::Events::Play.m_End) {}
  static void Describe(Engine::Schema<JoystickScreen>& s) { DescribeScreen(s); }
  void OnJoystickMove(Engine::Vector2 _pos);
};

}  // namespace Orvane::UI
