#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "game/core/CallbackList.h"

namespace Orvane::Engine {
class Collider;
}

namespace Orvane::RunnerGenerator {

// Base of everything the running squad meets on the track. It is interacted (once) when an
// allowed collider of the squad enters its trigger, damaged by hits, and broken when a subclass
// or a module decides so. Optional behaviour comes from module components that listen to the
// three callback lists.
class Interactable : public Engine::Component {
 public:
  enum class State : int32_t { None = 0, Interacted = 1, Broken = 2 };

  Core::CallbackList<> OnInteractionAction;
  Core::CallbackList<float> OnDamageAction;
  Core::CallbackList<> OnBreakAction;
  Engine::LayerMask m_InteractionLayers;
  std::vector<std::string> m_InteractionTags;
  bool m_SingleInteraction = true;
  std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
  Engine::Ref<Engine::SceneObject> m_Container;
  State m_State = State::None;

  // Allowed when the collider's object is on one of m_InteractionLayers and carries one of
  // m_InteractionTags (both).
  virtual bool IsValidInteraction(Engine::Collider& collider);
  // The first time only: Interacted, colliders off (single interaction), the interaction list.
  virtual void OnInteraction(Engine::Collider& collider);
  virtual void ToggleColliders(bool on);
  // Colliders off and the break list, once.
  virtual void Break();

  void OnEnable() override;
  void OnTriggerEnter(Engine::Collider& other) override;

  static void Describe(Engine::Schema<Interactable>& s);

 protected:
  // Looks up the optional modules on this object and below.
  void FindModules();
};

}  // namespace Orvane::RunnerGenerator
