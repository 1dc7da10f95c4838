/*
 * Keeps keys in time order, evaluates the curve between them, and reads and writes it as JSON. The
 * constructor sorts and AddKey() inserts in place, so Evaluate() can find its segment by binary
 * search.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

// The stable sort keeps keys of equal time in the order given, which decides the two sides of a
// jump.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
  std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Flat(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back({t, v, 0.0f, 0.0f});
  return AnimationCurve(std::move(frames));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero, so the slope is then 0. The outer tangents can be 0 because
  // Evaluate() holds the end values.
  const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0.0f;
  if (m_Keys.size() == 1 || time <= m_Keys.front().time) return m_Keys.front().value;
  if (time >= m_Keys.back().time) return m_Keys.back().value;
  // The returns above leave `time` strictly between the first and last key, so `next` is neither
  // the beginning nor the end. Of several keys at exactly `time`, the last becomes k0.
  auto next =
      std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // Must come before the blend, where an infinite tangent times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per unit of time, so dt scales them to the 0..1 segment. From (0, 0) to (2, 10)
  // with slope 5, time 1 gives 1.25 + 5 - 1.25 = 5.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

size_t AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

size_t AnimationCurve::AddKey(const Keyframe& key) {
  // A key with the same time as existing ones goes after them: adding time 1 to keys at 0, 1, 2
  // returns index 2.
  auto at =
      std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<size_t>(m_Keys.insert(at, key) - m_Keys.begin());
}

void AnimationCurve::RemoveKey(size_t index) {
  if (index < m_Keys.size()) m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(index));
}

// Collects the keys in a local list and assigns `out` last, so a bad key leaves the old curve in
// place.
void FieldCodec<AnimationCurve>::Read(JsonNode node, AnimationCurve& out, ReadContext& ctx) {
  JsonNode keys = node.IsObject() ? node.Get("keys") : node;
  if (!keys.IsArray()) return ctx.TypeError("a curve {\"keys\": [[time, value], ...]}", node);
  // The field's range (when one is declared) bounds the values; times and tangents need only be
  // finite floats.
  const FieldLimits free;
  size_t count = keys.Size();
  if (const size_t most = ctx.Limits().maxCount; count > most) {
    ctx.Warning("has " + std::to_string(count) + " keys, more than the " + std::to_string(most) +
                " allowed; the first " + std::to_string(most) + " are kept");
    count = most;
  }
  std::vector<Keyframe> frames;
  frames.reserve(count);
  static const char* const NAMES[] = {"time", "value", "inTangent", "outTangent"};
  for (size_t i = 0; i < count; ++i) {
    JsonNode k = keys[i];
    float v[4] = {0, 0, 0, 0};
    JsonNode parts[4];
    if (k.IsArray() && (k.Size() == 2 || k.Size() == 4)) {
      for (size_t j = 0; j < k.Size(); ++j) parts[j] = k[j];
    } else if (k.IsObject()) {
      for (size_t j = 0; j < 4; ++j) parts[j] = k.Get(NAMES[j]);
    } else {
      return ctx.Error("curve key " + std::to_string(i) + ": expected [time, value] or [time, value, in, out]");
    }
    for (size_t j = 0; j < 4; ++j) {
      // An absent part keeps its 0, so a two-number key gets flat tangents.
      if (!parts[j].Exists()) continue;
      const FieldLimits* outer = j == 1 ? nullptr : ctx.SetLimits(&free);
      const bool read = ReadFloatNumber(parts[j], 0.0f, v[j], ctx);
      // Restored before the failure test, so that returning early can't leave the context pointing
      // at the local `free`.
      if (j != 1) ctx.SetLimits(outer);
      if (!read) return ctx.Error("curve key " + std::to_string(i) + ": expected numbers");
    }
    frames.push_back({v[0], v[1], v[2], v[3]});
  }
  out = AnimationCurve(std::move(frames));
}

JsonOut FieldCodec<AnimationCurve>::Write(const AnimationCurve& value) {
  JsonOut keys = JsonOut::Array();
  for (const Keyframe& k : value.Keys()) {
    JsonOut key = JsonOut::Array();
    key.Push(JsonOut::Float(k.time)).Push(JsonOut::Float(k.value));
    // Both tangents are written if either is non-zero, since Read() refuses an array of three.
    if (k.inTangent != 0.0f || k.outTangent != 0.0f)
      key.Push(JsonOut::Float(k.inTangent)).Push(JsonOut::Float(k.outTangent));
    keys.Push(std::move(key));
  }
  JsonOut out = JsonOut::Object();
  out.Set("keys", std::move(keys));
  return out;
}

}  // namespace Orvane::Engine
