#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/CloneGatePreset.h"
#include "game/data/DropType.h"
#include "game/physics/TemplatePool.h"
#include "game/track/Interactable.h"
#include "game/track/TrackHint.h"

class CoreSlider;

namespace Orvane::Engine {
class FeedbackPlayer;
class MeshRenderer;
class Rigidbody;
}  // namespace Orvane::Engine

namespace Orvane::RunnerGenerator {

// A machine on the track with a gauge: every bullet hit adds a point, and each time the gauge
// reaches the next of its m_TotalDropCount marks (m_TotalHitCount hits in all) it throws a buff
// token (the preset's template for m_DropType) back towards the squad, flashes its lamp and
// lowers its basket; after its last throw it shuts down (broken, button red). Its decorative
// balls fill from the bottom with the overall progress; the gauge drains while nobody shoots,
// never below the mark reached. Touched by the squad, it stops. Its m_TotalDropCount tokens are
// made when it starts (waiting switched off in the level's pool container) and handed out as it
// throws, so a throw builds nothing in play. Its hint: a target giving its tokens' worth for
// every m_TotalHitCount / m_TotalDropCount hits, and in the way (touched, it gives no more).
class MoneyThrower : public Interactable, public ITrackHint {
 public:
  enum class FillState : int32_t { Scaling = 0, Unscaling = 1 };
  // One mark of the gauge.
  struct GateData {
    float m_TriggerValue = 0.0f;
    // The basket's height at the mark, below where it started.
    float m_BasketY = 0.0f;
    static void Describe(Engine::Schema<GateData>& s);
  };

  // Seconds of a colour change, of a ball's growing or shrinking, before the next mark counts
  // and before a thrown token spins.
  static constexpr float COLOR_SECONDS = 0.3f;
  static constexpr float BALL_SECONDS = 0.2f;
  static constexpr float EVOLVE_DELAY = 0.1f;
  static constexpr float SPIN_DELAY = 0.25f;
  // How far the basket goes down over all the throws.
  static constexpr float BASKET_DROP = 5.0f;

  Data::DropType m_DropType = Data::DropType::Money;
  // Written into every thrown token.
  float m_Value = 0.0f;
  Engine::Ref<Engine::SceneObject> m_DropPoint;
  Data::CloneGatePreset* m_Preset = nullptr;
  Engine::Ref<Engine::SceneObject> m_Basket;
  // Painted in the preset's colour, with the side renderers.
  Engine::Ref<Engine::MeshRenderer> m_MachineRenderer;
  std::vector<Engine::Ref<Engine::MeshRenderer>> m_MachineSideRenderers;
  // Flashes green then red at each throw.
  Engine::Ref<Engine::MeshRenderer> m_LampRenderer;
  // Turns red when the machine is spent.
  Engine::Ref<Engine::MeshRenderer> m_ButtonRenderer;
  std::vector<Engine::Ref<Engine::SceneObject>> m_FillableBalls;
  // Progress to the next throw.
  Engine::Ref<CoreSlider> m_IndicatorSlider;
  float m_DropPushPower = 100.0f;
  float m_DropRotatePower = 100.0f;
  int32_t m_TotalDropCount = 0;
  int32_t m_TotalHitCount = 0;
  float m_ValueDecreaseMultiplier = 0.1f;
  Engine::Ref<Engine::FeedbackPlayer> m_DamageFeedback;
  Engine::Ref<Engine::FeedbackPlayer> m_BreakFeedback;
  // The balls sorted by height, lowest first, with each one's running scale routine and last
  // direction (at the same index).
  std::vector<Engine::Ref<Engine::SceneObject>> m_CurrentFillableBalls;
  std::vector<Engine::RoutineHandle> m_BallRoutines;
  std::vector<FillState> m_FillableBallStates;
  // The marks, built when the machine starts (m_TotalDropCount + 1 of them, the first at 0).
  std::vector<GateData> m_GateDataList;
  GateData m_CurrentGateData;
  GateData m_NextGateData;
  int32_t m_CurrentLevel = 0;
  float m_FixedValue = 0.0f;
  float m_LerpValue = 0.0f;
  // A throw is being processed: hits wait.
  bool m_IsEvolving = false;

  // Ignored while touched, spent or throwing; otherwise one gauge point and the damage feedback.
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  // The interactable's break, then the break feedback.
  void Break() override;

  void Setup();
  // Makes the tokens ahead, under the level's pool container (under the machine without a level).
  void PrepareTokens();
  void UpdateGateColor();
  // One point; at the next mark a throw, and the mark counts EVOLVE_DELAY seconds later.
  void IncreaseValue(float damage);
  void DecreaseValue();
  // Past the mark: the next one, or, after the last throw, the machine is spent.
  void Evolve();
  // Sorts the balls and starts shrinking them all.
  void SetBalls();
  // The slider, the basket and the balls from the displayed gauge.
  void UpdateIndicator();
  // Throws a token from the drop point.
  void Drop();
  // Tokens thrown so far.
  int32_t DropCount() const { return m_Drops; }
  void Hint(TrackHint& out) const override;

  void OnStart() override;
  void OnFrame() override;
  // A preset entry for m_DropType; at least one throw.
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<MoneyThrower>& s);

 private:
  Engine::Routine IE_Drop(Engine::Ref<Engine::Rigidbody> body);
  Engine::Routine IE_ColorChange(Engine::Ref<Engine::MeshRenderer> renderer, Engine::Color color);
  Engine::Routine IE_LampColorChange();
  Engine::Routine IE_Scale(Engine::Ref<Engine::SceneObject> ball, Engine::Vector3 target);
  void StartScale(size_t index, FillState state);
  const GateData& Mark(int32_t index) const;

  Engine::Vector3 m_BasketStart{0.0f};
  Managers::TemplatePool m_Tokens;
  int32_t m_Drops = 0;
};

}  // namespace Orvane::RunnerGenerator
