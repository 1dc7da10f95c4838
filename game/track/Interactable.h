#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "game/core/CallbackList.h"
#include "game/shooting/IDamageable.h"

namespace Orvane::Engine {
class Collider;
class FeedbackPlayer;
}  // namespace Orvane::Engine

namespace Orvane::Game {
class ModuleDamageable;
class ModuleDropHat;
class ModuleMovement;
}  // namespace Orvane::Game

namespace Orvane::RunnerGenerator {

class ITrackHint;

// Base of everything the running squad meets on the track. It is interacted (once) when an
// allowed collider of the squad enters its trigger, damaged by hits, and broken when a subclass
// or a module decides so. Optional behaviour comes from module components (on the object or
// below it) that listen to the three callback lists.
class Interactable : public Engine::Component, public Game::IDamageable {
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
  Engine::Ref<Engine::FeedbackPlayer> m_InteractionFeedback;
  State m_State = State::None;
  // Found when the object is enabled (FindModules); none when the object has no such module.
  Engine::Ref<Game::ModuleDropHat> m_ModuleDropHat;
  Engine::Ref<Game::ModuleMovement> m_ModuleMovement;
  Engine::Ref<Game::ModuleDamageable> m_ModuleDamageable;

  // IDamageable: the interactable itself.
  Engine::Component* Object() override { return this; }
  bool TakesSkills() const override { return true; }
  bool IsIntact() const override { return m_State == State::None; }
  // Hands the bullet's value to OnDamageAction while a damageable module is in use; an object
  // without one (or with it switched off) is immune. The hit point is for subclasses.
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;

  // Allowed when the collider's object is on one of m_InteractionLayers and carries one of
  // m_InteractionTags (both).
  virtual bool IsValidInteraction(Engine::Collider& collider);
  // The first time only: Interacted, the interaction feedback, colliders off (single
  // interaction), the interaction list.
  virtual void OnInteraction(Engine::Collider& collider);
  virtual void ToggleColliders(bool on);
  // Once: Broken, colliders off, the break list (and "break NAME" in the debug log).
  virtual void Break();

  // The modules, and the object joins TrackHints when its kind gives hints.
  void OnEnable() override;
  // The object leaves TrackHints.
  void OnDisable() override;
  void OnTriggerEnter(Engine::Collider& other) override;

  // Half the sideways reach of its first box collider in world units (its trigger), or
  // `fallback` without one: what a hint gives as the object's half width.
  float ColliderHalfWidth(float fallback) const;

  // Stores the first module of each kind on this object or an active descendant, or none. Runs
  // when the object is enabled, and when a module is enabled after it (a module added in code).
  void FindModules();

  static void Describe(Engine::Schema<Interactable>& s);

 private:
  // This object's hints, when its kind gives them (found when it is enabled).
  const ITrackHint* m_Hint = nullptr;
};

}  // namespace Orvane::RunnerGenerator
