/*
 * Carries a pooled bullet through one flight after another. OnEnable resets it, the weapon then
 * adds damage, skills and a push, OnFixedStep corrects its facing and limits its time, and a
 * contact with a target leads through HitTarget to the carried skills or to damage and switch-off.
 * m_Skills belongs to the current flight, while m_SkillCopies keeps the copies for later ones.
 * m_Flight numbers the flights, so work put off in one can tell that the bullet has moved on to
 * the next.
 */
#include "game/shooting/Bullet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeindex>

#include "engine/assets/Schema.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleBurst.h"
#include "game/core/Utilities.h"
#include "game/shooting/IDamageable.h"
#include "game/shooting/Skill.h"

using namespace Orvane;
using Engine::Vector3;

namespace {

constexpr float REDIRECT_FORCE = 2000.0f;
constexpr float AT_REST_SQUARED = 1e-10f;
// Within about 0.03 degrees of the velocity counts as facing it.
constexpr float FACING_COSINE = 0.9999999f;

// One runtime's shared effect objects: one per effect template and scene.
struct SharedEffects {
  struct Entry {
    // Both pointers serve as keys and are compared but not followed, so they may outlast what they
    // point at; the Ref tells whether the burst still exists.
    const Engine::Template* effect;
    const Engine::Scene* scene;
    Engine::Ref<Engine::ParticleBurst> burst;
  };
  std::vector<Entry> m_Entries;
};

// The rotation that turns world up onto `direction` (a unit vector).
Engine::Quaternion UpOnto(const Vector3& direction) {
  const Vector3 up(0, 1, 0);
  const float d = glm::dot(up, direction);
  // Equal or opposite directions give no usable cross product, so both are answered directly.
  // Otherwise (1 + d, cross) normalised is the half-angle form: for direction (1, 0, 0), d is 0
  // and the cross product is (0, 0, -1), a quarter turn about -z.
  if (d > 0.99999f) return Engine::Quaternion(1, 0, 0, 0);
  if (d < -0.99999f) return Engine::Quaternion(0, 0, 0, 1);  // half a turn about z
  return glm::normalize(Engine::Quaternion(1.0f + d, glm::cross(up, direction)));
}

}  // namespace

void Bullet::Describe(Engine::Schema<Bullet>& s) {
  s.Field("impactParticle", &Bullet::impactParticle);
  s.Field("muzzleParticle", &Bullet::muzzleParticle);
  s.Field("m_ImpactLayers", &Bullet::m_ImpactLayers);
  s.Field("m_Value", &Bullet::m_Value);
  s.Field("m_MaxLifetime", &Bullet::m_MaxLifetime).Min(0);
  s.Method("Deactive", &Bullet::Deactive);
  s.Method("BounceBack", &Bullet::BounceBack);
}

Engine::ParticleBurst* Bullet::Effect(const Engine::TemplateRef& ref, Engine::Ref<Engine::ParticleBurst>& cache) {
  if (Engine::ParticleBurst* burst = cache.Get()) return burst;
  if (!ref) return nullptr;
  SharedEffects& shared = Engine::Runtime::CurrentState<SharedEffects>();
  const Engine::Scene* scene = &GetSceneObject().GetScene();
  for (SharedEffects::Entry& entry : shared.m_Entries)
    if (entry.effect == ref.m_Template && entry.scene == scene)
      if (Engine::ParticleBurst* burst = entry.burst.Get()) {
        cache = burst;
        return burst;
      }
  // Entries whose burst went with its level are dropped before a new one is added, so the table
  // does not grow from level to level.
  std::erase_if(shared.m_Entries, [](const SharedEffects::Entry& e) { return e.burst.IsEmpty(); });
  // Beside the bullet (under its pool's container), so it lives and goes with the level.
  Engine::SceneObject* made = Engine::Instantiate(ref, GetTransform().Parent());
  if (!made) return nullptr;
  Engine::ParticleBurst* burst = made->FindInChildren<Engine::ParticleBurst>(true);
  if (!burst) {
    Engine::Log::Warning(GetSceneObject().Path() + ": Bullet effect \"" + ref.Name() +
                         "\" has no ParticleBurst; the effect is not shown");
    Engine::Destroy(made);
    return nullptr;
  }
  shared.m_Entries.push_back({ref.m_Template, scene, burst});
  cache = burst;
  return burst;
}

void Bullet::OnCreate() {
  m_RangeWallLayer = Engine::Layers::NameToLayer("RangeWall");
  Effect(impactParticle, m_ImpactBurst);
  Effect(muzzleParticle, m_MuzzleBurst);
}

void Bullet::OnEnable() {
  m_Rb = Get<Engine::Rigidbody>();
  if (Engine::Rigidbody* rb = m_Rb.Get()) {
    // A pooled bullet starts every flight at rest, whatever its last one left behind.
    if (rb->UseGravity()) rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(0.0f));
    rb->SetAngularVelocity(Vector3(0.0f));
  }
  m_Skills.clear();
  ++m_Flight;
  m_FlightStart = Engine::Time::GameTimeD();
}

void Bullet::OnStart() {
  if (Engine::ParticleBurst* burst = Effect(muzzleParticle, m_MuzzleBurst)) {
    // The burst is shared, so it may still have the rotation of the last bullet that used it.
    burst->GetTransform().SetRotation(GetTransform().Rotation());
    burst->PlayAt(GetTransform().Position());
  }
}

void Bullet::OnFixedStep() {
  // Tested before the body, so a bullet without one is ended too. With a limit of 3 and a start at
  // 10.0, the flight goes on at 13.0 and ends at the first step after.
  if (m_MaxLifetime > 0.0f && Engine::Time::GameTimeD() - m_FlightStart > m_MaxLifetime) {
    Deactive();
    return;
  }
  Engine::Rigidbody* rb = m_Rb.Get();
  if (!rb) return;
  const Vector3 velocity = rb->Velocity();
  const float speedSquared = glm::dot(velocity, velocity);
  if (speedSquared < AT_REST_SQUARED) return;
  // A bullet in straight flight already looks along its velocity: most steps turn nothing.
  const Vector3 forward = GetTransform().Forward();
  // Forward has length 1, so the dot product is speed times cosine, and comparing it with the
  // scaled speed avoids normalising: at speed 20 the turn is skipped from about 19.999998 up.
  if (glm::dot(forward, velocity) >= FACING_COSINE * std::sqrt(speedSquared)) return;
  rb->MoveRotation(Engine::Math::LookRotation(velocity));
}

void Bullet::ImpactEffect(const Vector3& normal) {
  Engine::ParticleBurst* burst = Effect(impactParticle, m_ImpactBurst);
  if (!burst) return;
  burst->GetTransform().SetRotation(UpOnto(normal));
  burst->PlayAt(GetTransform().Position());
}

void Bullet::HitTarget(Game::IDamageable& target) {
  // A bullet with skills neither damages nor switches off here: the outcome is left to each
  // skill's Apply.
  if (!m_Skills.empty()) {
    Engine::Component* object = target.Object();
    // By index: a skill may arm further copies while it acts.
    for (size_t i = 0; i < m_Skills.size(); ++i)
      if (RunnerGenerator::Skill* skill = m_Skills[i].Get()) skill->Apply(object);
    return;
  }
  target.Damage(this, GetTransform().Position());
  Deactive();
}

void Bullet::OnCollisionEnter(const Engine::Collision& collision) {
  Engine::SceneObject& other = collision.GetSceneObject();
  Vector3 normal(0, 1, 0);
  if (collision.ContactCount() > 0 && glm::length(collision.GetContact(0).m_Normal) > 0.5f)
    normal = glm::normalize(collision.GetContact(0).m_Normal);
  if (!m_ImpactLayers.Contains(other.Layer())) {
    ImpactEffect(normal);
    Deactive();
    return;
  }
  Game::IDamageable* target = other.FindInParents<Game::IDamageable>();
  // An object on a target layer with nothing damageable among its parents is ignored, and the
  // bullet stays on.
  if (!target) return;
  if (other.Layer() != m_RangeWallLayer) ImpactEffect(normal);
  HitTarget(*target);
}

void Bullet::OnTriggerEnter(Engine::Collider& other) {
  Engine::SceneObject& object = other.GetSceneObject();
  if (!m_ImpactLayers.Contains(object.Layer())) return;
  Game::IDamageable* target = object.FindInParents<Game::IDamageable>();
  if (!target) return;
  if (object.Layer() == m_RangeWallLayer) {
    // The wall is damaged directly, past HitTarget, so carried skills are not applied to it here.
    target->Damage(this, GetTransform().Position());
    return;
  }
  // Sparks fly back from the struck surface towards where the bullet came from (a bullet swept
  // through a thin target in one step may already be past it).
  const Vector3 position = GetTransform().Position();
  const Vector3 velocity = m_Rb ? m_Rb->Velocity() : Vector3(0.0f);
  Vector3 away = position - other.ClosestPoint(position);
  // A bullet flying along +z and already 0.2 past the surface has away = (0, 0, 0.2), which points
  // along the velocity, so the reversed velocity is used instead. The same happens when away is
  // nearly zero and gives no direction.
  if (glm::dot(away, away) < 1e-8f || glm::dot(away, velocity) > 0.0f) away = -velocity;
  ImpactEffect(glm::dot(away, away) > 1e-8f ? glm::normalize(away) : Vector3(0, 1, 0));
  HitTarget(*target);
}

void Bullet::Deactive() { GetSceneObject().SetActive(false); }

void Bullet::AddSkillToBullet(RunnerGenerator::Skill* skill) {
  if (!skill) return;
  RunnerGenerator::Skill* copy = nullptr;
  for (const auto& ref : m_SkillCopies) {
    RunnerGenerator::Skill* spare = ref.Get();
    if (!spare || spare->m_Source.Get() != skill) continue;
    // A copy already riding is passed over, so adding one skill twice gives two copies.
    if (std::find(m_Skills.begin(), m_Skills.end(), ref) != m_Skills.end()) continue;
    copy = spare;
    break;
  }
  if (!copy) copy = MakeSkillCopy(skill);
  if (!copy) return;
  // A reused copy may still hold its last flight's state, so it is reset and given the weapon
  // skill's current settings before Assembly runs.
  copy->m_SkillActive = false;
  copy->m_Bullet.Reset();
  copy->CopySettingsFrom(*skill);
  m_Skills.emplace_back(copy);
  copy->Assembly();
}

RunnerGenerator::Skill* Bullet::MakeSkillCopy(RunnerGenerator::Skill* skill) {
  // Taking typeid of the referenced object gives the skill's concrete class, so a derived skill is
  // copied as itself.
  const Engine::ComponentTypeInfo* type = Engine::ComponentRegistry::Find(std::type_index(typeid(*skill)));
  if (!type || !type->factory) {
    Engine::Log::Warning(skill->GetSceneObject().Path() + ": skill " + skill->TypeName() +
                         " is not a registered component type; bullets cannot carry it");
    return nullptr;
  }
  Engine::SceneObject* holder = GetSceneObject().CreateChild(skill->GetSceneObject().Name());
  auto* copy = dynamic_cast<RunnerGenerator::Skill*>(holder->AttachComponent(type->factory()));
  if (!copy) return nullptr;
  copy->m_Source = skill;
  m_SkillCopies.emplace_back(copy);
  return copy;
}

void Bullet::PrepareSkillCopy(RunnerGenerator::Skill* skill) {
  if (!skill) return;
  for (const auto& ref : m_SkillCopies)
    if (const RunnerGenerator::Skill* spare = ref.Get(); spare && spare->m_Source.Get() == skill) return;
  if (MakeSkillCopy(skill)) m_Skills.reserve(m_SkillCopies.size());
}

void Bullet::ChangeBulletDirection(const Vector3& direction) {
  Engine::Rigidbody* rb = m_Rb.Get();
  if (!rb) return;
  // Stops the old motion so that it does not mix into the new one: at mass 1 and a 0.02 s step, a
  // unit direction gives 2000 * 0.02 = 40 units per second.
  rb->SetVelocity(Vector3(0.0f));
  rb->AddForce(direction * REDIRECT_FORCE, Engine::ForceMode::Force);
}

void Bullet::FallAndDeactive(float delay) {
  if (Engine::Rigidbody* rb = m_Rb.Get()) rb->SetUseGravity(true);
  Engine::Ref<Bullet> self(this);
  const uint32_t flight = m_Flight;
  // The Ref covers a destroyed bullet and the number a reused one: a call set in flight 7 does
  // nothing once flight 8 has begun.
  Core::Utilities::Utilities::DelayedCall(delay, [self, flight] {
    Bullet* bullet = self.Get();
    if (!bullet || bullet->m_Flight != flight) return;
    if (Engine::Rigidbody* rb = bullet->m_Rb.Get()) rb->SetUseGravity(false);
    bullet->Deactive();
  });
}

void Bullet::BounceBack() {
  Engine::Rigidbody* rb = m_Rb.Get();
  if (!rb) return;
  rb->SetUseGravity(true);
  const float back = static_cast<float>(Engine::Random::Range(1800, 2500));
  const float up = static_cast<float>(Engine::Random::Range(300, 500));
  // The old velocity is kept and the push adds to it, along world axes whatever the bullet's
  // facing.
  rb->AddForce(Vector3(0, 0, 1) * back + Vector3(0, 1, 0) * up, Engine::ForceMode::Force);
}
