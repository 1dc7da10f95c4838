/*
 * Writes each joystick position it is handed to the debug log.
 */
#include "game/ui/JoystickScreen.h"

#include <string>

#include "engine/core/Log.h"

namespace Orvane::UI {

void JoystickScreen::OnJoystickMove(Engine::Vector2 _pos) {
  Engine::Log::Debug("Joystick at " + std::to_string(_pos.x) + ", " + std::to_string(_pos.y));
}

}  // namespace Orvane::UI
