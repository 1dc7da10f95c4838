/*
 * Animates a short text as a function of its age. Pop() stores the colour and sets the age to
 * zero, then OnFrame() derives place, scale and opacity from the age until it reaches the
 * duration. OnCreate() must have recorded the rest place and the outline first, since each frame
 * is computed from those and not from the frame before.
 */
#include "game/ui/ValueChangePopup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"

namespace Orvane::UI {

namespace {
// The punch is over in this share of the pop, the fade starts at this one.
constexpr float PUNCH_SHARE = 0.15f;
constexpr float FADE_FROM = 0.6f;
}  // namespace

void ValueChangePopup::Describe(Engine::Schema<ValueChangePopup>& s) {
  s.Field("m_Rise", &ValueChangePopup::m_Rise);
  s.Field("m_Duration", &ValueChangePopup::m_Duration).Min(0.05);
  s.Field("m_PopScale", &ValueChangePopup::m_PopScale).Range(1.0, 3.0, 0.05);
}

void ValueChangePopup::OnCreate() {
  if (auto* rect = GetSceneObject().Get<Engine::RectTransform>()) m_Rest = rect->m_AnchoredPosition;
  if (const Engine::UiText* label = Label()) m_Outline = label->m_OutlineColor;
}

Engine::UiText* ValueChangePopup::Label() const { return GetSceneObject().Get<Engine::UiText>(); }

std::string_view ValueChangePopup::FormatChange(float change, char (&out)[24], int minDecimals) {
  const double value = std::fabs(static_cast<double>(change));
  // The fewest decimals (from minDecimals, at most two) that keep the change as it is.
  int decimals = std::clamp(minDecimals, 0, 2);
  // With one decimal, 0.15 gives 1.5 against a rounded 2, so a second is added; 1.0 gives 10
  // against 10 and stays. The tolerance absorbs float error.
  while (decimals < 2 &&
         std::fabs(value * std::pow(10.0, decimals) - std::round(value * std::pow(10.0, decimals))) > 1e-3)
    ++decimals;
  const int n = std::snprintf(out, sizeof out, "%c%.*f", change < 0.0f ? '-' : '+', decimals, value);
  // snprintf returns the length it wanted, so a huge change is cut to the 23 characters that fit
  // before the terminator.
  return {out, n > 0 ? static_cast<size_t>(std::min<int>(n, sizeof out - 1)) : 0u};
}

void ValueChangePopup::Pop(std::string_view text, const Engine::Color& color) {
  if (Engine::UiText* label = Label()) {
    label->AssignText(text);
    label->m_Color = color;
  }
  m_Color = color;
  m_Age = 0.0f;
  if (!GetSceneObject().ActiveSelf()) GetSceneObject().SetActive(true);
  // Applies the first frame at once, so a restarted pop does not keep the old offset or faded
  // outline.
  OnFrame();
}

void ValueChangePopup::OnFrame() {
  auto* rect = GetSceneObject().Get<Engine::RectTransform>();
  // The initial age is far past any normal duration, so an object enabled without a Pop() hides
  // itself here.
  if (m_Age >= m_Duration) {
    if (rect) rect->m_AnchoredPosition = m_Rest;
    GetSceneObject().SetActive(false);
    return;
  }
  const float t = std::clamp(m_Age / m_Duration, 0.0f, 1.0f);
  m_Age += Engine::Time::UnscaledDeltaTime();
  const float rise = 1.0f - (1.0f - t) * (1.0f - t);  // eases out
  if (rect) rect->m_AnchoredPosition = m_Rest + Engine::Vector2(0.0f, m_Rise * rise);
  // Half a sine wave: the scale peaks at m_PopScale when t is 0.075 and is back to 1 from 0.15 on.
  const float punch = t < PUNCH_SHARE ? std::sin(t / PUNCH_SHARE * 3.14159265f) : 0.0f;
  GetTransform().SetLocalScale(Engine::Vector3(1.0f + (m_PopScale - 1.0f) * punch));
  if (Engine::UiText* label = Label()) {
    Engine::Color shown = m_Color;
    if (t > FADE_FROM) shown.a *= 1.0f - (t - FADE_FROM) / (1.0f - FADE_FROM);
    label->m_Color = shown;
    label->m_OutlineColor = m_Outline;
    // Scales the outline by the fade alone, whatever alpha the colour came with; the floor avoids
    // dividing by zero for a transparent colour.
    label->m_OutlineColor.a *= shown.a / std::max(m_Color.a, 1e-3f);
  }
}

}  // namespace Orvane::UI
