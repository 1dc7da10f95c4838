#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::RunnerGenerator {
class Interactable;
}

namespace Orvane::Game {

// Base of the optional behaviours of a track object. When enabled it finds the Interactable on
// its object or above and listens to its interaction, damage and break lists (in that order);
// when disabled it stops listening. Modules never talk to each other, only to their lists.
class BaseInteractableModule : public Engine::Component {
 public:
  // Off: the module hears its lists but does nothing.
  bool m_UseModule = true;
  Engine::Ref<RunnerGenerator::Interactable> interactable;

  void OnEnable() override;
  void OnDisable() override;

  virtual void OnInteractionAction() {}
  virtual void OnDamageAction(float damage) {}
  virtual void OnBreakAction() {}

  static void Describe(Engine::Schema<BaseInteractableModule>& s);

 private:
  // The interactable whose lists hold this module's handlers.
  Engine::Ref<RunnerGenerator::Interactable> m_Wired;
};

}  // namespace Orvane::Game
