/*
 * Evaluates colour ramps and describes their keys to the schema. Evaluate() clamps the time,
 * samples the colour keys and the alpha keys separately through one shared template, and joins the
 * two results. SetKeys() stores the lists as given, so the sampling itself copes with empty and
 * unsorted ones.
 */
#include "engine/animation/Gradient.h"

#include <algorithm>

#include "engine/assets/Schema.h"

namespace Orvane::Engine {

void GradientColorKey::Describe(Schema<GradientColorKey>& s) {
  s.Field("color", &GradientColorKey::color);
  s.Field("time", &GradientColorKey::time);
}

void GradientAlphaKey::Describe(Schema<GradientAlphaKey>& s) {
  s.Field("alpha", &GradientAlphaKey::alpha);
  s.Field("time", &GradientAlphaKey::time);
}

void Gradient::Describe(Schema<Gradient>& s) {
  s.Field("colorKeys", &Gradient::m_ColorKeys);
  s.Field("alphaKeys", &Gradient::m_AlphaKeys);
  s.Field("mode", &Gradient::m_Mode);
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  m_ColorKeys = std::move(colors);
  m_AlphaKeys = std::move(alphas);
}

namespace {
template <class Key, class Get>
auto Sample(const std::vector<Key>& unsorted, float t, Gradient::Mode mode, Get get, decltype(get(Key{})) fallback) {
  if (unsorted.empty()) return fallback;
  auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
  // Authored keys come sorted; only a hand-made unsorted list pays for a sorted copy.
  std::vector<Key> sortedCopy;
  if (!std::is_sorted(unsorted.begin(), unsorted.end(), earlier)) {
    sortedCopy = unsorted;
    // Stable, so keys that share a time keep their given order, which decides the two sides of a
    // hard step.
    std::stable_sort(sortedCopy.begin(), sortedCopy.end(), earlier);
  }
  // Empty lists have returned above, so an empty copy means that the original was already in
  // order.
  const std::vector<Key>& keys = sortedCopy.empty() ? unsorted : sortedCopy;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    if (mode == Gradient::Mode::Fixed) return get(keys[i]);
    const float span = keys[i].time - keys[i - 1].time;
    // Blend example: keys at 0.2 and 0.6 with t = 0.3 give f = 0.1 / 0.4 = 0.25, a quarter of the
    // way to the later key.
    const float f = span <= 0.0f ? 1.0f : (t - keys[i - 1].time) / span;
    return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
  }
  return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float time) const {
  time = Math::Clamp01(time);
  Color rgb = Sample(
      m_ColorKeys, time, m_Mode, [](const GradientColorKey& k) { return Color(k.color.r, k.color.g, k.color.b, 1.0f); },
      Color::White());
  const float alpha = Sample(
      m_AlphaKeys, time, m_Mode, [](const GradientAlphaKey& k) { return k.alpha; }, 1.0f);
  return Color(rgb.r, rgb.g, rgb.b, alpha);
}

}  // namespace Orvane::Engine
