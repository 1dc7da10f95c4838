#pragma once

#include <cstdint>

#include "game/data/DropType.h"
#include "game/data/GateType.h"

namespace Orvane::RunnerGenerator {

// What a track object offers the squad, as a player reads it at a glance: a gate's statistic
// and the signed number on it, a coin's worth, a block in the way and its health. Anything that
// plays the game from the outside (the bot) reads these instead of knowing the classes.
struct TrackHint {
  // What the object is to the squad; an object may be several (a money thrower is shot at and
  // stands in the way).
  enum Role : uint32_t {
    // Run through it to take what it offers; its alternatives close.
    Gate = 1u << 0,
    // Run into it to take what it offers.
    Pickup = 1u << 1,
    // Running into it costs the squad: it knocks the squad back (on the ending run it ends the
    // run), or it stops giving what it still offers.
    Blocker = 1u << 2,
    // Shooting it gives something or clears it away.
    Target = 1u << 3,
  };
  // What passing, collecting or shooting it gives.
  enum class Offer : int32_t { None = 0, Damage = 1, FireRate = 2, Range = 3, Coins = 4, Soldiers = 5, Clones = 6 };

  uint32_t m_Roles = 0;
  Offer m_Offer = Offer::None;
  // A gate: the change passing makes to its statistic now (negative for a red gate). A pick-up:
  // what it gives. A target: what it has given so far.
  float m_Value = 0.0f;
  // What each further hit that lands adds to m_Value (a gate's number, a machine's tokens, a
  // minion's clones); 0 when hits change nothing.
  float m_ValuePerHit = 0.0f;
  // Hits that must land before it can be passed, or before its hits raise its value (a lock's
  // plates, a question mark).
  float m_HitsToOpen = 0.0f;
  // Health left before it breaks or stops giving; 0 when shooting cannot break it.
  float m_Health = 0.0f;
  // The health one hit takes when that is fixed (objects that take a set number of hits); 0 when
  // a hit takes the bullet's damage.
  float m_HealthPerHit = 0.0f;
  // How far it reaches to either side of its middle, in track units.
  float m_HalfWidth = 0.5f;

  bool Is(Role role) const { return (m_Roles & role) != 0; }
  // The offer of a gate's statistic and of a pick-up's kind.
  static Offer OfferOf(Data::GateType type);
  static Offer OfferOf(Data::DropType type);
  // Hits it takes to break with bullets of `damage`; 0 when it cannot be broken.
  float HitsToBreak(float damage) const;
};

// Implemented by each kind of track object that offers something: fills the hint with what the
// object offers now (its number, its health, its state's effect). Called often; allocates nothing.
class ITrackHint {
 public:
  virtual ~ITrackHint() = default;
  virtual void Hint(TrackHint& out) const = 0;
};

}  // namespace Orvane::RunnerGenerator
