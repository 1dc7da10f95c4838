/*
 * Puts a hat on a track object and plays the drop feedbacks at the moment chosen by m_DropType.
 * CustomizeHatObject creates the hat under its container, while the three list handlers each
 * compare the drop type with their own event and pass a match to DropHat.
 */
#include "game/track/ModuleDropHat.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace Orvane::Game {

void ModuleDropHat::Describe(Engine::Schema<ModuleDropHat>& s) {
  s.Inherit<BaseInteractableModule>();
  s.Field("m_DropType", &ModuleDropHat::m_DropType);
  s.Field("m_RefHatObject", &ModuleDropHat::m_RefHatObject);
  s.Field("m_HatObjectContainer", &ModuleDropHat::m_HatObjectContainer);
  s.Field("m_DropHatFeedbacks", &ModuleDropHat::m_DropHatFeedbacks);
  s.Method("DropHat", &ModuleDropHat::DropHat);
}

void ModuleDropHat::OnValidate(Engine::LoadIssues& issues) {
  // Having no hat template is valid; only a template without a container is reported.
  if (m_RefHatObject && !m_HatObjectContainer)
    issues.Error("m_HatObjectContainer", "a hat template needs a container object to stand in");
}

void ModuleDropHat::CustomizeHatObject() {
  if (!m_UseModule || !m_RefHatObject) return;
  Engine::SceneObject* container = m_HatObjectContainer.Get();
  if (!container) return;
  Engine::SceneObject* hat = Engine::Instantiate(m_RefHatObject, &container->GetTransform());
  if (!hat) return;
  // Position and rotation are reset so the hat sits exactly on the container, whatever offset its
  // template has; the scale is not touched.
  hat->GetTransform().SetLocalPosition(Engine::Vector3(0.0f));
  hat->GetTransform().SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  m_Hat = hat;
}

void ModuleDropHat::DropHat() {
  // The handlers leave the m_UseModule test to this line, which also covers calls made by method
  // name through the schema.
  if (!m_UseModule) return;
  if (Engine::FeedbackPlayer* feedbacks = m_DropHatFeedbacks.Get()) feedbacks->PlayFeedbacks();
}

void ModuleDropHat::OnInteractionAction() {
  if (m_DropType == DropType::AfterInteraction) DropHat();
}

void ModuleDropHat::OnDamageAction(float) {
  if (m_DropType == DropType::AfterDamage) DropHat();
}

void ModuleDropHat::OnBreakAction() {
  if (m_DropType == DropType::AfterBroke) DropHat();
}

}  // namespace Orvane::Game
