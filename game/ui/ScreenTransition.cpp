/*
 * Moves a content object between hidden and shown through one eased progress value, from which
 * both the group's alpha and the panels' offsets are computed. Bind() has to come first, as it
 * records the content, its group and the panels' resting positions. Begin() then sets the
 * direction and starting time, and Step() advances the move until its time reaches the duration.
 */
#include "game/ui/ScreenTransition.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Orvane::Core::UI {

using Engine::Vector2;

void ScreenTransition::Bind(Engine::SceneObject* content) {
  m_Content = Engine::Ref<Engine::SceneObject>(content);
  m_Panels.clear();
  if (!content) return;
  Engine::CanvasGroup* group = content->Get<Engine::CanvasGroup>();
  if (!group) group = content->AddComponent<Engine::CanvasGroup>();
  m_Group = Engine::Ref<Engine::CanvasGroup>(group);
  Engine::Transform& transform = content->GetTransform();
  // The positions read here become the resting places that every later offset is added to, so
  // binding in the middle of a slide would record shifted ones. Children without a RectTransform
  // are left out and do not slide.
  for (size_t i = 0; i < transform.ChildCount(); ++i)
    if (auto* rect = transform.GetChild(i)->GetSceneObject().Get<Engine::RectTransform>())
      m_Panels.push_back({Engine::Ref<Engine::RectTransform>(rect), rect->m_AnchoredPosition});
  m_Progress = content->ActiveSelf() ? 1.0f : 0.0f;
}

void ScreenTransition::Conceal() {
  m_Progress = 0.0f;
  if (Engine::CanvasGroup* group = m_Group.Get()) {
    group->m_Alpha = 0.0f;
    group->m_Interactable = false;
    group->m_BlocksRaycasts = false;
  }
}

void ScreenTransition::Begin(bool show, float duration, const Vector2& slide, bool instant) {
  Engine::SceneObject* content = m_Content.Get();
  if (!content) return;
  m_Showing = show;
  m_Slide = slide;
  m_Duration = duration;
  // Starting from where a move in progress stands keeps a quick show-hide-show smooth.
  m_Time = duration * (show ? m_Progress : 1.0f - m_Progress);
  // Nothing visible is left to hide here: the content is inactive, or it is still active but
  // concealed. In the instant case it is deactivated now, because Conceal() alone leaves it
  // active.
  if (!show && (!content->ActiveSelf() || (instant && m_Progress == 0.0f))) {
    if (instant) {
      Conceal();
      content->SetActive(false);
    }
    m_Progress = 0.0f;
    m_Running = false;
    return;
  }
  if (show) content->SetActive(true);
  if (Engine::CanvasGroup* group = m_Group.Get()) {
    group->m_Interactable = show;
    group->m_BlocksRaycasts = show;
  }
  m_Running = true;
  if (instant || duration <= 0.0f) m_Time = duration;
  // Applies the starting pose at once, so newly activated content does not keep its old one until
  // the next step. With m_Time already at the duration, this call also completes the move.
  Step(0.0f);
}

void ScreenTransition::Step(float deltaTime) {
  if (!m_Running) return;
  m_Time = std::min(m_Time + deltaTime, m_Duration);
  const float t = m_Duration > 0.0f ? m_Time / m_Duration : 1.0f;
  // Cubic ease-out: quick to start, settling gently.
  const float u = 1.0f - t;
  const float eased = 1.0f - u * u * u;
  // Halfway through, t = 0.5 gives eased = 0.875, so progress is 0.875 when showing and 0.125 when
  // hiding.
  m_Progress = m_Showing ? eased : 1.0f - eased;
  Apply();
  if (t < 1.0f) return;
  m_Running = false;
  if (m_Showing) return;
  // Hidden panels wait at their places, so what looks at them while hidden sees the layout.
  for (Panel& panel : m_Panels)
    if (Engine::RectTransform* rect = panel.rect.Get()) rect->m_AnchoredPosition = panel.rest;
  if (Engine::SceneObject* content = m_Content.Get()) content->SetActive(false);
}

void ScreenTransition::Apply() {
  if (Engine::CanvasGroup* group = m_Group.Get()) group->m_Alpha = m_Progress;
  // With a slide of (0, -80) and progress 0.875, panels sit at rest + (0, -10).
  const Vector2 offset = m_Slide * (1.0f - m_Progress);
  for (Panel& panel : m_Panels)
    if (Engine::RectTransform* rect = panel.rect.Get()) rect->m_AnchoredPosition = panel.rest + offset;
}

float ScreenTransition::MatchFor(int width, int height, const Vector2& reference) {
  if (width <= 0 || height <= 0 || reference.x <= 0.0f || reference.y <= 0.0f) return 0.0f;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // For a 1080 x 1920 reference (0.5625), a 1536 x 2048 screen (0.75) gives 1 and a 1080 x 2340
  // one (about 0.46) gives 0. The small margin keeps rounding from tipping a screen of equal
  // proportions to 1.
  return aspect > reference.x / reference.y + 1e-4f ? 1.0f : 0.0f;
}

}  // namespace Orvane::Core::UI
