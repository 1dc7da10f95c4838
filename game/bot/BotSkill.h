#pragma once

#include <cstdint>

namespace Orvane::Bot {

// How well the bot plays and the seed of its choices. At skill 1 it plays as well as it can; lower
// down it reacts later, aims less surely, now and then takes the wrong gate, lets a coin go or
// runs into a block, and buys upgrades at random. The mistakes are drawn from the seed and the
// object they concern, so the same seed and skill make the same choices.
struct BotSkill {
  float m_Skill = 1.0f;
  uint64_t m_Seed = 1;

  // A number in [0, 1) fixed by the seed, `key` (an object, a level) and `salt` (which choice).
  double Draw(uint64_t key, uint64_t salt) const;
  // Whether the choice `salt` about `key` goes wrong: with probability (1 - skill) x `worst`.
  bool Errs(uint64_t key, uint64_t salt, double worst) const;
  // A sideways aiming error for `key`, in track units: at most (1 - skill) x `worst` either way.
  float AimError(uint64_t key, float worst) const;
  // Seconds between the bot's looks at the track: `best` at skill 1, three times it at skill 0.
  double LookSeconds(double best) const;
};

}  // namespace Orvane::Bot
