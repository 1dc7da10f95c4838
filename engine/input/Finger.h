#pragma once

#include "engine/core/Math.h"

namespace Orvane::Engine {

// One finger on the screen (or the mouse standing in for the first one). Screen positions are
// in pixels with the origin at the bottom-left corner, x to the right and y up (see Screen).
// A Finger handed out by Touch stays valid until the frame after it lifted.
struct Finger {
  // The id the back end or the injector gave it; unique among the fingers touching.
  int m_Index = -1;
  Vector2 m_ScreenPosition{0.0f};
  // Position at the end of the previous frame (the down position in the frame it went down).
  Vector2 m_LastScreenPosition{0.0f};
  Vector2 m_StartScreenPosition{0.0f};
  // Seconds of unscaled time since it went down.
  float m_Age = 0.0f;
  // Touching; false in the frame it lifted, the last frame it is listed.
  bool m_Set = false;
  // Went down on an interface widget: the interface owns it (set during Touch::OnFingerClaim,
  // before any other listener hears of the finger), and steering skips it.
  bool m_StartedOverUi = false;

  // Movement since the last frame in pixels: x > 0 to the right, y > 0 up the screen.
  Vector2 ScreenDelta() const { return m_ScreenPosition - m_LastScreenPosition; }
  // Movement since it went down.
  Vector2 StartScreenDelta() const { return m_ScreenPosition - m_StartScreenPosition; }
};

}  // namespace Orvane::Engine
