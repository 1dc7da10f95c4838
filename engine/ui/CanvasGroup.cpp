/*
 * Clamps the group's alpha when its data is validated, and keeps a count of enabled groups in the
 * UiRegistry.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/ui/UiRegistry.h"

namespace Orvane::Engine {

void CanvasGroup::Describe(Schema<CanvasGroup>& s) {
  s.Field("m_Alpha", &CanvasGroup::m_Alpha).Range(0, 1, 0.05);
  s.Field("m_Interactable", &CanvasGroup::m_Interactable);
  s.Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts);
}

void CanvasGroup::OnValidate(LoadIssues&) { m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f); }

// Must stay paired with the decrement in OnDisable, or the registry's count drifts from the groups
// really enabled.
void CanvasGroup::OnEnable() { ++UiRegistry::Of(*this).m_CanvasGroups; }
void CanvasGroup::OnDisable() { --UiRegistry::Of(*this).m_CanvasGroups; }

}  // namespace Orvane::Engine
