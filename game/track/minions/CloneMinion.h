#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/MinionAnimState.h"

namespace Orvane::Engine {
class Animator;
class Collider;
class MeshRenderer;
}  // namespace Orvane::Engine

namespace Orvane::RunnerGenerator {

// A small copy thrown out by a shot minion: it rolls forward as a ball (a random way ahead and
// to the side, held within the track), hops and turns about, walks to the gun platform ahead
// and pushes it. A pushing clone rides on the platform, and its collider (on the platform's
// layer) lets the clones behind it line up and push too.
//
// Its frame is the track's where it was thrown: forward along the track, sideways across it
// from the track's middle (the world's axes and origin by default). Pooled copies start over
// when handed out again.
class CloneMinion : public Engine::Component {
 public:
  static constexpr float SIDE_LIMIT = 4.0f;
  // A platform this close ends the roll; closer than this the walk turns into a push.
  static constexpr float ROLL_STOP_DISTANCE = 5.0f;
  static constexpr float PUSH_DISTANCE = 2.0f;
  // Where a walk stops before what it walks to.
  static constexpr float WALK_GAP = 1.5f;
  // The forward ray leaves from this high above the clone's feet.
  static constexpr float RAY_HEIGHT = 0.4f;
  static constexpr float HOP_SECONDS = 0.5f;
  static constexpr float HOP_HEIGHT = 10.0f;
  // A clone done with the platform (fainted after its push, or with nothing left to push) lies
  // there this long, then shrinks away in LEAVE_SECONDS and goes back to its pool: the section
  // keeps only the clones still at work in view.
  static constexpr float STAY_SECONDS = 0.8f;
  static constexpr float LEAVE_SECONDS = 0.3f;

  Engine::Ref<Engine::Animator> m_Animator;
  // Layers of the gun platform (and of the clones pushing it), for the forward ray.
  Engine::LayerMask m_TargetLayer;
  // Tinted by the minion that threw it.
  Engine::Ref<Engine::MeshRenderer> m_Renderer;
  // Range of the random sideways offset of the roll.
  Engine::Vector2 m_MinMaxHorizontalValue{-4.0f, 4.0f};
  float m_WalkSpeed = 5.0f;
  // Divides the roll's duration.
  float m_RollSpeed = 1.0f;
  // How far ahead a walking clone sees the platform (or the clones lined up behind it); with
  // nothing that near it waits. A platform section keeps its minions within a few tens of metres
  // behind the platform, which moves on by its row of slots at most; a ray is cheaper the
  // shorter it is, as it visits every box of the world it passes through.
  float m_SightDistance = 100.0f;
  // Set by the minion that threw it.
  float m_PushPower = 0.1f;
  float m_PushValue = 2.0f;
  Data::MinionAnimState m_AnimState = Data::MinionAnimState::Idle;
  // The platform (an IPushable) it pushes, while it does.
  Engine::Ref<Engine::Component> m_GunPlatform;
  // Walking to the platform is allowed.
  bool m_CanMove = false;
  // Switched on while it pushes.
  Engine::Ref<Engine::Collider> m_Collider;

  // Where it waits in its pool (its first parent).
  void OnCreate() override;
  // A fresh start: idle, not moving, on no platform, collider off, back where it waits.
  void OnEnable() override;
  // The animator's state, and the walk while allowed.
  void OnFrame() override;
  void OnValidate(Engine::LoadIssues& issues) override;

  // The roll away from a hit coming along `hitDirection` (world space), then the hop.
  void Roll(const Engine::Vector3& hitDirection);
  void GoPlatformToPush() { m_CanMove = true; }
  void SetAnimState(Data::MinionAnimState state) { m_AnimState = state; }
  // Fires the animator's trigger of that name.
  void SetTriggerAnim(std::string_view trigger);
  // The track's middle, forward and sideways axes where it was thrown.
  void SetTrackFrame(const Engine::Vector3& center, const Engine::Vector3& forward, const Engine::Vector3& right);
  // Off its platform, back where it waits, keeping its place in the world; its collider off.
  void Detach();
  // After STAY_SECONDS it shrinks away and is switched off (back in its pool).
  void Leave();
  // Counts hand-outs, so a push of its last life leaves the next alone.
  uint32_t Life() const { return m_Life; }
  const Engine::Vector3& Forward() const { return m_Forward; }

  static void Describe(Engine::Schema<CloneMinion>& s);

 private:
  void UpdateAnimator();
  void CheckMovement();
  void MoveToPlatform(const Engine::Vector3& target);
  // The forward ray on m_TargetLayer, `length` long: the distance to what it meets (false for
  // nothing).
  bool LookAhead(float length, float& distance, Engine::Collider*& hit) const;
  float SideOf(const Engine::Vector3& position) const;
  Engine::Routine IE_Roll(Engine::Vector3 hitDirection);
  Engine::Routine IE_JumpAndWalk();
  Engine::Routine IE_Leave();

  Engine::Ref<Engine::SceneObject> m_Home;
  Engine::Vector3 m_Center{0.0f};
  Engine::Vector3 m_Forward{0.0f, 0.0f, 1.0f};
  Engine::Vector3 m_Right{1.0f, 0.0f, 0.0f};
  uint32_t m_Life = 0;
};

}  // namespace Orvane::RunnerGenerator
