#include "engine/ui/Graphic.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Engine {

void Graphic::Describe(Schema<Graphic>& s) {
  s.Field("m_Color", &Graphic::m_Color);
  s.Field("m_RaycastTarget", &Graphic::m_RaycastTarget);
}

namespace {
// Quads a graphic has room for from its creation (a sliced or filled image takes nine): a
// screen shown for the first time in play builds its quads without allocating.
constexpr size_t RESERVED_QUADS = 9;
}  // namespace

void Graphic::OnCreate() {
  if (!Get<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
  ReserveQuads(RESERVED_QUADS);
}

namespace {
double Now(bool unscaled) { return unscaled ? Time::RealTimeD() : Time::GameTimeD(); }
}  // namespace

Color Graphic::Tint() const {
  if (m_FadeDuration <= 0.0f) return m_TintTo;
  // A fade of 0.5 seconds begun at 10.0 and read at 10.1 gives 0.2.
  const float t = static_cast<float>((Now(m_FadeUnscaled) - m_FadeStart) / m_FadeDuration);
  return t >= 1.0f ? m_TintTo : Color::Lerp(m_TintFrom, m_TintTo, std::max(0.0f, t));
}

Color Graphic::DrawColor() const {
  const Color t = Tint();
  return Color(m_Color.r * t.r, m_Color.g * t.g, m_Color.b * t.b, m_Color.a * t.a);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // Read before the fade's fields are overwritten, so a fade that interrupts another starts from
  // the tint on show.
  const Color now = Tint();
  m_TintFrom = now;
  // Without useAlpha the alpha is held at its present value, which also ends an alpha fade under
  // way.
  m_TintTo = useAlpha ? target : Color(target.r, target.g, target.b, now.a);
  m_FadeUnscaled = ignoreTimeScale;
  m_FadeStart = Now(ignoreTimeScale);
  m_FadeDuration = std::max(0.0f, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  const Color now = Tint();
  CrossFadeColor(Color(now.r, now.g, now.b, alpha), duration, ignoreTimeScale, true);
}

const std::vector<UiQuad>& Graphic::Quads() {
  RectTransform* rt = GetRectTransform();
  if (!rt) return Build(Rect{}, 0);
  const Rect& rect = rt->GetRect();
  return Build(rect, rt->Version());
}

const std::vector<UiQuad>& Graphic::QuadsAfterLayout() {
  const RectTransform* rt = GetRectTransform();
  return rt ? Build(rt->LaidOutRect(), rt->Version()) : Build(Rect{}, 0);
}

const std::vector<UiQuad>& Graphic::Build(const Rect& rect, uint32_t version) {
  // Every subclass input is compared each time, so a change made straight to a field shows.
  const bool changed = InputsChanged();
  // InputsChanged is called ahead of this test because m_Dirty would short-circuit it, and the
  // subclass would not take its new values.
  if (m_Dirty || changed || version != m_BuiltVersion) {
    m_Dirty = false;
    m_BuiltVersion = version;
    m_Quads.clear();
    m_Style = {};
    BuildQuads(rect, m_Quads, m_Style);
  }
  return m_Quads;
}

RectTransform* Graphic::GetRectTransform() const { return Get<RectTransform>(); }

Canvas* Graphic::GetCanvas() const { return FindInParents<Canvas>(true); }

}  // namespace Orvane::Engine
