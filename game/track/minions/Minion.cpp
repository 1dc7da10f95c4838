/*
 * Throws clones each time the minion is hit and raises its level as the hits add up. Damage calls
 * Clone, then IncreaseValue, which either fills the trigger count or calls Evolve; OnFrame drains
 * that count again and eases the indicator after it. m_CurrentLevel picks the record that Refresh
 * copies into m_CurrentMinionData, while m_ColorIndex picks a colour from the same list on its
 * own. The clone upgrade is added to the counts in the list, so a change there shows only after
 * the next Refresh. OnCreate must have saved the base counts before OnStart first adds the
 * upgrade.
 */
#include "game/track/minions/Minion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/CoreSlider.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayableLimits.h"
#include "game/physics/Pooler.h"
#include "game/runner/TrackPlacement.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/minions/CloneMinion.h"

namespace Orvane::RunnerGenerator {

namespace {
constexpr const char* STATE_PARAMETER = "State";
constexpr const char* CLONE_UPGRADE = "CloneNo";
// A clone runs its roll (then its hop) and the platform one push for it; the rest of a level
// (pop-ups, feedbacks, gates, the hits of a squad that shoots every minion it passes) runs a few
// hundred more beside them: some 180 in the busiest platform sections of the campaign.
constexpr size_t ROUTINES_PER_CLONE = 2;
constexpr size_t ROUTINES_BESIDE_CLONES = 512;
// Clones made in one frame when the level has no pool for them.
constexpr int32_t MAX_CLONES_MADE_PER_FRAME = 64;

using UpgradeCallback = Core::Callback<const std::string&, const IncrementalIdle::IncrementalValue&>;

// A whole number as text, without allocating past the short-string room.
std::string Decimal(int64_t value) {
  // The longest int64_t takes 20 characters with its sign. to_chars writes no terminator, so the
  // returned end marks the length.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}
}  // namespace

void Minion::MinionData::Describe(Engine::Schema<MinionData>& s) {
  s.Field("m_Color", &MinionData::m_Color);
  s.Field("m_Scale", &MinionData::m_Scale).Range(0, Engine::Math::MAX_SCALE);
  s.Field("m_TriggerValue", &MinionData::m_TriggerValue).Min(1);
  // Bounds the count in the data only; SetCloneCounts adds the upgrade on top.
  s.Field("m_CloneCount", &MinionData::m_CloneCount).Range(0, 1000);
  s.Field("m_PushPower", &MinionData::m_PushPower).Min(0);
  s.Field("m_PushValue", &MinionData::m_PushValue).Min(0);
}

void Minion::Describe(Engine::Schema<Minion>& s) {
  s.Inherit<Obstacle>();
  s.Field("m_MinionDataList", &Minion::m_MinionDataList).MaxCount(64);
  s.Field("m_CurrentLevel", &Minion::m_CurrentLevel).Min(1);
  s.Field("m_Animator", &Minion::m_Animator);
  s.Field("m_CloneMinion", &Minion::m_CloneMinion);
  s.Field("m_Renderer", &Minion::m_Renderer);
  s.Field("m_BulgeRenderers", &Minion::m_BulgeRenderers);
  s.Field("m_FloatingText", &Minion::m_FloatingText);
  s.Field("m_TextSpawnPoint", &Minion::m_TextSpawnPoint);
  s.Field("m_DamageFeedback", &Minion::m_DamageFeedback);
  s.Field("m_IndicatorSlider", &Minion::m_IndicatorSlider);
  s.Field("m_CurrentCloneText", &Minion::m_CurrentCloneText);
  s.Field("m_NextCloneText", &Minion::m_NextCloneText);
  s.Field("m_ValueDecreaseMultiplier", &Minion::m_ValueDecreaseMultiplier).Min(0);
  s.Field("m_FloatingTextCount", &Minion::m_FloatingTextCount).Range(0, 64);
  s.Method("Evolve", &Minion::Evolve);
}

void Minion::OnValidate(Engine::LoadIssues& issues) {
  if (m_MinionDataList.empty()) issues.Error("m_MinionDataList", "a minion needs at least one level");
  if (!m_CloneMinion) issues.Error("m_CloneMinion", "names no clone minion template to throw");
}

void Minion::OnCreate() {
  // Has to come before the first SetCloneCounts, or the upgrade would become part of the base and
  // be added twice.
  SetBaseCloneCounts();
  // The bulge's weight has its room from the start: a hit in play allocates nothing.
  if (Engine::MeshRenderer* body = m_Renderer.Get()) body->SetBlendShapeWeight(0, body->GetBlendShapeWeight(0));
  for (const auto& ref : m_BulgeRenderers)
    if (Engine::MeshRenderer* surface = ref.Get()) surface->SetBlendShapeWeight(0, surface->GetBlendShapeWeight(0));
}

void Minion::OnEnable() {
  Obstacle::OnEnable();
  // The manager is kept, so that OnDisable takes the callback off the same one it was added to.
  m_Upgrades = IncrementalIdle::IncrementalManager::Instance();
  if (IncrementalIdle::IncrementalManager* upgrades = m_Upgrades.Get())
    upgrades->onPropertyUpgraded.Add(UpgradeCallback::Bind(this, &Minion::OnPropertyUpgraded));
}

void Minion::OnDisable() {
  Obstacle::OnDisable();
  if (IncrementalIdle::IncrementalManager* upgrades = m_Upgrades.Get())
    upgrades->onPropertyUpgraded.Remove(UpgradeCallback::Bind(this, &Minion::OnPropertyUpgraded));
  m_Upgrades.Reset();
}

void Minion::OnStart() {
  const int32_t levels = static_cast<int32_t>(m_MinionDataList.size());
  // Levels count from 1, list indices from 0.
  m_ColorIndex = std::max(m_CurrentLevel - 1, 0);
  // One colour step per whole clone of the upgrade, round the list of colours.
  const int64_t advances = static_cast<int64_t>(std::floor(std::max(CloneNoValue(), 0.0f)));
  // With 5 records, level 3 and an upgrade of 4, the index is (2 + 4) % 5 = 1. An empty list is
  // skipped, as the remainder by zero is undefined.
  if (levels > 0) m_ColorIndex = static_cast<int32_t>((m_ColorIndex + advances) % levels);
  // Before Setup, whose Refresh copies the record with its count.
  SetCloneCounts();
  Setup();
  m_Texts.Fill(m_FloatingText, static_cast<size_t>(std::max(m_FloatingTextCount, 0)));
  // The pool that copies this minion's clone template, if the level has one.
  std::vector<Managers::Pooler*> poolers;
  for (const auto& root : GetSceneObject().GetScene().Roots()) root->FindAllInChildren<Managers::Pooler>(poolers, true);
  for (Managers::Pooler* pooler : poolers)
    for (size_t i = 0; i < pooler->m_Pools.size() && m_ClonePoolIndex < 0; ++i)
      if (pooler->m_Pools[i].m_ObjectToPool.m_Template == m_CloneMinion.m_Template) {
        // The first match wins: once the index is no longer negative, the loops pass over the
        // remaining pools.
        m_ClonePool = pooler;
        m_ClonePoolIndex = static_cast<int32_t>(i);
      }
  // Every clone of the pool may be rolling (or hopping) and pushing at once: room for those
  // routines now, so a volley of hits allocates nothing.
  if (Managers::Pooler* pool = m_ClonePool.Get())
    if (Engine::Runtime* runtime = GetSceneObject().GetScene().GetRuntime()) {
      Engine::RoutineScheduler& routines = runtime->Routines();
      const size_t clones = static_cast<size_t>(pool->m_Pools[static_cast<size_t>(m_ClonePoolIndex)].m_PoolSize);
      // Added to what already runs: a pool of 100 asks for room for 2 * 100 + 512 = 712 more.
      routines.Reserve(routines.RunningCount() + ROUTINES_PER_CLONE * clones + ROUTINES_BESIDE_CLONES);
    }
}

int32_t Minion::ClonePoolSize() const {
  // Without a pool, clones are made in play: as many at once as a pool of a level holds at most.
  const Managers::Pooler* pool = m_ClonePool.Get();
  if (!pool || m_ClonePoolIndex < 0) return MAX_CLONES_MADE_PER_FRAME;
  // At least 1, so a pool listed with size 0 still leaves room for one clone.
  return std::max(pool->m_Pools[static_cast<size_t>(m_ClonePoolIndex)].m_PoolSize, 1);
}

// The clone upgrade's current value, held between 0 and MAX_CLONE_UPGRADE. A missing manager,
// property or value reads as 0, which leaves the counts at their base.
float Minion::CloneNoValue() {
  IncrementalIdle::IncrementalManager* upgrades = m_Upgrades.Get();
  // Covers a call made while no manager is held, such as when none existed yet at OnEnable.
  if (!upgrades) upgrades = IncrementalIdle::IncrementalManager::Instance();
  const IncrementalIdle::IncrementalProperty* property = upgrades ? upgrades->GetProperty(CLONE_UPGRADE) : nullptr;
  const IncrementalIdle::IncrementalValue* value = property ? property->GetCurrentValue() : nullptr;
  return std::clamp(value ? value->m_Value : 0.0f, 0.0f, Data::PlayableLimits::MAX_CLONE_UPGRADE);
}

// Clamps the index instead of failing: with 3 records, -1 gives the first and 5 the last. Null
// comes back only for an empty list. The pointer leads into m_MinionDataList, so it must not
// outlive a change to the list's size.
const Minion::MinionData* Minion::Record(int32_t index) const {
  if (m_MinionDataList.empty()) return nullptr;
  return &m_MinionDataList[static_cast<size_t>(std::clamp<int32_t>(index, 0, m_MinionDataList.size() - 1))];
}

void Minion::AdvanceColor() {
  // Colours go round the list, unlike the level, which stops at the last record.
  if (!m_MinionDataList.empty()) m_ColorIndex = (m_ColorIndex + 1) % static_cast<int32_t>(m_MinionDataList.size());
}

void Minion::SetBaseCloneCounts() {
  for (MinionData& data : m_MinionDataList) data.m_BaseCloneCount = data.m_CloneCount;
}

void Minion::SetCloneCounts() {
  const int32_t extra = static_cast<int32_t>(std::floor(CloneNoValue()));
  // Worked out from the base each time, so repeated calls do not pile up: base 3 with an upgrade
  // of 2.7 gives 5 however often it runs.
  for (MinionData& data : m_MinionDataList) data.m_CloneCount = extra + data.m_BaseCloneCount;
}

void Minion::Setup() {
  m_AnimState = Data::MinionAnimState::Idle;
  if (Engine::Animator* animator = m_Animator.Get()) animator->SetInteger(STATE_PARAMETER, 0);
  Refresh();
}

// Brings the look and the working copy in line with the current level, colour index and counts.
// Whatever changes one of these has to call it afterwards, as hits read m_CurrentMinionData and
// not the list.
void Minion::Refresh() {
  if (const MinionData* record = Record(m_CurrentLevel - 1)) m_CurrentMinionData = *record;
  const int32_t count = m_CurrentMinionData.m_CloneCount;
  if (auto* text = dynamic_cast<Engine::TextTarget*>(m_CurrentCloneText.Get())) text->SetText(Decimal(count));
  // What one more whole clone of the upgrade would give, not the count of the next level.
  if (auto* text = dynamic_cast<Engine::TextTarget*>(m_NextCloneText.Get())) text->SetText(Decimal(count + 1));
  // The colour index moves apart from the level, so this may be another record than the one copied
  // above.
  if (const MinionData* colour = Record(m_ColorIndex))
    if (Engine::MeshRenderer* body = m_Renderer.Get()) body->SetColor("_BaseColor", colour->m_Color);
  GetTransform().SetLocalScale(m_CurrentMinionData.m_Scale);
}

void Minion::OnPropertyUpgraded(const std::string&, const IncrementalIdle::IncrementalValue&) {
  const float value = CloneNoValue();
  // Only whole values move the colour: at 2.5 the floor still adds 2 clones, at 3.0 it adds a
  // third.
  if (value > 0.0f && value == std::floor(value)) AdvanceColor();
  SetCloneCounts();
  Setup();
}

// Goes straight to Interactable, past any handling of its own that Obstacle has; Damage does the
// same.
void Minion::OnInteraction(Engine::Collider& collider) { Interactable::OnInteraction(collider); }

void Minion::Hint(TrackHint& out) const {
  out = TrackHint{};
  out.m_Roles = TrackHint::Target;
  out.m_Offer = TrackHint::Offer::Clones;
  out.m_Value = static_cast<float>(m_ClonesThrown);
  // Zero once the minion has left State::None.
  out.m_ValuePerHit = m_State == State::None ? static_cast<float>(m_CurrentMinionData.m_CloneCount) : 0.0f;
  out.m_HalfWidth = ColliderHalfWidth(0.8f);
}

void Minion::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  Interactable::Damage(bullet, hitPoint);
  // Checked after the base has handled the hit, so a state set there already counts for this one.
  if (m_State == State::Interacted || m_State == State::Broken) return;
  // Before IncreaseValue: the hit that raises the level still throws clones with the old level's
  // count, scale and colour.
  Clone(hitPoint);
  IncreaseValue();
  // One bulge at a time, or two routines would set the same weights against each other.
  if (m_HitRoutine.IsRunning()) StopRoutine(m_HitRoutine);
  m_HitRoutine = StartRoutine(IE_Damage());
  if (Engine::FeedbackPlayer* feedback = m_DamageFeedback.Get()) feedback->PlayFeedbacks();
}

void Minion::IncreaseValue() {
  // The hit that would reach the trigger evolves at once. With a trigger of 3, quick hits count 1,
  // 2 and then evolve; if the drain has brought 2 down to 1.6, the third hit only gives 2.6 and
  // one more is needed.
  if (m_FixedValue + 1.0f >= static_cast<float>(m_CurrentMinionData.m_TriggerValue))
    Evolve();
  else
    m_FixedValue += 1.0f;
}

void Minion::DecreaseValue() {
  // Loses m_ValueDecreaseMultiplier per second, whatever the frame rate, and stops at zero.
  m_FixedValue = std::clamp(m_FixedValue - Engine::Time::DeltaTime() * m_ValueDecreaseMultiplier, 0.0f,
                            static_cast<float>(m_CurrentMinionData.m_TriggerValue));
}

void Minion::Evolve() {
  const int32_t levels = std::max(static_cast<int32_t>(m_MinionDataList.size()), 1);
  // At the top the level stays, but the colour still moves on and the count starts over.
  m_CurrentLevel = std::clamp(m_CurrentLevel + 1, 1, levels);
  AdvanceColor();
  // The eased value is cleared too, so the indicator drops to empty at once instead of sliding
  // back.
  m_FixedValue = m_LerpValue = 0.0f;
  Refresh();
}

void Minion::UpdateIndicator() {
  // At least 1, as it is the divisor: an eased value of 1.5 with a trigger of 3 sets the slider to
  // 0.5.
  const float length = static_cast<float>(std::max(m_CurrentMinionData.m_TriggerValue, 1));
  if (CoreSlider* slider = m_IndicatorSlider.Get()) slider->SetValue(m_LerpValue / length);
}

void Minion::UpdateAnimator() {
  Engine::Animator* animator = m_Animator.Get();
  if (!animator) return;
  const auto state = static_cast<int32_t>(m_AnimState);
  if (animator->GetInteger(STATE_PARAMETER) != state) animator->SetInteger(STATE_PARAMETER, state);
}

void Minion::OnFrame() {
  // Closes 15 * delta of the gap each frame, 30% at 0.02 s. The clamp makes frames longer than
  // 1/15 s land on the value instead of shooting past it.
  m_LerpValue += (m_FixedValue - m_LerpValue) * std::clamp(Engine::Time::DeltaTime() * 15.0f, 0.0f, 1.0f);
  if (m_State == State::None) DecreaseValue();
  UpdateIndicator();
  UpdateAnimator();
}

// Takes a clone from the pool if it gives one, else makes a new one. The result is null when
// nothing could be made or the object has no CloneMinion, and Clone then ends its throw.
CloneMinion* Minion::TakeClone() {
  if (Managers::Pooler* pool = m_ClonePool.Get())
    if (Engine::SceneObject* object = pool->GetPooledObject(m_ClonePoolIndex)) return object->Get<CloneMinion>();
  // Warns once per minion, not at each clone.
  if (!m_WarnedNoPool) {
    m_WarnedNoPool = true;
    Engine::Log::Warning(GetSceneObject().Path() + ": Minion: no pooler of the scene holds \"" + m_CloneMinion.Name() +
                         "\"; clone minions are made in play");
  }
  Engine::SceneObject* made = Engine::Instantiate(m_CloneMinion);
  return made ? made->Get<CloneMinion>() : nullptr;
}

void Minion::Clone(const Engine::Vector3& hitPoint) {
  StartRoutine(IE_Text());
  // The track's frame where the minion stands (the world's off a track).
  const TrackPlacement* placement = GetSceneObject().Get<TrackPlacement>();
  const bool onTrack = placement && placement->Track();
  const Engine::Vector3 position = GetTransform().Position();
  const Engine::Vector3 forward = onTrack ? GetTransform().Forward() : Engine::Vector3(0, 0, 1);
  const Engine::Vector3 right = onTrack ? GetTransform().Right() : Engine::Vector3(1, 0, 0);
  // Steps back across the track by the minion's own offset: standing 1.5 to the right, its clones
  // start with a side of 1.5 and meet SIDE_LIMIT at the track's true edge distance.
  const Engine::Vector3 center = onTrack ? position - right * placement->m_Offset : Engine::Vector3(0.0f);
  // The full length including height, while the direction below drops the height: a gap of (3, 4,
  // 0) gives (0.6, 0, 0). A hit exactly at the minion's position gives a zero direction instead of
  // a division by zero, and the roll still goes ahead by its random part.
  const float length = glm::length(position - hitPoint);
  const Engine::Vector3 direction =
      length > 0.0f ? Engine::Vector3((position.x - hitPoint.x) / length, 0.0f, (position.z - hitPoint.z) / length)
                    : Engine::Vector3(0.0f);
  const MinionData* colour = Record(m_ColorIndex);
  const Engine::Quaternion facing = Engine::Math::LookRotation(forward);
  // The pool hands out its oldest clone each time: past its size in one frame a throw would only
  // take back clones thrown a moment before, however many the data asks for.
  const int64_t frame = Engine::Time::FrameCount();
  if (frame != m_CloneFrame) m_CloneFrame = frame, m_ClonesThisFrame = 0;
  const int32_t room = std::max(ClonePoolSize() - m_ClonesThisFrame, 0);
  // Hits in one frame share the room: with a pool of 50 and 20 clones a hit, they throw 20, 20, 10
  // and then none.
  const int32_t count = std::min(m_CurrentMinionData.m_CloneCount, room);
  m_ClonesThisFrame += count;
  for (int32_t i = 0; i < count; ++i) {
    CloneMinion* clone = TakeClone();
    if (!clone) break;
    clone->GetTransform().SetPositionAndRotation(position, facing);
    clone->GetTransform().SetLocalScale(m_CurrentMinionData.m_Scale);
    if (Engine::MeshRenderer* body = clone->m_Renderer.Get(); body && colour)
      body->SetColor("_BaseColor", colour->m_Color);
    clone->m_PushPower = m_CurrentMinionData.m_PushPower;
    clone->m_PushValue = m_CurrentMinionData.m_PushValue;
    // The position and this frame must be set before Roll, whose routine starts from them.
    clone->SetTrackFrame(center, forward, right);
    clone->Roll(direction);
    ++m_ClonesThrown;
  }
}

Engine::Routine Minion::IE_Text() {
  char text[24];
  const int32_t count = m_CurrentMinionData.m_CloneCount;
  // Only counts above zero get a plus sign.
  std::snprintf(text, sizeof text, count > 0 ? "+%d" : "%d", count);
  const Engine::SceneObject* point = m_TextSpawnPoint.Get();
  const Engine::Vector3 at = point ? point->GetTransform().Position() : GetTransform().Position();
  const int slot = m_Texts.Show(at, text, TEXT_SCALE);
  // No text to show in, so there is nothing to animate or hide.
  if (slot < 0) co_return;
  // Tells this showing from a later one in the same slot.
  const uint32_t serial = m_Texts.Serial(slot);
  const Engine::Vector3 right = GetTransform().Right();
  // The text shivers sideways with a growing swing, then stays. A later hit that takes its copy
  // again ends this showing: a strong squad hits a minion hundreds of times a second, and each
  // showing left waiting would hold a routine for seconds.
  for (float elapsed = 0.0f; elapsed < TEXT_SHIVER_SECONDS; elapsed += Engine::Time::DeltaTime()) {
    const float t = std::clamp(elapsed / TEXT_SHIVER_SECONDS, 0.0f, 1.0f);
    // The swing widens with t: up to 1 either way at halfway, up to 2 at the end. Each frame
    // starts from `at`, so the shifts do not add up.
    m_Texts.Move(slot, serial, at + right * (Engine::Random::Range(-2.0f, 2.0f) * t));
    co_await Engine::Wait::NextFrame();
    // Looked at after each wait, since another hit may have taken the slot in the meantime.
    if (m_Texts.Serial(slot) != serial) co_return;
  }
  for (float elapsed = 0.0f; elapsed < TEXT_SECONDS; elapsed += Engine::Time::DeltaTime()) {
    co_await Engine::Wait::NextFrame();
    if (m_Texts.Serial(slot) != serial) co_return;
  }
  m_Texts.Hide(slot, serial);
}

// Sets blend shape 0 on the body and on the extra surfaces alike, so they swell together.
void Minion::SetBulge(float weight) {
  if (Engine::MeshRenderer* body = m_Renderer.Get()) body->SetBlendShapeWeight(0, weight);
  for (const auto& ref : m_BulgeRenderers)
    if (Engine::MeshRenderer* surface = ref.Get()) surface->SetBlendShapeWeight(0, weight);
}

Engine::Routine Minion::IE_Damage() {
  Engine::MeshRenderer* body = m_Renderer.Get();
  if (!body) co_return;
  m_AnimState = Data::MinionAnimState::Clone;
  // Damage may have stopped an earlier bulge halfway; starting from the weight it left avoids a
  // jump.
  const float from = body->GetBlendShapeWeight(0);
  // Up to the full bulge, then back to none, each taking BULGE_SECONDS.
  const std::pair<float, float> halves[] = {{from, BULGE_WEIGHT}, {BULGE_WEIGHT, 0.0f}};
  for (const auto& [start, target] : halves) {
    for (float elapsed = 0.0f; elapsed < BULGE_SECONDS; elapsed += Engine::Time::DeltaTime()) {
      SetBulge(start + (target - start) * std::clamp(elapsed / BULGE_SECONDS, 0.0f, 1.0f));
      co_await Engine::Wait::NextFrame();
    }
    // The loop ends before it has set the full weight, so the exact target is set here.
    SetBulge(target);
  }
  // Reached only if no further hit restarts the routine, so under quick fire the state stays at
  // Clone.
  m_AnimState = Data::MinionAnimState::Idle;
}

}  // namespace Orvane::RunnerGenerator
