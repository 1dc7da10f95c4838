#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/ComponentState.h"

namespace Orvane::Engine::detail {

// Contacts of one step: gathers the touching pairs (Bullet's manifolds and the sweeps of fast
// movers), compares them with the last step's and delivers enter, stay and exit hooks.
class ContactDispatch {
 public:
  explicit ContactDispatch(WorldImpl& world) : m_World(world) {
    // The contact lists are kept from step to step; room up front means play does not grow them.
    // A busy moment of a game (a gun platform's clones pushing, balls on boards, a hail of
    // bullets) touches more than 512 pairs at once.
    constexpr size_t CONTACTS = 1024;
    for (int i = 0; i < 2; ++i) m_Pairs[i].reserve(CONTACTS), m_Points[i].reserve(CONTACTS);
    m_Events.reserve(CONTACTS);
    m_Scratch.reserve(CONTACTS);
    constexpr size_t SWEEP_HITS = 64;
    m_SweepHits.reserve(SWEEP_HITS), m_SweepChildren.reserve(SWEEP_HITS);
  }

  // After the step: this step's touching pairs, sorted, each once.
  void Gather();
  // The events that take the last step's pairs to this step's, then their hooks.
  void Diff();
  void Dispatch();

  bool Dispatching() const { return m_Dispatching; }
  size_t TouchingPairs() const { return m_Pairs[m_Current].size(); }

 private:
  struct Pair {
    uint64_t key;
    Ref<Collider> a, b;
    // The objects of a's and b's rigid bodies where those differ from the colliders' own objects.
    Ref<SceneObject> bodyObjectA, bodyObjectB;
    uint32_t first, count;
    Vector3 relativeVelocity;  // b's relative to a's
    bool trigger;
    // Sides (1: a, 2: b) that heard the enter and so are owed an exit.
    uint8_t entered;
  };
  struct Event {
    enum class Kind : uint8_t { Enter, Stay, Exit } kind;
    bool trigger;
    bool previous;  // the pair lives in the previous step's list
    uint8_t sides;  // 1: a hears it, 2: b hears it
    uint32_t index;
  };
  struct RawPoint {
    Vector3 point;
    Vector3 normal;  // from b towards a
    float separation;
  };

  // Adds what fast bodies passed through during the step (Gather).
  void SweepFastMovers();
  // The collider's shape swept from one pose to the other through the broadphase: what it
  // touches (triggers, and solids too when solidsToo) becomes a trigger pair.
  void Sweep(Collider& collider, const btTransform& from, const btTransform& to, bool solidsToo);
  // Whether the body's pairs from this step's broadphase hold every trigger a sweep of this
  // part of a body could touch, so that SweepPairs may stand in for Sweep.
  bool PairsCover(Collider& part, const btTransform& from, const btTransform& to) const;
  // Sweeps the parts marked for this step (pairSweepStep) against the triggers paired with
  // their bodies.
  void SweepPairs();
  void SweepPair(const btBroadphaseProxy& mover, btBroadphaseProxy& other);
  void AddSweepHits(Collider& collider);
  void AddPair(Collider* c0, Collider* c1, const btPersistentManifold* manifold, bool triggerPair);
  void Emit(Event::Kind kind, const Pair& pair, bool previous, uint8_t sides, size_t index);
  void Deliver(Collider& self, Collider& other, const Event& event, const Pair& pair, bool selfIsA);
  static Ref<SceneObject> BodyObjectOf(Collider& collider);

  WorldImpl& m_World;
  std::vector<Pair> m_Pairs[2];
  std::vector<RawPoint> m_Points[2];
  int m_Current = 0;
  std::vector<Event> m_Events;
  std::vector<ContactPoint> m_Scratch;
  std::vector<const btCollisionObject*> m_SweepHits;
  std::vector<int> m_SweepChildren;
  // Body parts that moved farther than their inner radius last step.
  size_t m_FastParts = 0;
  // Counts the steps gathered, from 1; marks which parts sweep against the pair cache.
  uint32_t m_Step = 0;
  bool m_Dispatching = false;
  // A pass over Bullet's pairs costs about what one broadphase sweep does per this many pairs
  // (measured in bench/physics and bench/shooting: some 15 ns a pair, 0.35 to 0.4 us a sweep).
  static constexpr size_t PAIRS_PER_SWEEP = 24;
};

}  // namespace Orvane::Engine::detail
