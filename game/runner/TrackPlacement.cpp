/*
 * Turns a distance along a spline into a position and, if wanted, a rotation for the object. Place
 * finds the track, brings the distance into its range, samples the curve there and shifts the
 * point sideways and up in the sample's own frame. With no track it returns before touching the
 * transform.
 */
#include "game/runner/TrackPlacement.h"

#include <cstdio>
#include <string>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"

namespace Orvane::RunnerGenerator {

namespace {
std::string Metres(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}
}  // namespace

void TrackPlacement::Describe(Engine::Schema<TrackPlacement>& s) {
  s.Field("m_Spline", &TrackPlacement::m_Spline);
  s.Field("m_Distance", &TrackPlacement::m_Distance).Min(0.0);
  s.Field("m_FromEnd", &TrackPlacement::m_FromEnd);
  s.Field("m_Offset", &TrackPlacement::m_Offset);
  s.Field("m_Height", &TrackPlacement::m_Height);
  s.Field("m_Yaw", &TrackPlacement::m_Yaw);
  s.Field("m_AlignToTrack", &TrackPlacement::m_AlignToTrack);
  s.Field("m_OffTrack", &TrackPlacement::m_OffTrack);
}

Engine::Spline* TrackPlacement::Track() const {
  if (Engine::Spline* spline = m_Spline.Get()) return spline;
  // The search starts at the parent, so a spline on this very object counts only when m_Spline
  // names it.
  Engine::SceneObject* parent = GetSceneObject().Parent();
  return parent ? parent->FindInParents<Engine::Spline>(true) : nullptr;
}

float TrackPlacement::DistanceAlong(const Engine::Spline& track) const {
  // On a track of length 100, a distance of 30 from the end gives 70. A distance of 120 from the
  // end gives -20, which becomes 0 on an open track and 80 on a closed one.
  const double distance = m_FromEnd ? track.Length() - m_Distance : m_Distance;
  // Clamped on an open track, wrapped on a closed one.
  return static_cast<float>(track.Curve().NormalizeDistance(distance));
}

Engine::Vector3 TrackPlacement::PointBeside(const Engine::SplineSample& sample, float offset, float height) {
  // Height follows the track's up, not the world's, so on a banked stretch it also moves the point
  // sideways.
  return sample.position + sample.Right() * offset + sample.up * height;
}

bool TrackPlacement::Place() {
  const Engine::Spline* track = Track();
  if (!track) return false;
  const float length = track->Length();
  // Reported before clamping hides it; counting back past the whole length lands on the start.
  if (m_Distance > length && !track->m_Closed)
    Engine::Log::Warning("TrackPlacement on \"" + GetSceneObject().Path() + "\": distance " + Metres(m_Distance) +
                         " lies beyond the track (length " + Metres(length) + "); placed at its " +
                         (m_FromEnd ? "start" : "end"));
  const Engine::SplineSample sample = track->EvaluateAtDistance(DistanceAlong(*track));
  Engine::Transform& transform = GetTransform();
  const Engine::Vector3 position = PointBeside(sample, m_Offset, m_Height);
  if (!m_AlignToTrack) {
    transform.SetPosition(position);
    return true;
  }
  const Engine::Quaternion yaw = glm::angleAxis(glm::radians(m_Yaw), Engine::Vector3(0.0f, 1.0f, 0.0f));
  // The yaw stands on the right so that it turns about the track's up; the other way round it
  // would turn about the world's.
  transform.SetPositionAndRotation(position, sample.Rotation() * yaw);
  return true;
}

}  // namespace Orvane::RunnerGenerator
