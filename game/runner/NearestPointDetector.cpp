/*
 * Snaps an object to its nearest place on a spline, then offsets and turns it there.
 */
#include "game/runner/NearestPointDetector.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "game/runner/TrackPlacement.h"

namespace Orvane::RunnerGenerator {

void NearestPointDetector::Describe(Engine::Schema<NearestPointDetector>& s) {
  s.Field("m_OffsetPos", &NearestPointDetector::m_OffsetPos);
}

void NearestPointDetector::DetectPoint(const Engine::Spline& path, float volumeOffsetY) {
  Engine::Transform& transform = GetTransform();
  Engine::SplineSample sample;
  // Projects the current position, so this must precede the move. A second call starts from the
  // already shifted place.
  path.Project(transform.Position(), &sample);
  transform.SetPositionAndRotation(TrackPlacement::PointBeside(sample, m_OffsetPos.x, m_OffsetPos.y + volumeOffsetY),
                                   sample.Rotation());
}

}  // namespace Orvane::RunnerGenerator
