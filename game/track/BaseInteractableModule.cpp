/*
 * Ties a module's three handlers to the callback lists of the interactable above it for as long as
 * the module is enabled.
 */
#include "game/track/BaseInteractableModule.h"

#include "engine/assets/Schema.h"
#include "game/track/Interactable.h"

namespace Orvane::Game {

void BaseInteractableModule::Describe(Engine::Schema<BaseInteractableModule>& s) {
  s.Field("m_UseModule", &BaseInteractableModule::m_UseModule);
}

void BaseInteractableModule::OnEnable() {
  interactable = FindInParents<RunnerGenerator::Interactable>();
  RunnerGenerator::Interactable* target = interactable.Get();
  if (!target) return;
  target->OnInteractionAction.Add(Core::Callback<>::Bind(this, &BaseInteractableModule::OnInteractionAction));
  target->OnDamageAction.Add(Core::Callback<float>::Bind(this, &BaseInteractableModule::OnDamageAction));
  target->OnBreakAction.Add(Core::Callback<>::Bind(this, &BaseInteractableModule::OnBreakAction));
  // Remembers which object holds the handlers, because the public interactable field can be
  // changed before OnDisable runs.
  m_Wired = target;
  // A module that comes after its interactable was enabled (added in code) is found now.
  if (target->IsActiveAndEnabled()) target->FindModules();
}

void BaseInteractableModule::OnDisable() {
  RunnerGenerator::Interactable* target = m_Wired.Get();
  // Cleared before the null check, so a second disable finds nothing to undo, even when the
  // interactable has gone.
  m_Wired.Reset();
  if (!target) return;
  // Each Remove must name the same object, method and list as its Add, or the handler would stay
  // registered.
  target->OnInteractionAction.Remove(Core::Callback<>::Bind(this, &BaseInteractableModule::OnInteractionAction));
  target->OnDamageAction.Remove(Core::Callback<float>::Bind(this, &BaseInteractableModule::OnDamageAction));
  target->OnBreakAction.Remove(Core::Callback<>::Bind(this, &BaseInteractableModule::OnBreakAction));
}

}  // namespace Orvane::Game
