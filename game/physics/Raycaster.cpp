/*
 * Casts a shape forward from the component's object and turns the hits into results for other
 * components. Each update hook tests m_UpdateMethod, so a single schedule drives Cast. Cast stores
 * the engine's hits in HitObjects or HitObj, and UpdateHitList then derives m_HitObjects and
 * m_HitObject from them. Changing m_CastMultiple leaves the other mode's stored hits as they were,
 * while m_HitObject is renewed by either kind of cast.
 */
#include "game/physics/Raycaster.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Orvane::Plugins::Raycaster {

using Engine::Physics;
using Engine::RaycastHit;

void SphereCastSettings::Describe(Engine::Schema<SphereCastSettings>& s) {
  s.Field("m_Radius", &SphereCastSettings::m_Radius).Range(0, 1000, 0.05);
}

void BoxCastSettings::Describe(Engine::Schema<BoxCastSettings>& s) {
  s.Field("m_Extens", &BoxCastSettings::m_Extens);
  s.Field("m_Orientation", &BoxCastSettings::m_Orientation);
}

void Raycaster::Describe(Engine::Schema<Raycaster>& s) {
  s.Field("m_UpdateMethod", &Raycaster::m_UpdateMethod).Values({0, 1, 2, 3});
  s.Field("m_UpdateTimeStep", &Raycaster::m_UpdateTimeStep).Range(0, 3600, 0.05);
  s.Field("m_HitLayers", &Raycaster::m_HitLayers);
  s.Field("m_HitTags", &Raycaster::m_HitTags).MaxCount(64);
  s.Field("m_MaxDistance", &Raycaster::m_MaxDistance).Range(0, 100000, 0.5);
  s.Field("m_Type", &Raycaster::m_Type).Values({0, 1, 2});
  s.Field("m_CastMultiple", &Raycaster::m_CastMultiple);
  s.Field("m_SphereCastSettings", &Raycaster::m_SphereCastSettings);
  s.Field("m_BoxCastSettings", &Raycaster::m_BoxCastSettings);
  s.Method("Cast", &Raycaster::Cast);
}

void Raycaster::OnFrame() {
  if (m_UpdateMethod == UpdateMethod::EveryFrame) {
    Cast();
  } else if (m_UpdateMethod == UpdateMethod::Manual) {
    // The time is tested before this frame's is added, so the casting frame already counts towards
    // the next wait. After the first cast, a step of 0.1 s with frames of 0.04 s casts every third
    // frame, 0.12 s apart, because the reset drops the excess. A step of 0 casts every frame.
    if (ManualUpdateTime >= m_UpdateTimeStep) {
      Cast();
      ManualUpdateTime = 0.0f;
    }
    ManualUpdateTime += Engine::Time::DeltaTime();
  }
}

void Raycaster::OnFixedStep() {
  if (m_UpdateMethod == UpdateMethod::EveryPhysicsStep) Cast();
}

void Raycaster::OnAfterFrame() {
  if (m_UpdateMethod == UpdateMethod::AfterFrame) Cast();
}

Raycaster::RawHit Raycaster::Keep(const RaycastHit& hit) {
  return {Engine::Ref<Engine::Collider>(hit.m_Collider), hit.m_Point, hit.m_Normal, hit.m_Distance};
}

void Raycaster::Cast() {
  const Engine::Transform& transform = GetTransform();
  const Engine::Vector3 origin = transform.Position(), forward = transform.Forward();
  const uint32_t mask = m_HitLayers;
  if (m_CastMultiple) {
    std::vector<RaycastHit> hits;
    switch (m_Type) {
      case Type::Line:
        hits = Physics::RaycastAll(origin, forward, m_MaxDistance, mask);
        break;
      case Type::Box:
        // m_Extens is a full size and the query takes half of it: a box 1 wide reaches 0.5 to each
        // side of the origin.
        hits = Physics::BoxCastAll(origin, m_BoxCastSettings.m_Extens * 0.5f, forward,
                                   Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), m_MaxDistance, mask);
        break;
      case Type::Sphere:
        hits = Physics::SphereCastAll(origin, m_SphereCastSettings.m_Radius, forward, m_MaxDistance, mask);
        break;
    }
    HitObjects.clear();
    for (const RaycastHit& hit : hits) HitObjects.push_back(Keep(hit));
  } else {
    RaycastHit hit;
    bool found = false;
    switch (m_Type) {
      case Type::Line:
        found = Physics::Raycast(origin, forward, hit, m_MaxDistance, mask);
        break;
      case Type::Box:
        found = Physics::BoxCast(origin, m_BoxCastSettings.m_Extens * 0.5f, forward, hit,
                                 Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), m_MaxDistance, mask);
        break;
      case Type::Sphere:
        found = Physics::SphereCast(origin, m_SphereCastSettings.m_Radius, forward, hit, m_MaxDistance, mask);
        break;
    }
    // A miss empties HitObj, so the hit of an earlier cast does not linger.
    HitObj = found ? std::optional<RawHit>(Keep(hit)) : std::nullopt;
  }
  UpdateHitList();
}

void Raycaster::UpdateHitList() {
  if (m_CastMultiple) {
    m_HitObjects.clear();
    for (const RawHit& hit : HitObjects) {
      Engine::Collider* collider = hit.m_Collider.Get();
      // A hit whose collider is gone is kept with an empty object, so entry i here still matches
      // entry i of HitObjects.
      m_HitObjects.push_back({Engine::Ref<Engine::SceneObject>(collider ? &collider->GetSceneObject() : nullptr),
                              hit.m_Point, hit.m_Distance});
    }
    // m_HitTags plays no part in a multiple cast: the first hit counts whatever its tag.
    m_HitObject = m_HitObjects.empty() ? std::nullopt : std::optional<HitObject>(m_HitObjects.front());
    return;
  }
  // Cleared first, so that each early return below means "nothing hit".
  m_HitObject.reset();
  if (!HitObj) return;
  Engine::Collider* collider = HitObj->m_Collider.Get();
  if (!collider) return;
  const Engine::SceneObject& object = collider->GetSceneObject();
  // An empty m_HitTags matches nothing, so a single cast then gives no m_HitObject although HitObj
  // holds the hit. The one hit is all that is tested: an untagged object in front hides a tagged
  // one behind it.
  if (std::find(m_HitTags.begin(), m_HitTags.end(), object.Tag()) == m_HitTags.end()) return;
  m_HitObject =
      HitObject{Engine::Ref<Engine::SceneObject>(&collider->GetSceneObject()), HitObj->m_Point, HitObj->m_Distance};
}

}  // namespace Orvane::Plugins::Raycaster
