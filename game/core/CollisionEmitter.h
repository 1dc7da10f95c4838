/*
 * Turns the engine's contact callbacks on one scene object into listener lists, so other code can
 * react without being a component of that object. Each override passes its contact straight to the
 * matching list, and the listeners run in order before the override returns.
 */
#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "game/core/CallbackList.h"

namespace Orvane::Core {

// Forwards the physics contacts of its scene object to listeners, each called with the contact
// and this emitter's object. The lists follow the event bus's rules.
class CollisionEmitter : public Engine::Component {
 public:
  using CollisionList = CallbackList<const Engine::Collision&, Engine::SceneObject&>;
  using TriggerList = CallbackList<Engine::Collider&, Engine::SceneObject&>;
  using Trigger2DList = CallbackList<Engine::Collider2D&, Engine::SceneObject&>;

  CollisionList onCollisionEnter;
  TriggerList onTriggerEnter;
  // Contacts of 2D colliders are forwarded on entering only; there is no list for their stay or
  // exit.
  Trigger2DList onTriggerEnter2D;
  CollisionList onCollisionExit;
  TriggerList onTriggerExit;
  CollisionList onCollisionStay;
  TriggerList onTriggerStay;

  void OnCollisionEnter(const Engine::Collision& collision) override {
    // The second argument is the object this emitter sits on, which lets one listener serve
    // several emitters.
    onCollisionEnter.Invoke(collision, GetSceneObject());
  }
  void OnCollisionStay(const Engine::Collision& collision) override {
    onCollisionStay.Invoke(collision, GetSceneObject());
  }
  void OnCollisionExit(const Engine::Collision& collision) override {
    onCollisionExit.Invoke(collision, GetSceneObject());
  }
  void OnTriggerEnter(Engine::Collider& other) override { onTriggerEnter.Invoke(other, GetSceneObject()); }
  void OnTriggerStay(Engine::Collider& other) override { onTriggerStay.Invoke(other, GetSceneObject()); }
  void OnTriggerExit(Engine::Collider& other) override { onTriggerExit.Invoke(other, GetSceneObject()); }
  void OnTriggerEnter2D(Engine::Collider2D& other) override { onTriggerEnter2D.Invoke(other, GetSceneObject()); }

  // No list is registered as a field, so listeners have to be added from code.
  static void Describe(Engine::Schema<CollisionEmitter>&) {}
};

}  // namespace Orvane::Core
