/*
 * Turns the authored rows of a clip into curves that can be sampled at a given time. Prepare()
 * checks each track and event, reports faults, and splits a track's rows into one curve per
 * channel, all kept in the shared m_Curves array. Each track's PreparedTrack records where its
 * curves start, and Sample() reads them through it. Sample() therefore needs a finished Prepare()
 * and a track for which IsTrackUsable() is true.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"

namespace Orvane::Engine {

void AnimationTrack::Describe(Schema<AnimationTrack>& s) {
  s.Field("m_Path", &AnimationTrack::m_Path);
  s.Field("m_Property", &AnimationTrack::m_Property);
  s.Field("m_Component", &AnimationTrack::m_Component);
  s.Field("m_Name", &AnimationTrack::m_Name);
  s.Field("m_Interpolation", &AnimationTrack::m_Interpolation);
  s.Field("m_Keys", &AnimationTrack::m_Keys);
}

// Sets the width of a key row. Prepare() checks row lengths against it and builds this many curves
// for the track.
size_t AnimationTrack::ValueCount() const {
  switch (m_Property) {
    case TrackProperty::Position:
    case TrackProperty::EulerRotation:
    case TrackProperty::Scale:
      return 3;
    case TrackProperty::Rotation:
    case TrackProperty::Color:
      return 4;
    case TrackProperty::Active:
    case TrackProperty::Float:
      return 1;
  }
  // Reached for a number outside the enum; Prepare() rejects such a track before it asks for the
  // count.
  return 0;
}

void AnimationEvent::Describe(Schema<AnimationEvent>& s) {
  s.Field("m_Time", &AnimationEvent::m_Time);
  s.Field("m_Function", &AnimationEvent::m_Function);
}

// Lists the authored fields alone; the curves, track data and sorted events are derived from them
// by Prepare().
void AnimationClip::Describe(Schema<AnimationClip>& s) {
  s.Field("m_Length", &AnimationClip::m_Length);
  s.Field("m_Loop", &AnimationClip::m_Loop);
  s.Field("m_Tracks", &AnimationClip::m_Tracks);
  s.Field("m_Events", &AnimationClip::m_Events);
}

namespace {

// The enums can hold any int32_t, so a number outside the list has to be caught here. The tests
// rely on the named enumerators staying first and last.
bool IsKnown(TrackProperty p) { return p >= TrackProperty::Position && p <= TrackProperty::Color; }
bool IsKnown(TrackInterpolation i) { return i >= TrackInterpolation::Linear && i <= TrackInterpolation::Step; }

// Checks the key rows of a track; an empty message means they are fine.
std::string CheckRows(const AnimationTrack& track, size_t values, bool tangents, size_t& badRow) {
  const auto& rows = track.m_Keys;
  // SIZE_MAX marks a fault of the whole track, and Prepare() then reports it without a row index.
  badRow = SIZE_MAX;
  if (rows.empty()) return "a track needs at least one key";
  for (size_t r = 0; r < rows.size(); ++r) {
    badRow = r;
    const size_t n = rows[r].size();
    // A position track (3 values) takes rows of 4 numbers, or of 10 when tangents are allowed: 1 +
    // 3 * 3.
    if (n != 1 + values && !(tangents && n == 1 + 3 * values))
      return "expected [time, " + std::to_string(values) + " value(s)]" +
             (tangents ? " or [time, values, in-tangents, out-tangents]" : "") + ", got " + std::to_string(n) +
             " number(s)";
    // Has to come before the time comparison, which a NaN time would pass.
    for (float v : rows[r])
      if (!std::isfinite(v)) return "numbers must be finite";
    // Equal times are accepted, so a value can jump at one instant.
    if (r > 0 && rows[r][0] < rows[r - 1][0]) return "key times must not decrease";
  }
  return {};
}

}  // namespace

void AnimationClip::Prepare(LoadIssues& issues) {
  // One entry per authored track, so both lists share an index. Entries start unusable, and each
  // `continue` below leaves its track that way.
  m_TrackData.assign(m_Tracks.size(), PreparedTrack{});
  m_Curves.clear();
  m_SortedEvents.clear();
  // Written as a negated test so that NaN fails too; infinity is caught by the second half.
  if (!(m_Length > 0.0f) || !std::isfinite(m_Length)) {
    issues.Error("m_Length", "must be a positive number of seconds; 1 is used");
    m_Length = 1.0f;
  }

  for (size_t i = 0; i < m_Tracks.size(); ++i) {
    AnimationTrack& track = m_Tracks[i];
    const std::string field = "m_Tracks[" + std::to_string(i) + "]";
    if (!IsKnown(track.m_Property)) {
      issues.Error(field + ".m_Property", "must be 0 (position) to 6 (colour); the track is left out");
      continue;
    }
    if (!IsKnown(track.m_Interpolation)) {
      issues.Error(field + ".m_Interpolation", "must be 0 (linear), 1 (curve) or 2 (step); the track is left out");
      continue;
    }
    const bool named = track.m_Property == TrackProperty::Float || track.m_Property == TrackProperty::Color;
    if (named && (track.m_Component.empty() || track.m_Name.empty())) {
      issues.Error(field, "a float or colour track names m_Component and m_Name; the track is left out");
      continue;
    }
    const size_t values = track.ValueCount();
    // An Active track is stepped whatever interpolation it was authored with, so its rows may not
    // carry tangents either.
    const bool stepped = track.m_Interpolation == TrackInterpolation::Step || track.m_Property == TrackProperty::Active;
    const bool tangents = track.m_Interpolation == TrackInterpolation::Curve && !stepped;
    size_t badRow = 0;
    if (std::string problem = CheckRows(track, values, tangents, badRow); !problem.empty()) {
      const std::string row = badRow == SIZE_MAX ? std::string() : "[" + std::to_string(badRow) + "]";
      issues.Error(field + ".m_Keys" + row, problem + "; the track is left out");
      continue;
    }
    // A copy, because rotation rows are rewritten below while m_Keys stays as authored.
    auto rows = track.m_Keys;
    if (track.m_Property == TrackProperty::Rotation) {
      // Unit quaternions, each on the same side as the one before, so per-channel blending takes
      // the short way round.
      bool zero = false;
      for (size_t r = 0; r < rows.size(); ++r) {
        float* q = rows[r].data() + 1;
        const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        if (length < 1e-6f) zero = true;
        if (zero) break;
        for (int c = 0; c < 4; ++c) q[c] /= length;
        if (r > 0) {
          // The previous row is already normalised and perhaps negated, so the chosen side carries
          // along the whole track. For example (0, 0, 0, 1) followed by (0, 0, 0, -1) has a dot
          // product of -1, and the second becomes (0, 0, 0, 1), the same rotation.
          const float* p = rows[r - 1].data() + 1;
          if (p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3] * q[3] < 0.0f)
            for (int c = 0; c < 4; ++c) q[c] = -q[c];
        }
      }
      if (zero) {
        issues.Error(field + ".m_Keys", "a rotation key is not a quaternion (all zero); the track is left out");
        continue;
      }
    }

    PreparedTrack& prepared = m_TrackData[i];
    // Left-out tracks add no curves, so the start can't be worked out from the track index. A
    // position track followed by a rotation track gets starts 0 and 3.
    prepared.firstCurve = static_cast<uint32_t>(m_Curves.size());
    prepared.channels = static_cast<uint8_t>(values);
    prepared.usable = true;
    for (size_t c = 0; c < values; ++c) {
      std::vector<Keyframe> frames(rows.size());
      for (size_t r = 0; r < rows.size(); ++r) {
        frames[r].time = rows[r][0];
        frames[r].value = rows[r][1 + c];
      }
      // A second pass, since a slope needs the time and value of the neighbouring keys.
      for (size_t r = 0; r < rows.size(); ++r) {
        Keyframe& k = frames[r];
        if (stepped) {
          // Evaluate() takes an infinite tangent as a step and holds the earlier key's value.
          k.inTangent = k.outTangent = INFINITY;
        } else if (track.m_Interpolation == TrackInterpolation::Linear) {
          // Hermite segments whose end tangents are the segment's slope are straight lines.
          auto slope = [&](size_t a, size_t b) {
            const float dt = frames[b].time - frames[a].time;
            // Keys at the same time get slope 0 instead of a division by zero. Going from 0 to 10
            // over 2 seconds gives 5.
            return dt > 0.0f ? (frames[b].value - frames[a].value) / dt : 0.0f;
          };
          k.inTangent = r > 0 ? slope(r - 1, r) : 0.0f;
          k.outTangent = r + 1 < rows.size() ? slope(r, r + 1) : 0.0f;
        } else if (rows[r].size() == 1 + 3 * values) {
          // With 3 values, channel 1 (y) finds its in-tangent at index 5 and its out-tangent at
          // index 8.
          k.inTangent = rows[r][1 + values + c];
          k.outTangent = rows[r][1 + 2 * values + c];
        }
      }
      // The curve sorts its keys stably and the times are already in order, so key r stays row r
      // in each channel. The spherical blend in Sample() relies on that.
      m_Curves.emplace_back(std::move(frames));
    }
  }

  for (size_t i = 0; i < m_Events.size(); ++i) {
    AnimationEvent e = m_Events[i];
    const std::string field = "m_Events[" + std::to_string(i) + "]";
    if (e.m_Function.empty()) {
      issues.Error(field + ".m_Function", "an event names the operation it calls; the event is left out");
      continue;
    }
    // The negated range test also turns away NaN.
    if (!(e.m_Time >= 0.0f && e.m_Time <= 1.0f)) {
      issues.Error(field + ".m_Time", "must be a normalised time in 0..1; the event is left out");
      continue;
    }
    m_SortedEvents.push_back(std::move(e));
  }
  std::stable_sort(m_SortedEvents.begin(), m_SortedEvents.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.m_Time < b.m_Time; });
  // Says that Prepare() has run, not that it found no faults.
  m_Prepared = true;
}

bool AnimationClip::IsTrackUsable(size_t index) const {
  return index < m_TrackData.size() && m_TrackData[index].usable;
}

// Does no checking of its own: `index` must be usable, and `out` must have room for all the
// track's channels.
void AnimationClip::Sample(size_t index, float seconds, float* out) const {
  const PreparedTrack& track = m_TrackData[index];
  const AnimationCurve* curves = m_Curves.data() + track.firstCurve;
  const AnimationTrack& authored = m_Tracks[index];
  if (authored.m_Property == TrackProperty::Rotation) {
    Quaternion q;
    const std::vector<Keyframe>& keys = curves[0].Keys();
    // The strict bounds guarantee a key on both sides of `seconds`; at or beyond the ends, the
    // other branch holds the end key.
    if (authored.m_Interpolation == TrackInterpolation::Linear && keys.size() > 1 && seconds > keys.front().time &&
        seconds < keys.back().time) {
      // Linear rotation keys turn at an even rate: a spherical blend, not a per-channel one.
      const size_t next = static_cast<size_t>(
          std::upper_bound(keys.begin(), keys.end(), seconds, [](float t, const Keyframe& k) { return t < k.time; }) -
          keys.begin());
      const size_t prev = next - 1;
      auto at = [&](size_t k) {
        // The constructor takes w first, while the channels are stored x, y, z, w.
        return Quaternion(curves[3].Keys()[k].value, curves[0].Keys()[k].value, curves[1].Keys()[k].value,
                          curves[2].Keys()[k].value);
      };
      const float span = keys[next].time - keys[prev].time;
      // Keys at 1 s and 3 s sampled at 1.5 s blend by 0.25.
      q = Math::Slerp(at(prev), at(next), span > 0.0f ? (seconds - keys[prev].time) / span : 1.0f);
    } else {
      q = Quaternion(curves[3].Evaluate(seconds), curves[0].Evaluate(seconds), curves[1].Evaluate(seconds),
                     curves[2].Evaluate(seconds));
      // Blending four channels separately doesn't keep unit length, so the result is normalised;
      // one too short to divide by becomes the identity.
      const float length = glm::length(q);
      q = length > 1e-6f ? q / length : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    return;
  }
  // Euler angles are blended as plain numbers, so keys of 0 and 720 degrees make two full turns.
  for (uint8_t c = 0; c < track.channels; ++c) out[c] = curves[c].Evaluate(seconds);
}

}  // namespace Orvane::Engine
