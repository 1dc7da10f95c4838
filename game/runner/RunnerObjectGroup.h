#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Spline;
}

namespace Orvane::RunnerGenerator {

class NearestPointDetector;

// A group of track objects authored flat, snapped onto the curved track as a whole.
class RunnerObjectGroup : public Engine::Component {
 public:
  std::vector<Engine::Ref<NearestPointDetector>> m_Objects;
  // Where along the track the group was placed (the authoring step's spot), as a distance.
  float m_AssignedSpot = 0.0f;

  // Collects the group's detectors and records their offsets, unless already collected.
  void AddObjectsToList();
  void SyncObjectsToVolume(const Engine::Spline& path, float volumeOffsetY);

  static void Describe(Engine::Schema<RunnerObjectGroup>& s);
};

}  // namespace Orvane::RunnerGenerator
