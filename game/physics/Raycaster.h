#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class Collider;
struct RaycastHit;
}  // namespace Orvane::Engine

namespace Orvane::Plugins::Raycaster {

struct SphereCastSettings {
  float m_Radius = 0.5f;
  static void Describe(Engine::Schema<SphereCastSettings>& s);
};

struct BoxCastSettings {
  // Full size of the box.
  Engine::Vector3 m_Extens{1.0f};
  // Kept for the data; the cast uses no rotation (the box stays aligned with the world's axes).
  Engine::Quaternion m_Orientation{1.0f, 0.0f, 0.0f, 0.0f};
  static void Describe(Engine::Schema<BoxCastSettings>& s);
};

// Casts a ray, a box or a sphere forward from its own object on a schedule and keeps what it hit
// for other components to read: every hit of the last cast (m_CastMultiple) or the first one, if
// its object carries one of m_HitTags. The queries are the engine's (Physics::Raycast,
// SphereCast, BoxCast and their -All forms), against m_HitLayers, triggers included.
class Raycaster : public Engine::Component {
 public:
  enum class UpdateMethod : int32_t { EveryFrame = 0, EveryPhysicsStep = 1, AfterFrame = 2, Manual = 3 };
  enum class Type : int32_t { Line = 0, Box = 1, Sphere = 2 };

  struct HitObject {
    // The object of the collider hit.
    Engine::Ref<Engine::SceneObject> m_Transform;
    Engine::Vector3 m_Point{0.0f};
    float m_Distance = 0.0f;
  };
  // One hit of the engine's query, kept past the call that made it: the collider by reference.
  struct RawHit {
    Engine::Ref<Engine::Collider> m_Collider;
    Engine::Vector3 m_Point{0.0f};
    Engine::Vector3 m_Normal{0.0f};
    float m_Distance = 0.0f;
  };

  UpdateMethod m_UpdateMethod = UpdateMethod::EveryFrame;
  // Seconds between casts with Manual.
  float m_UpdateTimeStep = 0.0f;
  Engine::LayerMask m_HitLayers{0xFFFFFFFFu};
  // The tags a single cast's hit must carry to count.
  std::vector<std::string> m_HitTags;
  float m_MaxDistance = 0.0f;
  Type m_Type = Type::Line;
  bool m_CastMultiple = true;
  SphereCastSettings m_SphereCastSettings;
  BoxCastSettings m_BoxCastSettings;

  // Every hit of the last multiple cast, nearest first.
  std::vector<HitObject> m_HitObjects;
  // The result for a single reader: the first of m_HitObjects, or the single cast's tagged hit.
  std::optional<HitObject> m_HitObject;
  // The engine's hits of the last multiple cast, and of the last single cast.
  std::vector<RawHit> HitObjects;
  std::optional<RawHit> HitObj;
  // Seconds since the last Manual cast.
  float ManualUpdateTime = 0.0f;

  static void Describe(Engine::Schema<Raycaster>& s);
  void OnFrame() override;
  void OnFixedStep() override;
  void OnAfterFrame() override;

  // Casts now and updates the hit lists, whatever the schedule.
  void Cast();

 private:
  void UpdateHitList();
  static RawHit Keep(const Engine::RaycastHit& hit);
};

}  // namespace Orvane::Plugins::Raycaster
