#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Math.h"

namespace Orvane::Engine {

// What a track drives, and the values of each of its key rows after the time.
enum class TrackProperty : int32_t {
  Position = 0,       // local position: [t, x, y, z]
  Rotation = 1,       // local rotation as a quaternion: [t, x, y, z, w]
  EulerRotation = 2,  // local rotation as Euler angles in degrees: [t, x, y, z] (spins past 180 work)
  Scale = 3,          // local scale: [t, x, y, z]
  Active = 4,         // the object's active flag: [t, 0 or 1], always stepped
  Float = 5,          // an animated float of a component (IAnimatedProperties): [t, value]
  Color = 6,          // an animated colour of a component (IAnimatedProperties): [t, r, g, b, a]
};

// Between two keys: a straight line, a cubic Hermite segment (AnimationCurve), or the earlier
// key's value held until the next key.
enum class TrackInterpolation : int32_t { Linear = 0, Curve = 1, Step = 2 };

// One animated value of one object of the animated hierarchy.
struct AnimationTrack {
  // Child path from the animated object ("Gun/Barrel"); empty for the object itself.
  std::string m_Path;
  TrackProperty m_Property = TrackProperty::Position;
  // Float and Color tracks: the component type ("MeshRenderer") and its property ("_BaseColor").
  std::string m_Component;
  std::string m_Name;
  TrackInterpolation m_Interpolation = TrackInterpolation::Linear;
  // Rows [time in seconds, value...] in time order. Curve rows may add one in-tangent and one
  // out-tangent per value: [t, v..., in..., out...]; without them the tangents are flat.
  std::vector<std::vector<float>> m_Keys;

  static void Describe(Schema<AnimationTrack>& s);
  // Values per key row for this property (3 for a position, 1 for a float).
  size_t ValueCount() const;
};

// A call made when playback passes a point of the clip: the operation registered under
// m_Function in the schema of each component of the animated object that has one.
struct AnimationEvent {
  // Normalised clip time, 0..1.
  float m_Time = 0.0f;
  std::string m_Function;

  static void Describe(Schema<AnimationEvent>& s);
};

// A data asset ("AnimationClip"): tracks of keyed values over m_Length seconds and events at
// points of its normalised time. Prepare() checks it and builds the sampling curves; the asset
// database runs it at load.
class AnimationClip : public DataAsset {
 public:
  float m_Length = 1.0f;
  bool m_Loop = true;
  std::vector<AnimationTrack> m_Tracks;
  std::vector<AnimationEvent> m_Events;

  static void Describe(Schema<AnimationClip>& s);
  void OnValidate(LoadIssues& issues) override { Prepare(issues); }

  // Checks the authored data (faults go to `issues`, the faulty track or event is left out) and
  // builds the sampling curves and the event order. Call again after changing a clip in code.
  void Prepare(LoadIssues& issues);
  bool IsPrepared() const { return m_Prepared; }

  // Whether track `index` survived Prepare() and can be sampled.
  bool IsTrackUsable(size_t index) const;
  // The value of track `index` at `seconds` of clip time, ValueCount() floats into `out`
  // (a rotation track always gives a unit quaternion x, y, z, w; euler tracks give degrees).
  void Sample(size_t index, float seconds, float* out) const;

  // The usable events in time order (ties keep their authored order).
  const std::vector<AnimationEvent>& SortedEvents() const { return m_SortedEvents; }

 private:
  struct PreparedTrack {
    uint32_t firstCurve = 0;
    uint8_t channels = 0;
    bool usable = false;
  };
  std::vector<PreparedTrack> m_TrackData;
  std::vector<AnimationCurve> m_Curves;
  std::vector<AnimationEvent> m_SortedEvents;
  bool m_Prepared = false;
};

}  // namespace Orvane::Engine
