/*
 * Runs the life of a track object from untouched, through interacted, to broken, and tells its
 * modules about each step through callback lists. A trigger contact passes the layer and tag
 * filter before it counts as an interaction, while a hit goes to the damage list, where a module
 * may answer by calling Break. m_State guards both transitions, so each list is invoked once per
 * transition however many contacts or hits follow.
 */
#include "game/track/Interactable.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/core/BrokenObjects.h"
#include "game/shooting/Bullet.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/ModuleDropHat.h"
#include "game/track/ModuleMovement.h"
#include "game/track/TrackHints.h"

namespace Orvane::RunnerGenerator {

void Interactable::Describe(Engine::Schema<Interactable>& s) {
  s.Field("m_InteractionLayers", &Interactable::m_InteractionLayers);
  s.Field("m_InteractionTags", &Interactable::m_InteractionTags);
  s.Field("m_SingleInteraction", &Interactable::m_SingleInteraction);
  s.Field("m_Colliders", &Interactable::m_Colliders);
  s.Field("m_Container", &Interactable::m_Container);
  s.Field("m_InteractionFeedback", &Interactable::m_InteractionFeedback);
  s.Method("Break", &Interactable::Break);
}

void Interactable::OnEnable() {
  FindModules();
  // Empty for a kind that does not implement ITrackHint; such an object is never added to the
  // hints.
  m_Hint = dynamic_cast<const ITrackHint*>(this);
  if (m_Hint) TrackHints::Add(*this, *m_Hint);
}

void Interactable::OnDisable() { TrackHints::Remove(*this); }

void Interactable::FindModules() {
  Engine::SceneObject& object = GetSceneObject();
  m_ModuleDropHat = object.FindInChildren<Game::ModuleDropHat>();
  m_ModuleMovement = object.FindInChildren<Game::ModuleMovement>();
  m_ModuleDamageable = object.FindInChildren<Game::ModuleDamageable>();
}

float Interactable::ColliderHalfWidth(float fallback) const {
  // Entries that are empty or not boxes are skipped. A box 2 wide under a world scale of 1.5 gives
  // 0.5 * 2 * 1.5 = 1.5; fabs keeps a mirrored object's width positive.
  for (const auto& ref : m_Colliders)
    if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(ref.Get()))
      return 0.5f * box->Size().x * std::fabs(box->GetTransform().LossyScale().x);
  return fallback;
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
  // A broken object is refused here too, so Interacted can never overwrite Broken. The state
  // changes before feedbacks and callbacks run, so a handler that leads back here returns at once.
  if (m_State != State::None) return;
  m_State = State::Interacted;
  if (m_Hint) TrackHints::Take(*this, *m_Hint);
  if (Engine::FeedbackPlayer* feedback = m_InteractionFeedback.Get()) feedback->PlayFeedbacks();
  if (m_SingleInteraction) ToggleColliders(false);
  OnInteractionAction.Invoke();
}

void Interactable::ToggleColliders(bool on) {
  for (auto& collider : m_Colliders)
    if (Engine::Collider* c = collider.Get()) c->SetEnabled(on);
}

void Interactable::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  const Game::ModuleDamageable* module = m_ModuleDamageable.Get();
  if (!module || !module->m_UseModule) return;
  // A hit without a bullet still reaches the list with damage 0, which a module that counts hits
  // treats as a full hit.
  OnDamageAction.Invoke(bullet ? bullet->m_Value : 0.0f);
}

void Interactable::Break() {
  // Breaking is allowed from None and from Interacted, so an object can break without ever being
  // interacted with. Setting the state before the break list runs stops a handler that calls Break
  // from starting a second round.
  if (m_State == State::Broken) return;
  m_State = State::Broken;
  Core::BrokenObjects::Add(GetSceneObject().Name());
  if (Engine::Log::IsEnabled(Engine::LogLevel::Debug)) Engine::Log::Debug("break " + GetSceneObject().Name());
  ToggleColliders(false);
  OnBreakAction.Invoke();
}

}  // namespace Orvane::RunnerGenerator
