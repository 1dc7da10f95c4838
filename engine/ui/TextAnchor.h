#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Orvane::Engine {

// A corner, edge middle or centre of a rectangle: where text sits in its rectangle, where a
// layout group gathers its children.
enum class TextAnchor : int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// The anchor as fractions of a rectangle: x 0 left to 1 right, y 0 bottom to 1 top.
inline Vector2 AnchorFraction(TextAnchor anchor) {
  const int value = static_cast<int>(anchor);
  const int column = value % 3, row = value / 3;
  return {0.5f * static_cast<float>(column), 1.0f - 0.5f * static_cast<float>(row)};
}

inline bool IsValidAnchor(TextAnchor anchor) {
  return anchor >= TextAnchor::UpperLeft && anchor <= TextAnchor::LowerRight;
}

}  // namespace Orvane::Engine
