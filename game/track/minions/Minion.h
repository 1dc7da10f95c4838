#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/MinionAnimState.h"
#include "game/track/FloatingTextRing.h"
#include "game/track/obstacles/Obstacle.h"

class CoreSlider;

namespace Orvane::Engine {
class Animator;
class MeshRenderer;
}  // namespace Orvane::Engine
namespace Orvane::IncrementalIdle {
class IncrementalManager;
struct IncrementalValue;
}  // namespace Orvane::IncrementalIdle
namespace Orvane::Managers {
class Pooler;
}

namespace Orvane::RunnerGenerator {

class CloneMinion;

// A figure on the track that multiplies when shot: every hit throws out clone minions (as many
// as its level's clone count, which the "CloneNo" upgrade raises) that roll ahead and push the
// gun platform, fills its gauge by one, and bulges its body. A full gauge evolves it: the next
// level's size, the next colour, the gauge empty. The gauge drains while nobody shoots.
// Touching it does not hurt the squad, but a touched minion throws no more clones.
//
// Clone minions come from the scene's pooler whose pool copies m_CloneMinion (made at load);
// without one they are made in play, with one warning.
class Minion : public Obstacle {
 public:
  // One level of the minion.
  struct MinionData {
    Engine::Color m_Color = Engine::Color::White();
    Engine::Vector3 m_Scale{1.0f};
    // The gauge's length: hits needed to evolve.
    int32_t m_TriggerValue = 10;
    int32_t m_CloneCount = 1;
    float m_PushPower = 1.0f;
    float m_PushValue = 2.0f;
    // m_CloneCount as configured, kept when the minion is created.
    int32_t m_BaseCloneCount = 0;
    static void Describe(Engine::Schema<MinionData>& s);
  };

  static constexpr float TEXT_SHIVER_SECONDS = 0.2f;
  static constexpr float TEXT_SECONDS = 2.0f;
  static constexpr float TEXT_SCALE = 1.3f;
  // The hit bulge: each half this long, up to this weight.
  static constexpr float BULGE_SECONDS = 0.2f;
  static constexpr float BULGE_WEIGHT = 100.0f;

  std::vector<MinionData> m_MinionDataList;
  // Counted from 1.
  int32_t m_CurrentLevel = 1;
  Engine::Ref<Engine::Animator> m_Animator;
  Engine::TemplateRef m_CloneMinion;
  // The body: tinted, scaled with the level, and bulged by its blend shape 0 on each hit.
  Engine::Ref<Engine::MeshRenderer> m_Renderer;
  // Further surfaces whose blend shape 0 follows the body's (the face on it).
  std::vector<Engine::Ref<Engine::MeshRenderer>> m_BulgeRenderers;
  Engine::TemplateRef m_FloatingText;
  Engine::Ref<Engine::SceneObject> m_TextSpawnPoint;
  Engine::Ref<Engine::FeedbackPlayer> m_DamageFeedback;
  Engine::Ref<CoreSlider> m_IndicatorSlider;
  // Components that show text: the clones per hit now, and after one more.
  Engine::Ref<Engine::Component> m_CurrentCloneText;
  Engine::Ref<Engine::Component> m_NextCloneText;
  // Gauge points drained per second.
  float m_ValueDecreaseMultiplier = 5.0f;
  // Pop-ups made at load and shown in turn.
  int32_t m_FloatingTextCount = 4;
  Data::MinionAnimState m_AnimState = Data::MinionAnimState::Idle;
  MinionData m_CurrentMinionData;
  int32_t m_ColorIndex = 0;
  // The gauge, in points, and as displayed.
  float m_FixedValue = 0.0f;
  float m_LerpValue = 0.0f;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;
  void OnValidate(Engine::LoadIssues& issues) override;

  // The interactable's touch only: the squad is not knocked back.
  void OnInteraction(Engine::Collider& collider) override;
  // The interactable's damage; then, while untouched, clones, a gauge point, the bulge and the
  // hit feedback.
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  // A target that throws its clone count of clones a hit while untouched; never in the way.
  void Hint(TrackHint& out) const override;

  void SetBaseCloneCounts();
  // Every level's clone count: ⌊"CloneNo"⌋ + its configured count.
  void SetCloneCounts();
  // The current level's record, texts, colour, scale; idle.
  void Setup();
  void IncreaseValue();
  void DecreaseValue();
  void UpdateIndicator();
  void UpdateAnimator();
  // The current level's clone count of clone minions rolling away from `hitPoint`.
  void Clone(const Engine::Vector3& hitPoint);
  void Evolve();
  void OnPropertyUpgraded(const std::string& id, const IncrementalIdle::IncrementalValue& value);
  // Clone minions thrown so far.
  int64_t ClonesThrown() const { return m_ClonesThrown; }

  static void Describe(Engine::Schema<Minion>& s);

 private:
  Engine::Routine IE_Text();
  Engine::Routine IE_Damage();
  void SetBulge(float weight);
  float CloneNoValue();
  // The clones the pool of this minion's clone template holds.
  int32_t ClonePoolSize() const;
  void AdvanceColor();
  // Texts, colour and scale of the current record.
  void Refresh();
  CloneMinion* TakeClone();
  const MinionData* Record(int32_t index) const;

  Engine::Ref<IncrementalIdle::IncrementalManager> m_Upgrades;
  Engine::Ref<Managers::Pooler> m_ClonePool;
  int32_t m_ClonePoolIndex = -1;
  bool m_WarnedNoPool = false;
  Engine::RoutineHandle m_HitRoutine;
  FloatingTextRing m_Texts;
  int64_t m_ClonesThrown = 0;
  // Clones thrown in the frame m_CloneFrame: a frame throws at most ClonePoolSize().
  int64_t m_CloneFrame = -1;
  int32_t m_ClonesThisFrame = 0;
};

}  // namespace Orvane::RunnerGenerator
