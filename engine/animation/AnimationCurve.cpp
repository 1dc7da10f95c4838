#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Orvane::Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
  std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Flat(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<Keyframe> frames;
  for (auto [t, v] : keys) frames.push_back({t, v, 0.0f, 0.0f});
  return AnimationCurve(std::move(frames));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  const float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
  if (m_Keys.empty()) return 0.0f;
  if (m_Keys.size() == 1 || time <= m_Keys.front().time) return m_Keys.front().value;
  if (time >= m_Keys.back().time) return m_Keys.back().value;
  auto next =
      std::upper_bound(m_Keys.begin(), m_Keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float s = (time - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

size_t AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

size_t AnimationCurve::AddKey(const Keyframe& key) {
  auto at =
      std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  return static_cast<size_t>(m_Keys.insert(at, key) - m_Keys.begin());
}

void AnimationCurve::RemoveKey(size_t index) {
  if (index < m_Keys.size()) m_Keys.erase(m_Keys.begin() + static_cast<std::ptrdiff_t>(index));
}

void FieldCodec<AnimationCurve>::Read(JsonNode node, AnimationCurve& out, ReadContext& ctx) {
  JsonNode keys = node.IsObject() ? node.Get("keys") : node;
  if (!keys.IsArray()) return ctx.TypeError("a curve {\"keys\": [[time, value], ...]}", node);
  std::vector<Keyframe> frames;
  for (size_t i = 0; i < keys.Size(); ++i) {
    JsonNode k = keys[i];
    Keyframe frame;
    double v[4] = {0, 0, 0, 0};
    if (k.IsArray() && (k.Size() == 2 || k.Size() == 4)) {
      for (size_t j = 0; j < k.Size(); ++j)
        if (!k[j].GetDouble(v[j])) return ctx.Error("curve key " + std::to_string(i) + ": expected numbers");
    } else if (k.IsObject()) {
      v[0] = k.NumberOr("time", 0.0);
      v[1] = k.NumberOr("value", 0.0);
      v[2] = k.NumberOr("inTangent", 0.0);
      v[3] = k.NumberOr("outTangent", 0.0);
    } else {
      return ctx.Error("curve key " + std::to_string(i) + ": expected [time, value] or [time, value, in, out]");
    }
    frame = {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3])};
    frames.push_back(frame);
  }
  out = AnimationCurve(std::move(frames));
}

JsonOut FieldCodec<AnimationCurve>::Write(const AnimationCurve& value) {
  JsonOut keys = JsonOut::Array();
  for (const Keyframe& k : value.Keys()) {
    JsonOut key = JsonOut::Array();
    key.Push(JsonOut::Float(k.time)).Push(JsonOut::Float(k.value));
    if (k.inTangent != 0.0f || k.outTangent != 0.0f)
      key.Push(JsonOut::Float(k.inTangent)).Push(JsonOut::Float(k.outTangent));
    keys.Push(std::move(key));
  }
  JsonOut out = JsonOut::Object();
  out.Set("keys", std::move(keys));
  return out;
}

}  // namespace Orvane::Engine
