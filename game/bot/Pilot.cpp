#include "game/bot/Pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/flow/LevelManager.h"
#include "game/runner/HorizontalMovementSystem.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"
#include "game/track/Interactable.h"
#include "game/track/TrackHints.h"

namespace Orvane::Bot {

using RunnerGenerator::TrackHint;

namespace {
// How long the bot holds one side of the track before it weaves to the other, and how often it
// looks again while it has something to steer for (at its best).
constexpr double WEAVE_SECONDS = 1.6;
constexpr double AIM_SECONDS = 0.25;
// Frames one drag takes: a quick, human-like swipe.
constexpr int DRAG_FRAMES = 12;
// Distance from the limits the bot steers to, in track units.
constexpr float LIMIT_MARGIN = 0.6f;
// How far ahead the bot looks; how far a pick-up may be to be worth a detour, and how much
// further on the next gate must be so that there is room to steer back to it.
constexpr float LOOK_AHEAD = 40.0f;
constexpr float TOKEN_REACH = 14.0f;
constexpr float GATE_LEAD = 8.0f;
// Gates closer together than this along the track are alternatives of one group.
constexpr float GROUP_SPAN = 1.5f;
// How near a blocker has to be before the bot gets out of its lane, and half the squad's width.
constexpr float DODGE_DISTANCE = 9.0f;
constexpr float SQUAD_HALF_WIDTH = 0.6f;
// Share of the bullets fired that the bot counts on landing on what stands in its lane.
constexpr float LANDING_SHARE = 0.8f;
// Past this range a longer one hardly helps: what the bot meets is seen well within it.
constexpr float USEFUL_RANGE = 40.0f;
// A gate that will still be shut when the squad gets there.
constexpr float SHUT_GATE = -10.0f;
// On the ending run: blocks within this much of the nearest one stand in its row.
constexpr float ROW_SPAN = 1.5f;
// Worst aiming error (at skill 0) and the chances of the three mistakes there.
constexpr float WORST_AIM = 1.4f;
constexpr double WORST_GATE = 0.6, WORST_PICKUP = 0.7, WORST_DODGE = 0.5;
constexpr uint64_t GATE_CHOICE = 1, PICKUP_CHOICE = 2, DODGE_CHOICE = 3, ANY_GATE = 4;

float Floor(TrackHint::Offer offer) { return offer == TrackHint::Offer::FireRate ? 0.1f : 1.0f; }

// Shots that land on something `distance` ahead from now until the squad reaches it, while it
// holds its lane.
float ShotsOn(float distance, const Pilot::Squad& squad) {
  const float seconds = std::min(std::max(distance, 0.0f), squad.range) / std::max(squad.speed, 1.0f);
  return squad.bulletsPerSecond * seconds * LANDING_SHARE;
}

// What a target's hits are worth, in coins' terms: coins as they are, a weapon statistic as a
// gate's, clones and soldiers as a little.
float TargetWorth(const Pilot::Ahead& a, const Pilot::Squad& squad) {
  const TrackHint& hint = a.hint;
  float hits = ShotsOn(a.distance, squad);
  if (hint.m_Health > 0.0f) hits = std::min(hits, hint.HitsToBreak(squad.damage));
  const float gain = hint.m_ValuePerHit * hits;
  switch (hint.m_Offer) {
    case TrackHint::Offer::Coins:
      return gain;
    case TrackHint::Offer::Damage:
      return 40.0f * gain / std::max(squad.damage, 1.0f);
    case TrackHint::Offer::FireRate:
      return 40.0f * gain / std::max(squad.fireRate, 0.1f);
    case TrackHint::Offer::Range:
      return 10.0f * gain / std::max(squad.range, 1.0f);
    case TrackHint::Offer::Clones:
      return 0.5f * gain;
    case TrackHint::Offer::Soldiers:
      return 0.2f * gain;
    case TrackHint::Offer::None:
      break;
  }
  // A block that gives nothing: clearing it is still better than nothing.
  return 0.1f;
}

bool WorthPicking(const TrackHint& hint) {
  return hint.Is(TrackHint::Pickup) && hint.m_Value > 0.0f && hint.m_Offer != TrackHint::Offer::Soldiers &&
         hint.m_Offer != TrackHint::Offer::None;
}
}  // namespace

void Pilot::Reserve() {
  Engine::InputInjector::Reserve(0, 4 * (DRAG_FRAMES + 1));
  m_Ahead.reserve(RunnerGenerator::TrackHints::RESERVED);
}

void Pilot::Reset() {
  m_LastBullets = -1;
  m_NextLookAt = 0.0;
}

float Pilot::GateWorth(const TrackHint& gate, float distance, const Squad& squad) {
  const float hits = ShotsOn(distance, squad) - gate.m_HitsToOpen;
  if (gate.m_HitsToOpen > 0.0f && hits < 0.0f) return SHUT_GATE;
  const float change = gate.m_Value + gate.m_ValuePerHit * std::max(hits, 0.0f);
  const float floor = Floor(gate.m_Offer);
  auto ratio = [&](float stat) { return std::log(std::max(stat + change, floor) / std::max(stat, floor)); };
  switch (gate.m_Offer) {
    case TrackHint::Offer::Damage:
      return ratio(squad.damage);
    case TrackHint::Offer::FireRate:
      return ratio(squad.fireRate);
    case TrackHint::Offer::Range: {
      const float before = std::min(std::max(squad.range, floor), USEFUL_RANGE);
      const float after = std::min(std::max(squad.range + change, floor), USEFUL_RANGE);
      return 0.5f * std::log(after / before);
    }
    default:
      return 0.0f;
  }
}

bool Pilot::Choose(const std::vector<Ahead>& ahead, const Squad& squad, float& aim) const {
  if (squad.finishing) {
    // The ending run: the block of the next row that breaks soonest.
    const Ahead* best = nullptr;
    float bestHits = 0.0f;
    for (const Ahead& a : ahead) {
      if (!a.hint.Is(TrackHint::Blocker)) continue;
      if (best && a.distance > best->distance + ROW_SPAN) break;
      const float hits = a.hint.m_Health > 0.0f ? a.hint.HitsToBreak(squad.damage) : 1e9f;
      if (!best || hits < bestHits) best = &a, bestHits = hits;
    }
    aim = best ? best->offset : 0.0f;
    return true;
  }

  const auto firstGate =
      std::find_if(ahead.begin(), ahead.end(), [](const Ahead& a) { return a.hint.Is(TrackHint::Gate); });
  // A pick-up within reach, unless the coming gate is too close behind it to steer back.
  for (const Ahead& a : ahead) {
    if (a.distance > TOKEN_REACH || (firstGate != ahead.end() && firstGate->distance < a.distance + GATE_LEAD)) break;
    if (!WorthPicking(a.hint) || m_Skill.Errs(a.key, PICKUP_CHOICE, WORST_PICKUP)) continue;
    aim = a.offset;
    return true;
  }
  // The coming group of gates: the one that does the weapon most good.
  if (firstGate != ahead.end()) {
    const Ahead* best = nullptr;
    float bestWorth = 0.0f;
    int count = 0;
    for (auto it = firstGate; it != ahead.end() && it->distance <= firstGate->distance + GROUP_SPAN; ++it) {
      if (!it->hint.Is(TrackHint::Gate)) continue;
      ++count;
      const float worth = GateWorth(it->hint, it->distance, squad);
      if (!best || worth > bestWorth) best = &*it, bestWorth = worth;
    }
    if (count > 1 && m_Skill.Errs(firstGate->key, GATE_CHOICE, WORST_GATE)) {
      // The wrong one: any gate of the group.
      int pick = static_cast<int>(m_Skill.Draw(firstGate->key, ANY_GATE) * count);
      for (auto it = firstGate; it != ahead.end() && it->distance <= firstGate->distance + GROUP_SPAN; ++it)
        if (it->hint.Is(TrackHint::Gate) && pick-- == 0) best = &*it;
    }
    aim = best->offset;
    return true;
  }
  // The target that gives most for the hits the squad can land on it.
  const Ahead* best = nullptr;
  float bestWorth = 0.0f;
  for (const Ahead& a : ahead) {
    if (!a.hint.Is(TrackHint::Target) || a.distance > squad.range) continue;
    const float worth = TargetWorth(a, squad);
    if (!best || worth > bestWorth) best = &a, bestWorth = worth;
  }
  if (!best) return false;
  aim = best->offset;
  return true;
}

float Pilot::AvoidBlockers(const std::vector<Ahead>& ahead, const Squad& squad, float aim) const {
  if (squad.finishing) return aim;
  const float left = squad.limitLeft + LIMIT_MARGIN, right = squad.limitRight - LIMIT_MARGIN;
  for (const Ahead& a : ahead) {
    if (a.distance > DODGE_DISTANCE) break;
    if (!a.hint.Is(TrackHint::Blocker)) continue;
    const float reach = a.hint.m_HalfWidth + SQUAD_HALF_WIDTH;
    if (std::fabs(aim - a.offset) >= reach) continue;
    // One it will have broken by then stays in the lane: shooting it down is the way through.
    const float hits = a.hint.HitsToBreak(squad.damage);
    if (a.hint.m_Health > 0.0f && hits <= ShotsOn(a.distance, squad)) continue;
    if (m_Skill.Errs(a.key, DODGE_CHOICE, WORST_DODGE)) continue;
    const float toLeft = a.offset - reach - 0.2f, toRight = a.offset + reach + 0.2f;
    const bool leftFits = toLeft >= left, rightFits = toRight <= right;
    if (leftFits && rightFits)
      aim = std::fabs(toLeft - aim) <= std::fabs(toRight - aim) ? toLeft : toRight;
    else if (leftFits || rightFits)
      aim = leftFits ? toLeft : toRight;
  }
  return aim;
}

bool Pilot::Look(Squad& squad) {
  Managers::LevelManager* level = Managers::LevelManager::Instance();
  RunnerGenerator::Runner* runner = level ? level->GetRunner() : nullptr;
  auto* steering =
      runner ? dynamic_cast<RunnerGenerator::HorizontalMovementSystem*>(runner->m_MovementSystem.Get()) : nullptr;
  const Engine::SplineFollower* follower = runner ? runner->m_SplineController.Get() : nullptr;
  const Engine::Spline* track = follower ? follower->GetSpline() : nullptr;
  if (!steering || !track || track->Length() <= 0.0f) return false;

  const Engine::Vector2 limits = RunnerGenerator::HorizontalMovementSystem::HorizontalLimits();
  squad.limitLeft = limits.x;
  squad.limitRight = limits.y;
  squad.offset = steering->HorizontalPos;
  squad.speed = std::max(follower->FollowSpeed(), 1.0f);
  squad.finishing = runner->m_State == RunnerGenerator::Runner::State::Finish;
  const double now = Engine::Time::GameTimeD();
  if (const Game::RunnerShooterController* shooter = runner->m_RunnerShooterController.Get()) {
    squad.damage = shooter->m_ShootData.m_Damage;
    squad.fireRate = shooter->m_ShootData.m_FireRate;
    squad.range = shooter->m_ShootData.m_Range;
    const long long bullets = shooter->BulletsFired();
    if (m_LastBullets >= 0 && bullets >= m_LastBullets && now > m_LastBulletsAt) {
      const auto rate = static_cast<float>(static_cast<double>(bullets - m_LastBullets) / (now - m_LastBulletsAt));
      m_BulletsPerSecond += (rate - m_BulletsPerSecond) * 0.3f;
    }
    m_LastBullets = bullets;
    m_LastBulletsAt = now;
  }
  squad.bulletsPerSecond = m_BulletsPerSecond;

  RunnerGenerator::TrackHints::Place(*track);
  const float here = follower->Distance();
  m_Ahead.clear();
  for (const RunnerGenerator::TrackHints::Entry& entry : RunnerGenerator::TrackHints::Entries()) {
    const RunnerGenerator::Interactable* object = entry.m_Object.Get();
    if (!object || object->m_State != RunnerGenerator::Interactable::State::None || !object->IsActiveAndEnabled())
      continue;
    const float distance = entry.m_Distance - here;
    if (distance < 0.3f || distance > LOOK_AHEAD) continue;
    Ahead& a = m_Ahead.emplace_back();
    entry.m_Hint->Hint(a.hint);
    if (a.hint.m_Roles == 0) {
      m_Ahead.pop_back();
      continue;
    }
    a.distance = distance;
    a.offset = entry.m_Offset;
    a.key = (static_cast<uint64_t>(object->SlotIndex()) << 32) | object->Generation();
  }
  std::sort(m_Ahead.begin(), m_Ahead.end(), [](const Ahead& a, const Ahead& b) { return a.distance < b.distance; });
  return true;
}

void Pilot::Update() {
  const double now = Engine::Time::GameTimeD();
  if (now < m_NextLookAt || !Engine::InputInjector::IsIdle()) return;
  Squad squad;
  if (!Look(squad)) return;
  float aim = 0.0f;
  const bool aiming = Choose(m_Ahead, squad, aim);
  float target;
  if (aiming) {
    // The aiming error of this look: drawn from the time, so each look errs afresh.
    aim += m_Skill.AimError(static_cast<uint64_t>(now * 1000.0), WORST_AIM);
    target = AvoidBlockers(m_Ahead, squad, aim);
  } else {
    target =
        AvoidBlockers(m_Ahead, squad, m_Side > 0 ? squad.limitRight - LIMIT_MARGIN : squad.limitLeft + LIMIT_MARGIN);
    m_Side = -m_Side;
  }
  target = std::clamp(target, squad.limitLeft + LIMIT_MARGIN, squad.limitRight - LIMIT_MARGIN);
  m_NextLookAt = now + (aiming ? m_Skill.LookSeconds(AIM_SECONDS) : WEAVE_SECONDS);
  Steer(target, squad.offset);
}

void Pilot::Steer(float target, float current) {
  const float unitsPerPixel = RunnerGenerator::HorizontalMovementSystem::HorizontalMoveSpeed() * 0.01f;
  if (unitsPerPixel <= 0.0f || std::fabs(target - current) < 0.05f) return;
  const float pixels = (target - current) / unitsPerPixel;
  const float y = static_cast<float>(Engine::Screen::Height()) * 0.7f;
  const float startX = static_cast<float>(Engine::Screen::Width()) * 0.5f - pixels * 0.5f;
  Engine::InputInjector::Drag({startX, y}, {startX + pixels, y}, DRAG_FRAMES);
}

}  // namespace Orvane::Bot
