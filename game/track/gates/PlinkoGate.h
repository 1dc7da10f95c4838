#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "game/physics/TemplatePool.h"
#include "game/track/gates/GateDefault.h"

class CoreSlider;

namespace Orvane::RunnerGenerator {

// A stat gate whose number stays as set: while open, every bullet hit drops the current level's
// number of balls (physics bodies) into its container and fills its gauge, which levels the gate
// up (more balls per hit) as it reaches each level's mark. Passing it applies its statistic as a
// stat gate's. Hits count only while it has a damageable module in use. The balls are made when
// the gate starts (PREPARED_BALLS of them, waiting switched off in the level's pool container)
// and handed out and taken back (by the zone that swallows one, or m_BallLifetime after their
// drop), so hits build nothing in play; while all of them are out, a hit drops none.
class PlinkoGate : public GateDefault {
 public:
  // One level: the gauge mark that reaches it, and the balls each hit drops.
  struct GateData {
    int32_t m_TriggerValue = 10;
    int32_t m_CloneCount = 1;
    static void Describe(Engine::Schema<GateData>& s);
  };

  // The balls of the board, made ahead: a hit while they are all out drops none until one comes
  // back (swallowed by a zone, or at the end of its lifetime). A weak squad has at most 8 out at
  // once; a strong one would pour hundreds of bodies onto the board in a few seconds.
  static constexpr int PREPARED_BALLS = 24;

  std::vector<GateData> m_GateDataList;
  // A ball: a template with a rigid body.
  Engine::TemplateRef m_PlinkoBall;
  Engine::Ref<Engine::SceneObject> m_SpawnPoint;
  float m_ValueDecreaseMultiplier = 0.1f;
  // Seconds a ball stays once dropped (0 keeps it for the level).
  float m_BallLifetime = 6.0f;
  // Progress from the current level's mark to the next.
  Engine::Ref<CoreSlider> m_GaugeSlider;
  GateData m_CurrentGateData;
  GateData m_NextGateData;
  // Counted from 0.
  int32_t m_CurrentLevel = 0;
  float m_FixedValue = 0.0f;

  // The current and the next level.
  void Setup();
  void IncreaseValue(float damage);
  void DecreaseValue();
  // The next level (the last one repeats), the gauge from its mark.
  void Evolve();
  // The current level's balls, each pushed down and to a side at random.
  void GeneratePlinkoBall();
  // Makes the balls ahead, under the level's pool container (under the gate without a level).
  void PrepareBalls();
  // Balls dropped so far.
  int32_t DroppedCount() const { return m_Dropped; }
  // Puts one of this gate's balls back in its pool at once (a zone swallowed it); false for
  // anything else.
  bool TakeBackBall(Engine::SceneObject& ball) { return m_Balls.Return(ball); }
  // Balls made, waiting or out.
  size_t BallCount() const { return m_Balls.Count(); }

  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  using GateDefault::Damage;
  // A stat gate's, but hits raise its number only through the balls they drop (what reaches a
  // multiplier zone), which no hint foretells: nothing per hit.
  void Hint(TrackHint& out) const override;
  void OnStart() override;
  void OnFrame() override;
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<PlinkoGate>& s);

 private:
  const GateData& Level(int32_t index) const;
  Managers::TemplatePool m_Balls;
  int32_t m_Dropped = 0;
};

}  // namespace Orvane::RunnerGenerator
