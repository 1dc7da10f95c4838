/*
 * Hashes a seed, a key and a salt into repeatable numbers, and scales the bot's mistakes by how
 * far its skill falls short of 1. Draws change no state, so their order does not matter.
 */
#include "game/bot/BotSkill.h"

#include <algorithm>

namespace Orvane::Bot {

namespace {
// SplitMix64's finaliser: every input bit reaches every output bit.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

double Clumsiness(float skill) { return 1.0 - std::clamp(static_cast<double>(skill), 0.0, 1.0); }
}  // namespace

double BotSkill::Draw(uint64_t key, uint64_t salt) const {
  const uint64_t bits = Mix(Mix(Mix(m_Seed) ^ key) ^ salt);
  // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
  return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);
}

bool BotSkill::Errs(uint64_t key, uint64_t salt, double worst) const {
  return Draw(key, salt) < Clumsiness(m_Skill) * worst;
}

float BotSkill::AimError(uint64_t key, float worst) const {
  return static_cast<float>((Draw(key, 0xA1Full) * 2.0 - 1.0) * Clumsiness(m_Skill) * worst);
}

double BotSkill::LookSeconds(double best) const { return best * (1.0 + 2.0 * Clumsiness(m_Skill)); }

}  // namespace Orvane::Bot
