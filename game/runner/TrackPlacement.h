#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Spline;
struct SplineSample;
}  // namespace Orvane::Engine

namespace Orvane::RunnerGenerator {

// Stands its object on a track: m_Distance along the spline (from its start, or back from its
// end), m_Offset to the right of its centre line and m_Height above it, turned to the track's
// frame there (plus m_Yaw) unless m_AlignToTrack is off. Level data says where an object stands
// on the track and the engine's own spline turns that into a pose, so no copy of the curve lives
// outside the engine.
//
// The object is placed in this component's creation step. List it first on its object: the
// components after it, and everything under the object, are created after it and see the object
// where it stands.
class TrackPlacement : public Engine::Component {
 public:
  // Null: the nearest Spline on this object's parents; with none, the object stays where it was
  // authored (a track-object template used away from a track).
  Engine::Ref<Engine::Spline> m_Spline;
  // World units along the track; past the end of an open track it is clamped to the end (and
  // logged), on a closed one it wraps.
  float m_Distance = 0.0f;
  // m_Distance counts back from the end of the track.
  bool m_FromEnd = false;
  // Sideways (positive to the right when running along the track) and up, in the track's frame.
  float m_Offset = 0.0f;
  float m_Height = 0.0f;
  // Degrees about the track's up, on top of the track's own heading.
  float m_Yaw = 0.0f;
  // Off: only the position is placed; the object keeps its authored rotation.
  bool m_AlignToTrack = true;
  // Scenery beside the track, allowed to stand outside the track's width.
  bool m_OffTrack = false;

  void OnCreate() override { Place(); }

  // Moves the object to its place now; false (leaving it alone) without a track.
  bool Place();
  // The spline this object stands on: m_Spline, else the nearest one on its parents.
  Engine::Spline* Track() const;
  // Distance from the start of `track` (m_FromEnd applied, clamped or wrapped onto the track).
  float DistanceAlong(const Engine::Spline& track) const;

  // The point `offset` to the right of and `height` above `sample`, in the track's frame there.
  static Engine::Vector3 PointBeside(const Engine::SplineSample& sample, float offset, float height);

  static void Describe(Engine::Schema<TrackPlacement>& s);
};

}  // namespace Orvane::RunnerGenerator
