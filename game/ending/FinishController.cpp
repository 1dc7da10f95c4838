#include "game/ending/FinishController.h"

#include "game/core/EventManager.h"

void FinishController::OnInteraction(Orvane::Engine::Collider& collider) {
  Interactable::OnInteraction(collider);
  Orvane::Managers::EventManager::TriggerEvent("OnFinish", nullptr);
}
