#include "game/track/Interactable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/core/BrokenObjects.h"

namespace Orvane::RunnerGenerator {

void Interactable::Describe(Engine::Schema<Interactable>& s) {
  s.Field("m_InteractionLayers", &Interactable::m_InteractionLayers);
  s.Field("m_InteractionTags", &Interactable::m_InteractionTags);
  s.Field("m_SingleInteraction", &Interactable::m_SingleInteraction);
  s.Field("m_Colliders", &Interactable::m_Colliders);
  s.Field("m_Container", &Interactable::m_Container);
}

void Interactable::OnEnable() { FindModules(); }

void Interactable::FindModules() {
  // The damage, hat and movement modules come with the track objects that use them.
}

void Interactable::OnTriggerEnter(Engine::Collider& other) {
  if (IsValidInteraction(other)) OnInteraction(other);
}

bool Interactable::IsValidInteraction(Engine::Collider& collider) {
  const Engine::SceneObject& object = collider.GetSceneObject();
  if (!m_InteractionLayers.Contains(object.Layer())) return false;
  return std::find(m_InteractionTags.begin(), m_InteractionTags.end(), object.Tag()) != m_InteractionTags.end();
}

void Interactable::OnInteraction(Engine::Collider& collider) {
  if (m_State != State::None) return;
  m_State = State::Interacted;
  if (m_SingleInteraction) ToggleColliders(false);
  OnInteractionAction.Invoke();
}

void Interactable::ToggleColliders(bool on) {
  for (auto& collider : m_Colliders)
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(on);
}

void Interactable::Break() {
  if (m_State == State::Broken) return;
  m_State = State::Broken;
  Core::BrokenObjects::Add(GetSceneObject().Name());
  ToggleColliders(false);
  OnBreakAction.Invoke();
}

}  // namespace Orvane::RunnerGenerator
