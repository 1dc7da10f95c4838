/*
 * Derives a sample's rotation from its forward and up vectors.
 */
#include "engine/spline/SplineSample.h"

namespace Orvane::Engine {

Quaternion SplineSample::Rotation() const { return Math::LookRotation(forward, up); }

}  // namespace Orvane::Engine
