/*
 * Provides a fixture with a physics world and helpers that place objects, boxes and balls in the
 * test scene, plus a component that records the contact hooks its object hears. A test places its
 * objects, attaches recorders, runs fixed steps and reads what was heard. Physics settings and
 * layers are static state, so they are reset both before and after each test.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace Orvane::Testing {

// Writes down every contact hook its object hears, as "TriggerEnter Gate", and can act inside
// a hook through `m_OnHook` (hook name, other collider).
class ContactRecorder : public Engine::Component {
 public:
  std::vector<std::string> m_Heard;
  std::function<void(const std::string&, Engine::Collider&)> m_OnHook;
  // Filled by CollisionEnter with one entry per contact point, so equal indices in both lists
  // belong to the same contact. Further enters append to them.
  std::vector<Engine::Vector3> m_Normals, m_Points;
  // Keeps the value of the latest CollisionEnter; stays and exits leave it alone.
  Engine::Vector3 m_RelativeVelocity{0.0f};

  void OnTriggerEnter(Engine::Collider& other) override { Hear("TriggerEnter", other); }
  void OnTriggerStay(Engine::Collider& other) override { Hear("TriggerStay", other); }
  void OnTriggerExit(Engine::Collider& other) override { Hear("TriggerExit", other); }
  void OnCollisionEnter(const Engine::Collision& c) override {
    for (const auto& p : c.Contacts()) m_Normals.push_back(p.m_Normal), m_Points.push_back(p.m_Point);
    m_RelativeVelocity = c.RelativeVelocity();
    // Comes last, so that an `m_OnHook` callback already finds the normals, points and velocity of
    // this collision.
    Hear("CollisionEnter", c.GetCollider());
  }
  void OnCollisionStay(const Engine::Collision& c) override { Hear("CollisionStay", c.GetCollider()); }
  void OnCollisionExit(const Engine::Collision& c) override { Hear("CollisionExit", c.GetCollider()); }

  size_t Count(const std::string& entry) const {
    size_t n = 0;
    for (const auto& h : m_Heard) n += h == entry ? 1 : 0;
    return n;
  }
  // The entries without the stays, which repeat every step.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const auto& h : m_Heard)
      if (h.find("Stay") == std::string::npos) out.push_back(h);
    return out;
  }

 private:
  void Hear(const std::string& hook, Engine::Collider& other) {
    // Recorded before the callback runs, so the callback finds its own hook in the list.
    m_Heard.push_back(hook + " " + other.GetSceneObject().Name());
    if (m_OnHook) m_OnHook(hook, other);
  }
};

// A runtime with a physics world, default physics settings and one test scene.
class PhysicsFixture : public EngineFixture {
 protected:
  PhysicsFixture() {
    Engine::RegisterPhysicsComponents();
    Engine::Physics::ResetSettings();
    Engine::Layers::Reset();
    // Created after the resets, so the world starts from default settings and layers.
    m_World = std::make_unique<Engine::PhysicsWorld>(m_Runtime.get());
    TestScene();
  }
  ~PhysicsFixture() override {
    // The world goes first, while the runtime it was given still exists in the base fixture and
    // before its settings are reset.
    m_World.reset();
    Engine::Physics::ResetSettings();
    Engine::Layers::Reset();
  }

  // Runs `count` frames of exactly one fixed step each.
  void Steps(int count = 1) { Frames(count, Engine::Time::FixedDeltaTime()); }

  // Position and layer are set before the caller adds any component, so a collider or body starts
  // out in the right place.
  Engine::SceneObject* Object(const std::string& name, const Engine::Vector3& position, int layer = 0) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, &TestScene());
    o->GetTransform().SetPosition(position);
    o->SetLayer(layer);
    return o;
  }
  Engine::BoxCollider* Box(const std::string& name, const Engine::Vector3& position, const Engine::Vector3& size,
                           bool trigger = false, int layer = 0) {
    auto* box = Object(name, position, layer)->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  // A sphere with a rigid body (no gravity unless asked).
  Engine::Rigidbody* Ball(const std::string& name, const Engine::Vector3& position, float radius = 0.5f,
                          bool kinematic = false, bool trigger = false, int layer = 0) {
    Engine::SceneObject* o = Object(name, position, layer);
    // The body is added and configured before the sphere, so at no point is there a sphere without
    // its body.
    auto* body = o->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(kinematic);
    auto* sphere = o->AddComponent<Engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    return body;
  }
  template <class T>
  static ContactRecorder* Record(T* component) {
    // Works with what Box and Ball return, since it needs only GetSceneObject. The `template`
    // keyword is required because the type of that call depends on T.
    return component->GetSceneObject().template AddComponent<ContactRecorder>();
  }

  std::unique_ptr<Engine::PhysicsWorld> m_World;
};

}  // namespace Orvane::Testing
