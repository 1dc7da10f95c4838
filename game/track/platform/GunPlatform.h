#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/shooting/Reward.h"
#include "game/track/FloatingTextRing.h"
#include "game/track/Interactable.h"
#include "game/track/minions/IPushable.h"

namespace Orvane::Engine {
class ParticleBurst;
}
namespace Orvane::Game {
class BaseShooter;
}

namespace Orvane::RunnerGenerator {

class CloneMinion;
class Skill;
class SimulationArea;

// A weapon on a stand in a simulation area. Clone minions push it along the area (each push
// spends some of the area's health, and the platform moves faster per push as the health runs
// down) over a row of reward slots, whose rewards jump onto its weapon; when the squad reaches
// it, the squad takes the weapon over with the buffs collected on the way.
//
// It moves along its own forward axis, or along the track when it stands on one by a
// TrackPlacement; never past the area's last platform, and not at all once the area's health
// is spent.
class GunPlatform : public Interactable, public IRewardReceiver, public IPushable {
 public:
  // Seconds a reward's pop-up stays, riding with the platform, and how far it rises meanwhile.
  static constexpr float TEXT_LIFETIME = 2.0f;
  static constexpr float TEXT_RISE = 1.0f;

  // Pop-up for each reward, holding a text label in a child.
  Engine::TemplateRef m_FloatingText;
  Engine::Ref<Engine::SceneObject> m_FloatingTextSpawnPoint;
  // The weapon on the platform (a simulation weapon).
  Engine::Ref<Game::BaseShooter> m_Shooter;
  Engine::Ref<Engine::ParticleBurst> m_RewardParticle;
  Engine::Ref<Engine::FeedbackPlayer> m_BuffFeedback;
  // Totals of the buff rewards, added to the squad's shot data when it takes the weapon.
  float m_FireRateBuff = 0.0f;
  float m_DamageBuff = 0.0f;
  float m_RangeBuff = 0.0f;
  // Found among the platform's parents when it starts.
  Engine::Ref<SimulationArea> m_SimulationArea;
  bool m_IsStopped = false;
  // Pop-ups made at load and shown in turn.
  int32_t m_FloatingTextCount = 3;
  // Clone minions that may push at once (they become the platform's children meanwhile): room
  // made at load.
  int32_t m_MaxPushers = 256;

  // The area, the pop-ups, room for the pushers, and the skill copies the level's bullets
  // will carry once the squad has the weapon.
  void OnStart() override;
  // The squad's touch: once, the platform stops and the squad takes the weapon and the totals.
  void OnInteraction(Engine::Collider& collider) override;
  // The frame's pushes, summed, move the platform once: moving it re-places it on the track
  // and its whole subtree (the pushers riding on it among them), so a move per push would cost
  // the square of the pushers.
  void OnAfterFrame() override;
  void OnValidate(Engine::LoadIssues& issues) override;

  // No more moving; every clone minion on the platform goes idle, steps off and leaves.
  void Stop();
  // A push by `cloneMinion` lasting `distance` ÷ `speed` seconds, moving the platform by
  // `speed` per second (scaled by the area); ignored once stopped. At its end the clone
  // minion drops off, faints and leaves.
  void IncreasePushValue(CloneMinion* cloneMinion, float distance, float speed) override;
  // IPushable: the platform itself, stopped once it has reached its end.
  Engine::Component& Pushed() override { return *this; }
  bool IsStopped() const override { return m_IsStopped; }
  // A reward arrived: its pop-up ("+N Type" for a buff, the type for a skill) over the platform,
  // the feedback and the particles.
  void Buff(Reward& reward) override;
  // The skill goes straight into the weapon (no caller in play).
  void AddSkillToGun(Skill* skill);

  Engine::Component& ReceiverComponent() override { return *this; }
  // The weapon's position (the platform's without one).
  Engine::Vector3 RewardTarget() override;

  // Pushes running now, and the game time when one last ran.
  int32_t ActivePushes() const { return m_ActivePushes; }
  double LastPushTime() const { return m_LastPushTime; }
  // How far the platform has moved.
  float Travelled() const { return m_Travelled; }

  static void Describe(Engine::Schema<GunPlatform>& s);

 private:
  Engine::Routine IE_Push(Engine::Ref<CloneMinion> cloneMinion, uint32_t life, float duration, float speed);
  Engine::Routine IE_HideText(int slot, uint32_t serial);
  void Move(float distance);
  // Applies m_PendingMove.
  void ApplyPendingMove();
  // Makes the copies of the area's skills that the bullets of the weapon's pool will carry.
  void PrepareBullets();

  FloatingTextRing m_Texts;
  std::vector<CloneMinion*> m_Pushers;
  int32_t m_ActivePushes = 0;
  double m_LastPushTime = -1.0;
  float m_Travelled = 0.0f;
  // Distance pushed this frame, not yet moved.
  float m_PendingMove = 0.0f;
};

}  // namespace Orvane::RunnerGenerator
