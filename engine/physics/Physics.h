#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace Orvane::Engine {

class Collider;

// Whether a query reports trigger colliders.
enum class QueryTriggers : uint8_t { Collide = 0, Ignore = 1 };

// Queries against the PhysicsWorld of the current runtime, and that runtime's settings: gravity,
// sleeping and the layer collision matrix. Queries see the world as of the last sync; outside a
// contact dispatch they sync first, so objects moved or enabled this frame are found. Without a
// world, queries find nothing.
//
// The settings are the project's physics configuration (settings/Physics.json, read at start-up
// with the layer names), kept per runtime like the rest of its state (engine/core/Layers keeps
// the names per runtime too): a runtime starts from the defaults, and its world picks up a
// change at its next sync.
//
// Layer masks select layers as bits (1 << layer, see Layers::Mask); the default mask selects all.
class Physics {
 public:
  static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  // The nearest collider along the ray. `direction` need not be normalised.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = INFINITE_DISTANCE,
                      uint32_t layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // The first collider a sphere meets when swept along `direction`. Colliders it already overlaps at the start are
  // not reported.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                         QueryTriggers triggers = QueryTriggers::Collide);
  // As SphereCast, for a box of `halfExtents` turned by `orientation`.
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation = Quaternion(1, 0, 0, 0), float maxDistance = INFINITE_DISTANCE,
                      uint32_t layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Collide);
  // Every collider the swept sphere or box meets (each where it meets it first), nearest first;
  // the first of them is what SphereCast and BoxCast report.
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                                               QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                            const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                            float maxDistance = INFINITE_DISTANCE, uint32_t layerMask = ALL_LAYERS,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // Colliders touching or inside the sphere, each once.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                                              QueryTriggers triggers = QueryTriggers::Collide);
  // The same into `results` (cleared first), which keeps its room from call to call: a query
  // made every step allocates nothing once the list has grown. Returns the number found.
  static size_t OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                              uint32_t layerMask = ALL_LAYERS, QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quaternion(1, 0, 0, 0),
                                           uint32_t layerMask = ALL_LAYERS,
                                           QueryTriggers triggers = QueryTriggers::Collide);

  // Collision matrix: whether objects on layers `a` and `b` meet (symmetric; all pairs meet by default).
  static void SetLayerCollision(int a, int b, bool collide);
  static bool GetLayerCollision(int a, int b);
  // Layers that `layer` meets, as a mask.
  static uint32_t LayerCollisionMask(int layer);
  // Every pair meets again, gravity and sleeping are back to their defaults (the current
  // runtime's settings).
  static void ResetSettings();

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  // Whether settled bodies fall asleep (on by default).
  static bool SleepingEnabled();
  static void SetSleepingEnabled(bool enabled);

  // Reads layer names and the settings above from a JSON file (assets/settings/Physics.json):
  //   {"layers": {"8": "Player", "9": "Bullet"},
  //    "ignore": [["Bullet", "Bullet"], ["Player", "Bullet"]],
  //    "gravity": [0, -9.81, 0],
  //    "sleeping": true}
  // Every key is optional. "layers" names layers by index (0..31); "ignore" lists pairs of layer
  // names (or indices) that do not meet, all other pairs meet. Problems are logged with the file
  // and key; whatever was read correctly is applied, the rest keeps its current value. False
  // when anything was wrong.
  static bool LoadSettings(const std::filesystem::path& file = DefaultSettingsFile());
  // settings/Physics.json in the resource folder.
  static std::filesystem::path DefaultSettingsFile();
  static bool LoadSettingsText(std::string_view text, std::string_view fileName = "physics settings");

  // Bumped whenever the collision matrix changes, so worlds refresh their filters.
  static uint32_t MatrixVersion();
};

}  // namespace Orvane::Engine
