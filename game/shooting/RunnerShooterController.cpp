/*
 * Holds the squad's shot statistics and decides which weapon fires with them. Upgrades write into
 * m_ShootData; each frame its damage selects the evolution stage and its range places the range
 * wall, and Shoot hands it to the current weapon. A weapon is replaced either by reaching a stage
 * or by flying in through ChangeWeapon. Both run as the one routine in m_ChangeRoutine, and
 * m_AllowShoot holds fire while the new weapon settles.
 */
#include "game/shooting/RunnerShooterController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/input/Keyboard.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/IncrementalManager.h"
#include "game/data/PlayableLimits.h"
#include "game/flow/GameManager.h"
#include "game/shooting/BaseShooter.h"

namespace Orvane::Game {

namespace {
using Limits = Data::PlayableLimits;
constexpr float CHANGE_SECONDS = 0.4f;
constexpr float FLY_SECONDS = 0.5f;
constexpr float FLY_HEIGHT = 10.0f;
constexpr float DEBUG_FIRE_RATE_STEP = 0.25f;

using GameState = Managers::GameManager::State;

// Without a game manager the state reads as Initializing, so Shoot refuses to fire and weapon
// swaps play no feedback.
GameState CurrentGameState() {
  const Managers::GameManager* game = Managers::GameManager::Instance();
  return game ? game->m_State : GameState::Initializing;
}

void Play(const Engine::Ref<Engine::FeedbackPlayer>& feedbacks) {
  if (Engine::FeedbackPlayer* player = feedbacks.Get()) player->PlayFeedbacks();
}
}  // namespace

// --- Shot data ---

void RunnerShooterController::ShootData::Describe(Engine::Schema<ShootData>& s) {
  s.Field("m_Damage", &ShootData::m_Damage);
  s.Field("m_FireRate", &ShootData::m_FireRate);
  s.Field("m_Range", &ShootData::m_Range);
  s.Field("m_Spread", &ShootData::m_Spread);
}

namespace {
// At most `high`; a value that is no number keeps `current`.
float AtMost(float value, float high, float current) { return std::isnan(value) ? current : std::min(value, high); }
}  // namespace

// The setters take absolute values and cap only the top; the Decrease methods below hold both ends
// of the range.
void RunnerShooterController::ShootData::SetDamage(float v) { m_Damage = AtMost(v, Limits::MAX_SHOT_STAT, m_Damage); }
void RunnerShooterController::ShootData::SetFireRate(float v) {
  m_FireRate = AtMost(v, Limits::MAX_FIRE_RATE, m_FireRate);
}
void RunnerShooterController::ShootData::SetRange(float v) { m_Range = AtMost(v, Limits::MAX_SHOT_STAT, m_Range); }
void RunnerShooterController::ShootData::DecreaseDamage(float v) {
  m_Damage = std::clamp(m_Damage - v, Limits::MIN_SHOT_STAT, Limits::MAX_SHOT_STAT);
}
void RunnerShooterController::ShootData::DecreaseFireRate(float v) {
  m_FireRate = std::clamp(m_FireRate - v, Limits::MIN_FIRE_RATE, Limits::MAX_FIRE_RATE);
}
void RunnerShooterController::ShootData::DecreaseRange(float v) {
  m_Range = std::clamp(m_Range - v, Limits::MIN_SHOT_STAT, Limits::MAX_SHOT_STAT);
}
// Spread stays from 1 to 3 whichever method changes it: at 3, an increase of 1 leaves 3, and at 1
// a decrease leaves 1.
void RunnerShooterController::ShootData::IncreaseSpread(int32_t n) { m_Spread = std::clamp(m_Spread + n, 1, 3); }
void RunnerShooterController::ShootData::DecreaseSpread(int32_t n) { m_Spread = std::clamp(m_Spread - n, 1, 3); }
void RunnerShooterController::ShootData::SetSpread(int32_t n) { m_Spread = std::clamp(n, 1, 3); }

void RunnerShooterController::EvolveData::Describe(Engine::Schema<EvolveData>& s) {
  s.Field("m_TriggerValue", &EvolveData::m_TriggerValue);
  s.Field("m_Shooter", &EvolveData::m_Shooter);
}

// --- Controller ---

void RunnerShooterController::Describe(Engine::Schema<RunnerShooterController>& s) {
  s.Field("m_EvolveActive", &RunnerShooterController::m_EvolveActive);
  s.Field("m_EvolveDataList", &RunnerShooterController::m_EvolveDataList);
  s.Field("m_Container", &RunnerShooterController::m_Container);
  s.Field("m_WeaponContainer", &RunnerShooterController::m_WeaponContainer);
  s.Field("m_RangeWall", &RunnerShooterController::m_RangeWall);
  s.Field("m_ShowFeedbacks", &RunnerShooterController::m_ShowFeedbacks);
  s.Field("m_HideFeedbacks", &RunnerShooterController::m_HideFeedbacks);
  s.Field("m_ShootFeedbacks", &RunnerShooterController::m_ShootFeedbacks);
  s.Field("m_ChangeWeaponFeedbacks", &RunnerShooterController::m_ChangeWeaponFeedbacks);
  s.Field("m_AllowShoot", &RunnerShooterController::m_AllowShoot);
  s.Field("m_ShootData", &RunnerShooterController::m_ShootData);
  s.Method("Show", &RunnerShooterController::Show);
  s.Method("Hide", &RunnerShooterController::Hide);
  s.Method("Shoot", &RunnerShooterController::Shoot);
  s.Method("UpdateShotData", &RunnerShooterController::UpdateShotData);
  s.Method("CheckEvolve", &RunnerShooterController::CheckEvolve);
}

void RunnerShooterController::OnValidate(Engine::LoadIssues& issues) {
  // Goes through the whole list, so one load reports every stage that lacks a weapon, each by its
  // index.
  for (size_t i = 0; i < m_EvolveDataList.size(); ++i)
    if (!m_EvolveDataList[i].m_Shooter)
      issues.Error("m_EvolveDataList[" + std::to_string(i) + "].m_Shooter", "a weapon stage needs its weapon");
}

void RunnerShooterController::Subscribe(bool on) {
  // The same object and method are bound for both directions, so that leaving matches the entry
  // made on joining.
  const auto setupEnd = Managers::EventListener::Bind(this, &RunnerShooterController::OnLevelSetupEnd);
  if (Managers::EventManager::Instance()) {
    if (on)
      Managers::EventManager::StartListening(Managers::Events::LevelSetup.m_End, setupEnd);
    else
      Managers::EventManager::StopListening(Managers::Events::LevelSetup.m_End, setupEnd);
  }
  // Only a manager that still exists is left; one already gone took its list with it.
  if (IncrementalIdle::IncrementalManager* upgrades = IncrementalIdle::IncrementalManager::Instance()) {
    const auto upgraded = Core::Callback<const std::string&, const IncrementalIdle::IncrementalValue&>::Bind(
        this, &RunnerShooterController::OnPropertyUpgraded);
    if (on)
      upgrades->onPropertyUpgraded.Add(upgraded);
    else
      upgrades->onPropertyUpgraded.Remove(upgraded);
  }
}

void RunnerShooterController::OnEnable() { Subscribe(true); }
void RunnerShooterController::OnDisable() { Subscribe(false); }

void RunnerShooterController::OnLevelSetupEnd(const Managers::EventParams*) { UpdateShotData(); }

void RunnerShooterController::OnPropertyUpgraded(const std::string&, const IncrementalIdle::IncrementalValue&) {
  UpdateShotData();
}

// Copies the current upgrade values over the statistics rather than adding to them, so a fire rate
// raised by the debug key is lost once the upgrade's value is read again. A property that is
// missing or has no current value leaves its statistic as it was. Spread has no upgrade here and
// is not touched.
void RunnerShooterController::UpdateShotData() {
  IncrementalIdle::IncrementalManager* upgrades = IncrementalIdle::IncrementalManager::Instance();
  if (!upgrades) return;
  using Setter = void (ShootData::*)(float);
  const std::pair<const char*, Setter> stats[] = {
      {"Damage", &ShootData::SetDamage}, {"FireRate", &ShootData::SetFireRate}, {"Range", &ShootData::SetRange}};
  for (auto [id, set] : stats)
    if (IncrementalIdle::IncrementalProperty* property = upgrades->GetProperty(id))
      if (const IncrementalIdle::IncrementalValue* value = property->GetCurrentValue())
        (m_ShootData.*set)(value->m_Value);
}

void RunnerShooterController::OnStart() {
  m_ChangeParams[Managers::EventKeys::Shooter] = Engine::Ref<Engine::Object>();
  // With evolution on, CheckEvolve picks the first weapon from the damage; without it, nothing
  // else would put on the first stage.
  if (!m_EvolveActive && !m_EvolveDataList.empty()) StartChange(IE_ChangeWeapon(0));
}

void RunnerShooterController::OnFrame() {
  CheckEvolve();
  if (Engine::SceneObject* wall = m_RangeWall.Get()) {
    Engine::Transform& t = wall->GetTransform();
    const Engine::Vector3& p = t.LocalPosition();
    // The wall's local z is the range itself. It is written only when it differs, which spares the
    // transform a change on most frames.
    if (p.z != m_ShootData.m_Range) t.SetLocalPosition(Engine::Vector3(p.x, p.y, m_ShootData.m_Range));
  }
  if (Engine::Keyboard::GetKeyDown(Engine::Key::D))
    if (const Managers::GameManager* game = Managers::GameManager::Instance(); game && game->IsDebug())
      m_ShootData.IncreaseFireRate(DEBUG_FIRE_RATE_STEP);
}

void RunnerShooterController::CheckEvolve() {
  if (!m_EvolveActive) return;
  // A platform's gun takes its buffs' damage with it: a stage change started by them would stop
  // the flight, and the squad would keep the old stage's weapon without the platform's skills.
  if (m_FlyingWeapon && m_ChangeRoutine.IsRunning()) return;
  // The last entry whose trigger is reached wins, so the list has to be in rising order of
  // m_TriggerValue. With triggers 0, 10 and 25, a damage of 12 chooses entry 1 and 30 chooses
  // entry 2. If the damage falls again, the lower stage comes back; below every trigger the choice
  // stays -1 and the weapon is kept.
  int32_t chosen = -1;
  for (size_t i = 0; i < m_EvolveDataList.size(); ++i)
    if (m_EvolveDataList[i].m_TriggerValue <= m_ShootData.m_Damage) chosen = static_cast<int32_t>(i);
  // IE_ChangeWeapon stores the entry in m_CurrentEvolveData before it waits, so this comparison
  // keeps the change from being restarted every frame.
  if (chosen >= 0 && chosen != m_CurrentEvolveData) StartChange(IE_ChangeWeapon(chosen));
}

void RunnerShooterController::StartChange(Engine::Routine routine) {
  // A change replaces the one in progress, so shooting comes back 0.4 s after the latest.
  if (m_ChangeRoutine.IsRunning()) StopRoutine(m_ChangeRoutine);
  // Stage changes and flights share this handle, so two of them never run side by side and fight
  // over m_AllowShoot.
  m_ChangeRoutine = StartRoutine(std::move(routine));
}

// Leaves `weapon` as the one active child of the weapon container; null hides them all.
void RunnerShooterController::SwapWeaponModels(BaseShooter* weapon) {
  const GameState state = CurrentGameState();
  // Swaps made in other states, such as during initialising, happen without the effect.
  if (state == GameState::Playing || state == GameState::WaitingTapToPlay) Play(m_ChangeWeaponFeedbacks);
  if (Engine::SceneObject* container = m_WeaponContainer.Get())
    for (const auto& child : container->Children())
      if (child->ActiveSelf() && (!weapon || child.get() != &weapon->GetSceneObject())) child->SetActive(false);
  if (weapon) weapon->GetSceneObject().SetActive(true);
}

// `entry` must be a valid index, as it is used unchecked: OnStart tests that the list is not
// empty, and CheckEvolve takes the index from its own loop.
Engine::Routine RunnerShooterController::IE_ChangeWeapon(int32_t entry) {
  m_AllowShoot = false;
  const int32_t count = static_cast<int32_t>(m_EvolveDataList.size());
  BaseShooter* weapon = m_EvolveDataList[static_cast<size_t>(entry)].m_Shooter.Get();
  // Several stages may share one weapon, so the shooter index points at the first entry that has
  // it, while m_CurrentEvolveData keeps the real stage. With weapons A, A, B, entry 1 gives a
  // shooter index of 0 and a stage of 1.
  int32_t first = entry;
  for (int32_t i = 0; i < count; ++i)
    if (m_EvolveDataList[static_cast<size_t>(i)].m_Shooter.Get() == weapon) {
      first = i;
      break;
    }
  // Skills the squad has learnt stay with it: the weapon of a new stage learns those of the
  // weapon it replaces.
  if (BaseShooter* previous = GetCurrentShooter(); previous && weapon && previous != weapon) {
    // Has to come before the indices change, because GetCurrentShooter still answers with the
    // replaced weapon here. The gun's visual is set again only if the list of skills really grew.
    const size_t before = weapon->m_OwnSkills.size();
    for (const auto& skill : previous->m_OwnSkills) weapon->AddSkill(skill.Get());
    if (weapon->m_OwnSkills.size() != before) weapon->SetGunVisual();
  }
  currentShooterIndex = first;
  // Clamped at the end of the list: with 3 stages, the last one (index 2) has itself as the next.
  nextShooterIndex = std::clamp(first + 1, 0, count - 1);
  m_CurrentEvolveData = entry;
  m_NextEvolveData = nextShooterIndex;
  SwapWeaponModels(weapon);
  if (Engine::Log::IsEnabled(Engine::LogLevel::Debug)) Engine::Log::Debug("weapon " + std::to_string(entry));
  // Sent after the indices and models are up to date, so a listener that asks for the current
  // shooter gets the new weapon.
  m_ChangeParams[Managers::EventKeys::Shooter] = Engine::Ref<Engine::Object>(weapon);
  Managers::EventManager::TriggerEvent(Managers::Events::OnChangeWeapon, m_ChangeParams);
  co_await Engine::Wait::Seconds(CHANGE_SECONDS);
  m_AllowShoot = true;
}

// Shows the current stage's weapon again with the same pause in shooting, but moves no index and
// sends no event. IE_FlyWeapon ends with it once the stage holds the new weapon.
Engine::Routine RunnerShooterController::IE_RefreshWeapon() {
  m_AllowShoot = false;
  EvolveData* current =
      m_CurrentEvolveData >= 0 ? &m_EvolveDataList[static_cast<size_t>(m_CurrentEvolveData)] : nullptr;
  SwapWeaponModels(current ? current->m_Shooter.Get() : nullptr);
  co_await Engine::Wait::Seconds(CHANGE_SECONDS);
  m_AllowShoot = true;
}

void RunnerShooterController::ChangeWeapon(BaseShooter* shooter) {
  if (!shooter) return;
  StartChange(IE_FlyWeapon(Engine::Ref<BaseShooter>(shooter)));
}

// Flies the weapon in an arc onto the squad while the old one shrinks, then puts it in the current
// stage's slot. The flight itself leaves m_AllowShoot alone; the pause in shooting starts with
// IE_RefreshWeapon.
Engine::Routine RunnerShooterController::IE_FlyWeapon(Engine::Ref<BaseShooter> shooter) {
  BaseShooter* weapon = shooter.Get();
  Engine::SceneObject* container = m_WeaponContainer.Get();
  if (!weapon || !container) co_return;
  m_FlyingWeapon = shooter;
  Engine::Transform& flying = weapon->GetTransform();
  // As a child of the container, the weapon is counted among the models by SwapWeaponModels, and
  // the local zero set at the end puts it at the container's origin.
  flying.SetParent(&container->GetTransform(), true);
  const Engine::Vector3 startPosition = flying.Position();
  const Engine::Vector3 startAngles = flying.EulerAngles();
  BaseShooter* old = GetCurrentShooter();
  // Held as a reference because the old weapon may be destroyed while the flight waits between
  // frames.
  Engine::Ref<BaseShooter> oldRef(old);
  const Engine::Vector3 oldScale = old ? old->GetTransform().LocalScale() : Engine::Vector3(1.0f);
  float t = 0.0f;
  // About 25 steps at 0.02 s a frame, each adding 0.04 to t. At t = 0.5 the weapon is halfway and
  // 5 above the straight line, as the lift of 10 is blended too, and the old weapon is at half its
  // scale.
  while (t <= 1.0f) {
    const float k = Engine::Math::Clamp01(t);
    const float h = FLY_HEIGHT * std::sin(Engine::Math::PI * t);
    // Read again each frame, because the squad may move during the flight.
    const Engine::Vector3 target = GetTransform().Position();
    flying.SetPosition(startPosition + (target + Engine::Vector3(0, h, 0) - startPosition) * k);
    flying.SetEulerAngles(startAngles + (Engine::Vector3(0.0f) - startAngles) * k);
    if (BaseShooter* replaced = oldRef.Get(); replaced && replaced != weapon)
      replaced->GetTransform().SetLocalScale(oldScale * (1.0f - k));
    t += Engine::Time::DeltaTime() / FLY_SECONDS;
    co_await Engine::Wait::NextFrame();
    // `flying` refers to the weapon's own transform, so nothing may touch it once the weapon is
    // gone.
    if (!shooter) co_return;
  }
  // The last frame of the flight stops just short of the end: the replaced weapon ends at zero.
  if (BaseShooter* replaced = oldRef.Get(); replaced && replaced != weapon)
    replaced->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
  // The slot must hold the new weapon before IE_RefreshWeapon runs, since that takes the weapon to
  // show from this entry.
  if (m_CurrentEvolveData >= 0) m_EvolveDataList[static_cast<size_t>(m_CurrentEvolveData)].m_Shooter = weapon;
  // Cleared first, so that Setup already sees a weapon in real use.
  weapon->m_IsSimulationWeapon = false;
  weapon->Setup();
  // The last step stops short of t = 1, so position and rotation are set exactly; the quaternion
  // is the identity, w first.
  flying.SetLocalPosition(Engine::Vector3(0.0f));
  flying.SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
  // From here CheckEvolve may change the stage again, even during the pause that follows.
  m_FlyingWeapon = {};
  co_await IE_RefreshWeapon();
}

void RunnerShooterController::Shoot() {
  if (CurrentGameState() != GameState::Playing || !m_AllowShoot) return;
  BaseShooter* weapon = GetCurrentShooter();
  if (!weapon) return;
  // A long frame at a high rate passes many shot events; past a few volleys the bullets would
  // only take the place of those just fired from the same pool, and the frame would not end.
  const int64_t frame = Engine::Time::FrameCount();
  // The first shot of a new frame starts the count from zero.
  if (frame != m_VolleyFrame) m_VolleyFrame = frame, m_VolleysThisFrame = 0;
  if (m_VolleysThisFrame >= Limits::MAX_VOLLEYS_PER_FRAME) return;
  // Shots refused above do not use up the frame's allowance.
  ++m_VolleysThisFrame;
  m_BulletsFired += weapon->Shoot(m_ShootData);
  Play(m_ShootFeedbacks);
}

// Makes the squad visible and lets it shoot. If the container is already active the call changes
// nothing, so it cannot cut short the pause of a weapon change. When show feedbacks are set,
// switching the container on is left to them.
void RunnerShooterController::Show() {
  Engine::SceneObject* container = m_Container.Get();
  if (container && container->ActiveSelf()) return;
  m_AllowShoot = true;
  if (Engine::FeedbackPlayer* show = m_ShowFeedbacks.Get())
    show->PlayFeedbacks();
  else if (container)
    container->SetActive(true);
}

void RunnerShooterController::Hide() {
  Engine::SceneObject* container = m_Container.Get();
  if (container && !container->ActiveSelf()) return;
  // Shooting stops at once, even if the hide feedbacks take time to play.
  m_AllowShoot = false;
  if (Engine::FeedbackPlayer* hide = m_HideFeedbacks.Get())
    hide->PlayFeedbacks();
  else if (container)
    container->SetActive(false);
}

RunnerShooterController::EvolveData* RunnerShooterController::GetCurrentEvolveData() {
  // The negative test comes first: cast to size_t, -1 would become a huge index. Null means that
  // no stage is current, which Shoot takes as having nothing to fire.
  if (currentShooterIndex < 0 || static_cast<size_t>(currentShooterIndex) >= m_EvolveDataList.size()) return nullptr;
  return &m_EvolveDataList[static_cast<size_t>(currentShooterIndex)];
}

RunnerShooterController::EvolveData* RunnerShooterController::GetNextEvolveData() {
  if (nextShooterIndex < 0 || static_cast<size_t>(nextShooterIndex) >= m_EvolveDataList.size()) return nullptr;
  return &m_EvolveDataList[static_cast<size_t>(nextShooterIndex)];
}

// Null both when no stage is current and when the stage's weapon no longer exists, so callers need
// only one test.
BaseShooter* RunnerShooterController::GetCurrentShooter() {
  EvolveData* data = GetCurrentEvolveData();
  return data ? data->m_Shooter.Get() : nullptr;
}

// At the last stage this is the current entry's weapon, not null, because the next index is
// clamped to the list.
BaseShooter* RunnerShooterController::GetNextShooter() {
  EvolveData* data = GetNextEvolveData();
  return data ? data->m_Shooter.Get() : nullptr;
}

}  // namespace Orvane::Game
