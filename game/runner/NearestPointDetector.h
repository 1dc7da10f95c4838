#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {
class Spline;
}

namespace Orvane::RunnerGenerator {

// One object of a track group: bends onto the track at its nearest point, keeping its sideways
// and vertical offset inside the group.
class NearestPointDetector : public Engine::Component {
 public:
  Engine::Vector3 m_OffsetPos{0.0f};

  // Moves the object to the spline's nearest point plus (offset x, offset y + volumeOffsetY, 0)
  // in the track's frame there, and turns it to the track.
  void DetectPoint(const Engine::Spline& path, float volumeOffsetY);

  static void Describe(Engine::Schema<NearestPointDetector>& s);
};

}  // namespace Orvane::RunnerGenerator
