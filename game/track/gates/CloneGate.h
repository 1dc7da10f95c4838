#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/physics/TemplatePool.h"
#include "game/track/gates/GateDefault.h"

class CoreSlider;

namespace Orvane::Engine {
class BezierPath;
class Camera;
class Material;
class MeshRenderer;
}  // namespace Orvane::Engine

namespace Orvane::IncrementalIdle {
class IncrementalManager;
struct IncrementalValue;
}  // namespace Orvane::IncrementalIdle

namespace Orvane::RunnerGenerator {

// A stat gate with a gauge. Every bullet hit raises its number as a stat gate's and adds one
// point to the gauge; a deformer slides along a Bezier path and the surfaces of m_RendererList
// bulge ("_Percent") as the gauge fills, each showing the picture its camera draws
// ("_RenderTex"); the same surface of every clone gate shares one material and one picture. The hit that would fill the
// gauge spits out a copy of the gate as a plain stat gate (m_SpawnGate), which grows from nothing and jumps ahead onto
// the track, and the gate moves to its next level, whose gauge is longer. The gauge drains while nobody shoots. Passing
// the gate applies its statistic as a stat gate's and freezes all of this.
//
// Hits count only while the gate has a damageable module in use. The copies are made when the
// gate starts (PREPARED_COPIES of them, waiting switched off in the level's pool container) and
// handed out as the gauge fills, so a full gauge builds nothing in play; once they are all out,
// a full gauge still levels the gate up but spits out nothing more.
class CloneGate : public GateDefault {
 public:
  // One level of the gate.
  struct GateData {
    // The gauge's length at this level, in hits.
    float m_TriggerValue = 10.0f;
    // Kept at the "CloneNo" upgrade's value + 1; one copy comes per full gauge.
    int32_t m_CloneCount = 1;
    static void Describe(Engine::Schema<GateData>& s);
  };

  // Seconds a copy takes to grow, and to jump.
  static constexpr float GROW_SECONDS = 0.5f;
  static constexpr float JUMP_SECONDS = 0.5f;
  // Height of the jump's arc, and how far from the track's middle a copy may land.
  static constexpr float JUMP_HEIGHT = 10.0f;
  static constexpr float LANDING_SIDE_LIMIT = 2.5f;
  // The copies a gate spits out at most: a weak squad fills its gauge once or twice as it runs
  // by, the bot's strong squads of the campaign's later loops up to nine times (the track ahead
  // would fill with gates).
  static constexpr int PREPARED_COPIES = 8;

  std::vector<GateData> m_GateDataList;
  // Gauge points drained per second while the gate is untouched.
  float m_ValueDecreaseMultiplier = 0.1f;
  Engine::Ref<Engine::SceneObject> m_ClonePoint;
  // "_Percent" of the surfaces at an empty (x) and a full (y) gauge.
  Engine::Vector2 m_BulgePercents{0.0f, 1.0f};
  // A component that shows text; hidden while the question mark stands.
  Engine::Ref<Engine::Component> m_CloneText;
  Engine::Ref<Engine::BezierPath> m_BezierPath;
  Engine::Ref<Engine::SceneObject> m_Deformer;
  std::vector<Engine::Ref<Engine::MeshRenderer>> m_RendererList;
  // One per renderer, in the same order; each draws the picture its renderer shows.
  std::vector<Engine::Ref<Engine::Camera>> m_CameraList;
  // The stat gate a full gauge spits out.
  Engine::TemplateRef m_SpawnGate;
  // The gauge bar under the gate (its fill is the displayed gauge over the level's length).
  Engine::Ref<CoreSlider> m_GaugeSlider;
  GateData m_CurrentGateData;
  // Counted from 1.
  int32_t m_CurrentLevel = 1;
  // The gauge, in points, and as displayed (eased towards it).
  float m_FixedValue = 0.0f;
  float m_LerpValue = 0.0f;

  void SetQuestionMark() override;
  void RemoveQuestionMark() override;
  // Ignored without a damageable module in use; otherwise the module hears it, then the
  // question mark takes it or the number and the gauge go up (or a copy comes out).
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  using GateDefault::Damage;

  // The level's record, and each surface's own material showing its camera's own image.
  void Setup();
  // Makes the copies ahead, under the level's pool container (under the gate without a level).
  void PrepareCopies();
  // Every level's clone count from the "CloneNo" upgrade.
  void SetCloneCounts();
  // One gauge point for a hit (the damage does not matter), or a copy when it would fill.
  void IncreaseValue(float damage);
  // The drain of one frame.
  void DecreaseValue();
  // The next level (the last one repeats): its gauge, empty.
  void Evolve();
  void UpdateDeformerPosition();
  void UpdateFillPercent();
  void OnPropertyUpgraded(const std::string& id, const IncrementalIdle::IncrementalValue& value);
  // The copies this gate spat out so far.
  int32_t SpawnedCount() const { return m_Spawned; }

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;
  // At least one level with a gauge; a camera for each surface.
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<CloneGate>& s);

 private:
  Engine::Routine IE_Clone();
  Engine::Routine IE_Movement(Engine::Ref<Engine::SceneObject> target);
  float TriggerValue() const {
    return m_CurrentGateData.m_TriggerValue > 0.0f ? m_CurrentGateData.m_TriggerValue : 1.0f;
  }

  Engine::Ref<IncrementalIdle::IncrementalManager> m_Upgrades;
  Managers::TemplatePool m_Copies;
  int32_t m_Spawned = 0;
  // The material each surface shows, shared with the same surface of every other clone gate.
  std::vector<std::shared_ptr<Engine::Material>> m_SurfaceMaterials;
};

}  // namespace Orvane::RunnerGenerator
