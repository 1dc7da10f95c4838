#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CallbackList.h"
#include "game/track/TrackHint.h"

namespace Orvane::Engine {
class Spline;
}

namespace Orvane::RunnerGenerator {

class Interactable;

// The runtime's view of the track: every enabled track object that gives hints, with where it
// stands along the track. Objects join when they are enabled (a level's at its load, a thrown
// token when it comes out of its pool) and leave when they are disabled, so nobody searches the
// scene for them; Place keeps their places up to date, measuring again only what has moved.
// Taken tells who listens what the squad took on the way (for a run's report).
class TrackHints {
 public:
  struct Entry {
    Engine::Ref<Interactable> m_Object;
    // The same object's hints: valid while m_Object is.
    const ITrackHint* m_Hint = nullptr;
    // Distance from the track's start and sideways offset (positive to the right), as last
    // placed from the world point m_PlacedFrom.
    float m_Distance = 0.0f;
    float m_Offset = 0.0f;
    Engine::Vector3 m_PlacedFrom{0.0f};
    bool m_Placed = false;
  };

  // An object the squad took (passed, picked up, ran into: its first interaction), with its hint
  // as it stood then, before the object gave anything.
  struct Taking {
    const Interactable* m_Object = nullptr;
    TrackHint m_Hint;
  };

  // Room kept for this many objects: joining and leaving in play allocate nothing.
  static constexpr size_t RESERVED = 1024;

  static void Add(Interactable& object, const ITrackHint& hint);
  static void Remove(const Interactable& object);
  // The current runtime's entries, in no order.
  static const std::vector<Entry>& Entries();
  // Places on `track` every entry not placed yet or moved since (by more than a hundredth of a
  // unit). Allocates nothing.
  static void Place(const Engine::Spline& track);
  // Grows by one at every join or leave.
  static uint64_t Version();
  // The current runtime's listeners of what the squad takes.
  static Core::CallbackList<const Taking&>& Taken();
  // Called by an object with hints on its first interaction: tells the listeners, if any.
  static void Take(const Interactable& object, const ITrackHint& hint);
};

}  // namespace Orvane::RunnerGenerator
