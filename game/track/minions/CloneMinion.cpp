/*
 * Takes one thrown clone from its roll to its push. Roll starts IE_Roll, which hands over to
 * IE_JumpAndWalk, and that sets m_CanMove; from then on OnFrame calls CheckMovement until the
 * clone pushes a platform or leaves. The routines and CheckMovement only write m_AnimState, which
 * UpdateAnimator passes to the animator. SetTrackFrame has to come before Roll, since the roll,
 * the hop and the forward ray all work along those axes.
 */
#include "game/track/minions/CloneMinion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/minions/IPushable.h"

namespace Orvane::RunnerGenerator {

namespace {
constexpr const char* STATE_PARAMETER = "State";
const Engine::Vector3 UP(0.0f, 1.0f, 0.0f);

// Degrees between the rotations that two vectors make when read as Euler angles in degrees.
float EulerReadingAngle(const Engine::Vector3& a, const Engine::Vector3& b) {
  // The dot of two unit quaternions is the cosine of half the angle between them; its sign is
  // dropped because q and -q are the same rotation.
  const float dot = std::fabs(glm::dot(Engine::Math::Euler(a), Engine::Math::Euler(b)));
  // Angles below about 0.16 degrees count as none, where acos has little precision left.
  if (dot > 1.0f - 1e-6f) return 0.0f;
  return 2.0f * std::acos(std::min(dot, 1.0f)) * Engine::Math::RAD2DEG;
}
}  // namespace

void CloneMinion::Describe(Engine::Schema<CloneMinion>& s) {
  s.Field("m_Animator", &CloneMinion::m_Animator);
  s.Field("m_TargetLayer", &CloneMinion::m_TargetLayer);
  s.Field("m_Renderer", &CloneMinion::m_Renderer);
  s.Field("m_MinMaxHorizontalValue", &CloneMinion::m_MinMaxHorizontalValue);
  s.Field("m_WalkSpeed", &CloneMinion::m_WalkSpeed).Min(0);
  // Kept above zero because IE_Roll divides by it.
  s.Field("m_RollSpeed", &CloneMinion::m_RollSpeed).Min(0.01);
  s.Field("m_SightDistance", &CloneMinion::m_SightDistance).Min(0.01);
  s.Field("m_PushPower", &CloneMinion::m_PushPower).Min(0);
  s.Field("m_PushValue", &CloneMinion::m_PushValue).Min(0);
  s.Field("m_Collider", &CloneMinion::m_Collider);
  s.Method("GoPlatformToPush", &CloneMinion::GoPlatformToPush);
}

void CloneMinion::OnValidate(Engine::LoadIssues& issues) {
  if (m_MinMaxHorizontalValue.x > m_MinMaxHorizontalValue.y)
    issues.Error("m_MinMaxHorizontalValue", "the least sideways offset is above the most");
  if (m_TargetLayer.m_Mask == 0) issues.Warning("m_TargetLayer", "no layer: the clone never finds a platform");
}

void CloneMinion::OnCreate() {
  // Remembered once, before a push can move the clone under a platform; OnEnable and Detach both
  // return it here.
  if (Engine::SceneObject* parent = GetSceneObject().Parent()) m_Home = parent;
  // The tint has its room from the start: a minion colouring a copy in play allocates nothing.
  if (Engine::MeshRenderer* body = m_Renderer.Get()) body->SetColor("_BaseColor", body->BaseColor());
}

void CloneMinion::OnEnable() {
  ++m_Life;
  m_CanMove = false;
  m_GunPlatform.Reset();
  m_AnimState = Data::MinionAnimState::Idle;
  if (Engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(false);
  // A clone taken back in the middle of a push may still hang under the platform and would ride
  // along with it.
  if (GetSceneObject().Parent() != m_Home.Get()) GetSceneObject().SetParent(m_Home.Get());
}

void CloneMinion::SetTrackFrame(const Engine::Vector3& center, const Engine::Vector3& forward,
                                const Engine::Vector3& right) {
  // The axes must be of unit length and square to each other: SideOf and the roll read dot
  // products with them as plain distances.
  m_Center = center;
  m_Forward = forward;
  m_Right = right;
}

void CloneMinion::Detach() {
  // Off the platform it is nothing to line up behind: the clones still walking pass it by.
  if (Engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(false);
  if (GetSceneObject().Parent() != m_Home.Get()) GetSceneObject().SetParent(m_Home.Get());
}

void CloneMinion::Leave() { StartRoutine(IE_Leave()); }

Engine::Routine CloneMinion::IE_Leave() {
  co_await Engine::Wait::Seconds(STAY_SECONDS);
  // Read after the wait, so the shrinking starts from the scale the clone has at that moment.
  const Engine::Vector3 scale = GetTransform().LocalScale();
  for (float t = 0.0f; t < 1.0f; t += Engine::Time::DeltaTime() / LEAVE_SECONDS) {
    // Slow at first, then faster: halfway through, 1 - 0.25 leaves 75% of the scale.
    GetTransform().SetLocalScale(scale * (1.0f - t * t));
    co_await Engine::Wait::NextFrame();
  }
  // The thrower sets the scale of each copy it hands out again.
  GetSceneObject().SetActive(false);
}

void CloneMinion::SetTriggerAnim(std::string_view trigger) {
  if (Engine::Animator* animator = m_Animator.Get()) animator->SetTrigger(trigger);
}

void CloneMinion::UpdateAnimator() {
  Engine::Animator* animator = m_Animator.Get();
  if (!animator) return;
  const auto state = static_cast<int32_t>(m_AnimState);
  // The enum's number goes to the animator as it is, so the values of MinionAnimState must match
  // the animator's states. It is written only when it differs.
  if (animator->GetInteger(STATE_PARAMETER) != state) animator->SetInteger(STATE_PARAMETER, state);
}

void CloneMinion::OnFrame() {
  // Runs before the movement, so a state chosen by CheckMovement reaches the animator on the next
  // frame.
  UpdateAnimator();
  if (m_CanMove) CheckMovement();
}

// Signed distance from the track's middle, positive towards m_Right.
float CloneMinion::SideOf(const Engine::Vector3& position) const { return glm::dot(position - m_Center, m_Right); }

bool CloneMinion::LookAhead(float length, float& distance, Engine::Collider*& hit) const {
  Engine::RaycastHit ray;
  const Engine::Vector3 from = GetTransform().Position() + UP * RAY_HEIGHT;
  // On a miss `distance` and `hit` are left as the caller set them, so they may be read only after
  // a true result.
  if (!Engine::Physics::Raycast(from, m_Forward, ray, length, m_TargetLayer.m_Mask)) return false;
  distance = ray.m_Distance;
  hit = ray.m_Collider;
  return true;
}

void CloneMinion::MoveToPlatform(const Engine::Vector3& target) {
  const Engine::Vector3 position = GetTransform().Position();
  const Engine::Vector3 gap = target - position;
  const float length = glm::length(gap), step = Engine::Time::DeltaTime() * m_WalkSpeed;
  // A step that would reach or pass the target lands on it. Otherwise the clone covers step /
  // length of the gap: at speed 5 and a 0.02 s frame the step is 0.1, or 5% of a gap of 2.
  GetTransform().SetPosition(length <= step || length < 1e-6f ? target : position + gap * (step / length));
}

// One step of the walk, decided anew from the forward ray. The walk aims at WALK_GAP (1.5) before
// the thing hit, which is inside PUSH_DISTANCE (2), so it cannot settle just out of pushing range.
// From 10 away the target is 8.5 ahead, and the push takes over once 2 or less remains.
void CloneMinion::CheckMovement() {
  float distance = 0.0f;
  Engine::Collider* hit = nullptr;
  if (!LookAhead(m_SightDistance, distance, hit)) {
    // m_CanMove stays set, so the ray is tried again next frame.
    m_AnimState = Data::MinionAnimState::Idle;
    return;
  }
  // The ray may meet a clone already pushing; that clone is parented to the platform's object, so
  // the search through the parents reaches the same platform.
  IPushable* platform = hit->GetSceneObject().FindInParents<IPushable>();
  // A platform that has stopped is nothing to walk to: the clone leaves where it stands.
  if (distance > PUSH_DISTANCE && !(platform && platform->IsStopped())) {
    // Along the forward ray, so the clone keeps its height on the track.
    MoveToPlatform(GetTransform().Position() + m_Forward * (distance - WALK_GAP));
    m_AnimState = Data::MinionAnimState::Walk;
    return;
  }
  if (!platform || platform->IsStopped()) {
    // Nothing (more) to push: it waits where it stands, then leaves.
    m_AnimState = Data::MinionAnimState::Idle;
    // Cleared so that OnFrame does not come back here and start another leaving routine each
    // frame.
    m_CanMove = false;
    Leave();
    return;
  }
  m_AnimState = Data::MinionAnimState::Push;
  m_GunPlatform = &platform->Pushed();
  GetSceneObject().SetParent(&platform->Pushed().GetSceneObject());
  // Only now, as it makes the clone something the ray of those behind can meet.
  if (Engine::Collider* collider = m_Collider.Get()) collider->SetEnabled(true);
  // In IPushable's terms m_PushValue is the distance and m_PushPower the speed.
  platform->IncreasePushValue(this, m_PushValue, m_PushPower);
  m_CanMove = false;
}

void CloneMinion::Roll(const Engine::Vector3& hitDirection) { StartRoutine(IE_Roll(hitDirection)); }

// Takes the direction by value: the routine runs on over later frames, when the caller's vector is
// gone.
Engine::Routine CloneMinion::IE_Roll(Engine::Vector3 hitDirection) {
  m_AnimState = Data::MinionAnimState::Roll;
  // In the track's frame: x across, z along.
  const Engine::Vector3 local(glm::dot(hitDirection, m_Right), glm::dot(hitDirection, UP),
                              glm::dot(hitDirection, m_Forward));
  // The components are read as degrees, so for a direction of length 1 or less the spread is about
  // 2 degrees at most.
  const float spread = EulerReadingAngle(local, Engine::Vector3(0, 0, 1));
  const Engine::Vector3 v = Engine::Math::Euler(Engine::Vector3(0, Engine::Random::Range(0.0f, spread), 0)) * local;
  const float ahead = Engine::Random::Range(10.0f, 30.0f);
  const float aside = Engine::Random::Range(m_MinMaxHorizontalValue.x, m_MinMaxHorizontalValue.y);
  const Engine::Vector3 start = GetTransform().Position();
  // With v = (0, 0, 1), ahead = 20 and aside = -3, the roll ends 21 further along the track and 3
  // towards the left.
  const Engine::Vector3 end = start + m_Right * (v.x + aside) + UP * v.y + m_Forward * (v.z + ahead);
  // A roll speed of 2 gives 0.25 to 0.5 seconds.
  const float duration = Engine::Random::Range(0.5f, 1.0f) / std::max(m_RollSpeed, 0.01f);
  float elapsed = 0.0f;
  // Once past the side of the track, the clone rolls on along it, held at the side.
  float heldSide = 0.0f;
  bool held = false;
  while (elapsed < duration) {
    Engine::Vector3 position = start + (end - start) * std::clamp(elapsed / duration, 0.0f, 1.0f);
    elapsed += Engine::Time::DeltaTime();
    const float side = SideOf(position);
    // Once set, `held` stays set for the rest of the roll.
    if (!held && std::fabs(side) >= SIDE_LIMIT) held = true, heldSide = side > 0.0f ? SIDE_LIMIT : -SIDE_LIMIT;
    // Shifts only across the track: at side 4.6 the clone moves back by 0.6 and keeps its progress
    // forward.
    if (held) position += m_Right * (heldSide - side);
    GetTransform().SetPosition(position);
    float distance = 0.0f;
    Engine::Collider* hit = nullptr;
    // From 5 away, the hop of 1 to 2 still leaves 3 to 4 to walk.
    if (LookAhead(ROLL_STOP_DISTANCE, distance, hit)) break;
    co_await Engine::Wait::NextFrame();
  }
  StartRoutine(IE_JumpAndWalk());
}

Engine::Routine CloneMinion::IE_JumpAndWalk() {
  m_AnimState = Data::MinionAnimState::Idle;
  const Engine::Vector3 start = GetTransform().Position();
  const Engine::Vector3 end = start + m_Forward * Engine::Random::Range(1.0f, 2.0f);
  const Engine::Vector3 startAngles = GetTransform().EulerAngles();
  // Only the look turns round; the walk and the ray follow m_Forward, not the clone's facing.
  const Engine::Vector3 endAngles = startAngles + Engine::Vector3(0, 180, 0);
  for (float t = 0.0f; t <= 1.0f; t += Engine::Time::DeltaTime() / HOP_SECONDS) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    const float h = HOP_HEIGHT * std::sin(t * std::numbers::pi_v<float>);
    // The height is scaled by k as well, so the arc leans late: 5 at halfway and about 5.8 at its
    // top near t = 0.65, not the full HOP_HEIGHT.
    GetTransform().SetPosition(start + ((end + UP * h) - start) * k);
    GetTransform().SetEulerAngles(startAngles + (endAngles - startAngles) * k);
    co_await Engine::Wait::NextFrame();
  }
  // The loop may end short of t = 1 (at 0.97 the clone is still 0.9 up), so the landing is set
  // exactly.
  GetTransform().SetPosition(end);
  GetTransform().SetEulerAngles(endAngles);
  m_CanMove = true;
}

}  // namespace Orvane::RunnerGenerator
