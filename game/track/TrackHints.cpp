/*
 * Keeps one list of hint-giving track objects per runtime, along with a version count and the
 * listeners for what the squad takes. Add and Remove maintain the list, Place fills in where each
 * entry stands along the track, and Take passes an object's present hint to the listeners. The
 * rest turns health into a hit count and maps gate and drop types to offers.
 */
#include "game/track/TrackHints.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/spline/Spline.h"
#include "game/track/Interactable.h"

namespace Orvane::RunnerGenerator {

namespace {
struct View {
  View() { m_Entries.reserve(TrackHints::RESERVED); }
  std::vector<TrackHints::Entry> m_Entries;
  uint64_t m_Version = 0;
  Core::CallbackList<const TrackHints::Taking&> m_Taken;
};
View& Current() { return Engine::Runtime::CurrentState<View>(); }

// Moves of less than this (a hundredth of a unit) leave an object's place as it was.
constexpr float MOVED_SQUARED = 1e-4f;
}  // namespace

float TrackHint::HitsToBreak(float damage) const {
  if (m_Health <= 0.0f) return 0.0f;
  // A fixed health per hit wins over the bullet's damage, which is raised to at least 0.01 so that
  // the division below stays finite.
  const float perHit = m_HealthPerHit > 0.0f ? m_HealthPerHit : std::max(damage, 0.01f);
  // Health 10 at 3 a hit gives 4. The small subtraction keeps a quotient that rounding left just
  // above a whole number, such as 3.00001, from costing an extra hit.
  return std::ceil(m_Health / perHit - 1e-4f);
}

TrackHint::Offer TrackHint::OfferOf(Data::GateType type) {
  switch (type) {
    case Data::GateType::Damage:
      return Offer::Damage;
    case Data::GateType::FireRate:
      return Offer::FireRate;
    case Data::GateType::Range:
      return Offer::Range;
  }
  return Offer::None;
}

TrackHint::Offer TrackHint::OfferOf(Data::DropType type) {
  switch (type) {
    case Data::DropType::Money:
      return Offer::Coins;
    case Data::DropType::FireRate:
      return Offer::FireRate;
    case Data::DropType::Damage:
      return Offer::Damage;
    case Data::DropType::Range:
      return Offer::Range;
  }
  return Offer::None;
}

void TrackHints::Add(Interactable& object, const ITrackHint& hint) {
  View& view = Current();
  // Adding an object twice keeps its first entry and leaves the version alone.
  for (Entry& entry : view.m_Entries)
    if (entry.m_Object.Get() == &object) return;
  Entry& entry = view.m_Entries.emplace_back();
  entry.m_Object = &object;
  entry.m_Hint = &hint;
  ++view.m_Version;
}

void TrackHints::Remove(const Interactable& object) {
  View& view = Current();
  auto& entries = view.m_Entries;
  // Objects gone without leaving (destroyed with their scene) go too.
  const auto end = std::remove_if(entries.begin(), entries.end(), [&](const Entry& entry) {
    const Interactable* held = entry.m_Object.Get();
    return !held || held == &object;
  });
  if (end == entries.end()) return;
  entries.erase(end, entries.end());
  // One step per call that removed something, however many dead entries went with the object.
  ++view.m_Version;
}

const std::vector<TrackHints::Entry>& TrackHints::Entries() { return Current().m_Entries; }

uint64_t TrackHints::Version() { return Current().m_Version; }

Core::CallbackList<const TrackHints::Taking&>& TrackHints::Taken() { return Current().m_Taken; }

void TrackHints::Take(const Interactable& object, const ITrackHint& hint) {
  const auto& listeners = Current().m_Taken;
  // Leaves before the hint is filled, so a take costs almost nothing when nobody listens.
  if (listeners.Empty()) return;
  Taking taking;
  taking.m_Object = &object;
  hint.Hint(taking.m_Hint);
  listeners.Invoke(taking);
}

void TrackHints::Place(const Engine::Spline& track) {
  const float length = track.Length();
  if (length <= 0.0f) return;
  for (Entry& entry : Current().m_Entries) {
    const Interactable* object = entry.m_Object.Get();
    if (!object) continue;
    const Engine::Vector3 at = object->GetTransform().Position();
    // Measured from the last placed point, not from the last call, so slow drift adds up: at 0.004
    // units a call, the third call sees 0.012 and measures again.
    const Engine::Vector3 moved = at - entry.m_PlacedFrom;
    if (entry.m_Placed && glm::dot(moved, moved) < MOVED_SQUARED) continue;
    Engine::SplineSample sample;
    entry.m_Distance = static_cast<float>(track.Project(at, &sample) * length);
    entry.m_Offset = glm::dot(at - sample.position, sample.Right());
    entry.m_PlacedFrom = at;
    entry.m_Placed = true;
  }
}

}  // namespace Orvane::RunnerGenerator
