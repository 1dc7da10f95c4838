/*
 * Holds four edge distances that can be read and written as named fields, and adds up opposite
 * edges: left 10 and right 20 give a Horizontal of 30.
 */
#pragma once

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

// Space kept inside a rectangle's edges, canvas units.
struct RectOffset {
  float m_Left = 0.0f;
  float m_Right = 0.0f;
  float m_Top = 0.0f;
  float m_Bottom = 0.0f;

  static void Describe(Schema<RectOffset>& s) {
    s.Field("m_Left", &RectOffset::m_Left);
    s.Field("m_Right", &RectOffset::m_Right);
    s.Field("m_Top", &RectOffset::m_Top);
    s.Field("m_Bottom", &RectOffset::m_Bottom);
  }
  float Horizontal() const { return m_Left + m_Right; }
  float Vertical() const { return m_Top + m_Bottom; }
};

}  // namespace Orvane::Engine
