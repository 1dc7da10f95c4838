/*
 * Fades a set of renderers and labels together by easing one alpha towards the lowest requested
 * value. Gather collects the parts, OnFrame consumes the request and moves m_Fade, and Apply
 * pushes the result to every part still alive. Enabled groups are listed per runtime.
 */
#include "engine/render/FadeGroup.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"

namespace Orvane::Engine {

namespace {
constexpr const char* FADE_PROPERTY = "_Fade";

// The enabled groups of one runtime.
struct FadeGroups {
  std::vector<FadeGroup*> m_Enabled;
};

// A null runtime means the current one, as AllEnabled uses it.
std::vector<FadeGroup*>& EnabledIn(Runtime* runtime) {
  return (runtime ? runtime->State<FadeGroups>() : Runtime::CurrentState<FadeGroups>()).m_Enabled;
}
}  // namespace

void FadeGroup::Describe(Schema<FadeGroup>& s) { s.Field("m_FadeSeconds", &FadeGroup::m_FadeSeconds).Min(0); }

// Groups come and go with their objects (pooled clones): each keeps its slot in the list, so
// leaving is a swap with the last.
void FadeGroup::OnEnable() {
  std::vector<FadeGroup*>& enabled = EnabledIn(GetRuntime());
  m_Slot = enabled.size();
  enabled.push_back(this);
}

void FadeGroup::OnDisable() {
  std::vector<FadeGroup*>& enabled = EnabledIn(GetRuntime());
  FadeGroup* last = enabled.back();
  enabled[m_Slot] = last;
  // The moved group must learn its new slot, or its own removal would later overwrite another
  // entry. When this group is itself the last, both assignments change nothing.
  last->m_Slot = m_Slot;
  enabled.pop_back();
  m_Requested = 1.0f;
  if (m_Fade != 1.0f) {
    m_Fade = 1.0f;
    Apply();
  }
}

void FadeGroup::OnCreate() { Gather(); }

void FadeGroup::Gather() {
  std::vector<MeshRenderer*> renderers;
  std::vector<TextLabel*> labels;
  GetSceneObject().FindAllInChildren(renderers, true);
  GetSceneObject().FindAllInChildren(labels, true);
  // Held as Refs because a part may be destroyed before the group; Apply and Project skip those
  // that are gone.
  m_Renderers.assign(renderers.begin(), renderers.end());
  m_Labels.assign(labels.begin(), labels.end());
  for (MeshRenderer* renderer : renderers) {
    // Writes the current fade, not 1, so parts added halfway through a fade match the rest.
    renderer->SetFloat(FADE_PROPERTY, m_Fade);
    renderer->Mesh();
  }
  for (TextLabel* label : labels) label->m_Fade = m_Fade;
}

void FadeGroup::OnFrame() {
  const float target = std::clamp(m_Requested, 0.0f, 1.0f);
  // A request lasts one frame: unless it is repeated, the next target is 1 and the group fades
  // back in.
  m_Requested = 1.0f;
  if (target == m_Fade) return;
  // At 0.2 seconds and a 0.02 second frame the step is 0.1, so a full fade takes about ten frames.
  const float step = m_FadeSeconds > 0.0f ? Time::DeltaTime() / m_FadeSeconds : 1.0f;
  // Stopping exactly at the target prevents overshoot and lets the equality test above end the
  // updates.
  m_Fade = target < m_Fade ? std::max(target, m_Fade - step) : std::min(target, m_Fade + step);
  Apply();
}

void FadeGroup::Apply() {
  for (const Ref<MeshRenderer>& renderer : m_Renderers)
    if (MeshRenderer* r = renderer.Get()) r->SetFloat(FADE_PROPERTY, m_Fade);
  for (const Ref<TextLabel>& label : m_Labels)
    if (TextLabel* l = label.Get()) l->m_Fade = m_Fade;
}

ScreenProjector::Box FadeGroup::Project(const ScreenProjector& projector) const {
  ScreenProjector::Box box;
  for (const Ref<MeshRenderer>& renderer : m_Renderers)
    if (MeshRenderer* r = renderer.Get(); r && r->IsActiveAndEnabled()) box.Add(projector.Project(*r));
  for (const Ref<TextLabel>& label : m_Labels)
    if (const TextLabel* l = label.Get(); l && l->IsActiveAndEnabled()) box.Add(projector.Project(*l));
  return box;
}

const std::vector<FadeGroup*>& FadeGroup::AllEnabled() { return EnabledIn(nullptr); }

}  // namespace Orvane::Engine
