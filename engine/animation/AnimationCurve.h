#pragma once

#include <vector>

#include "engine/assets/FieldCodec.h"

namespace Orvane::Engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// A curve of (time, value) keys evaluated with cubic Hermite segments. Before the first key and
// after the last the curve holds that key's value. An infinite tangent makes a step.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  // Keys with flat tangents, e.g. {{0, 0}, {1, 1}}.
  static AnimationCurve Flat(std::initializer_list<std::pair<float, float>> keys);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  float Evaluate(float time) const;
  // Inserts a key in time order (flat tangents); returns its index.
  size_t AddKey(float time, float value);
  size_t AddKey(const Keyframe& key);
  // Removes the key at `index` (nothing when there is none).
  void RemoveKey(size_t index);
  // Room for `count` keys, so adding up to that many allocates nothing.
  void Reserve(size_t count) { m_Keys.reserve(count); }
  const std::vector<Keyframe>& Keys() const { return m_Keys; }
  size_t Length() const { return m_Keys.size(); }

 private:
  std::vector<Keyframe> m_Keys;
};

// Written {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}; a bare array of
// keys reads too.
template <>
struct FieldCodec<AnimationCurve> {
  static constexpr FieldKind KIND = FieldKind::Curve;
  static void Read(JsonNode node, AnimationCurve& out, ReadContext& ctx);
  static JsonOut Write(const AnimationCurve& value);
};

}  // namespace Orvane::Engine
