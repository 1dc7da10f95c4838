#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/track/Interactable.h"
#include "game/track/TrackHint.h"

namespace Orvane::Engine {
class FeedbackPlayer;
}
namespace Orvane::Managers {
class Pooler;
}

namespace Orvane::RunnerGenerator {

// A card the squad fills by shooting it: each hit puts one more soldier on it (its damageable
// module counts them), up to m_MaxSoldier; the first hit after that, or the squad running into
// it, collects it. A collected card with soldiers on it slides off to the left side of the
// track and releases them one after the other, m_PerSoldierSpawnDelay apart: pooled figures,
// their own behaviour switched off, scaled to SOLDIER_SCALE, given a box collider and a body
// that cannot turn, put on the track where the card stood and pushed on along it PUSH_AFTER
// seconds later, so that they slide ahead of the squad and knock into what stands there
// (ReleasedSoldier); an empty one simply stops reacting.
class CollectibleSoldierCard : public Interactable, public ITrackHint {
 public:
  // Where the card slides to, from where it stands: this far left of the track's middle, up
  // and ahead, along its own axes (the track's, where it stands).
  static constexpr float CONVEYOR_SIDE = -7.25f;
  static constexpr float CONVEYOR_UP = 2.0f;
  static constexpr float CONVEYOR_AHEAD = 15.0f;
  // A released soldier: its scale (the figure is modelled at a fifth of the squad's size), its
  // box in its own units, the push and when it comes, and the drag that caps its speed (at
  // about 20 units a second, well ahead of the squad's 7.5).
  static constexpr float SOLDIER_SCALE = 5.0f;
  static constexpr Engine::Vector3 SOLDIER_BOX_CENTER{0.0f, 0.25f, 0.0f};
  static constexpr Engine::Vector3 SOLDIER_BOX_SIZE{0.3f, 0.5f, 0.3f};
  static constexpr float PUSH_FORCE = 30.0f;
  static constexpr float PUSH_AFTER = 0.35f;
  static constexpr float SOLDIER_DRAG = 1.5f;

  int32_t m_MaxSoldier = 5;
  float m_ConveyorAnimDuration = 0.3f;
  float m_PerSoldierSpawnDelay = 0.1f;
  // Fill targets (MeshRenderers with the fill shader, interface images): the silhouettes are
  // left as they are, the fills show the card's count over its maximum.
  std::vector<Engine::Ref<Engine::Component>> m_SilhouetteList;
  std::vector<Engine::Ref<Engine::Component>> m_FillList;
  // A text target: "count/max".
  Engine::Ref<Engine::Component> m_InfoText;
  // Pool 0 holds the soldier figures.
  Engine::Ref<Managers::Pooler> m_SoldierPooler;
  Engine::Ref<Engine::FeedbackPlayer> m_FullFeedbacks;
  bool m_isFull = false;

  // The soldiers on the card: its damageable module's hit count (0 without one).
  int32_t SoldierCount() const;
  // The text and the fills from the count.
  void UpdateElements();
  // Empty: not full, no soldiers, fills at 0.
  void Customize();
  // Every fill at `amount` (0..1).
  void Fill(float amount);
  // Once: full, collected, the full feedbacks.
  void Full();
  // Once: colliders off and, with soldiers on it, the slide and their release.
  void Collect();
  bool IsCollected() const { return m_Collected; }

  // The bullet goes first; then one more soldier, or, on a full card, the collection.
  void Damage(Bullet* bullet, const Engine::Vector3& hitPoint) override;
  // The first touch only: the interactable's interaction, then Collect().
  void OnInteraction(Engine::Collider& collider) override;
  // A pick-up and a target of soldiers: one more a hit until it is full.
  void Hint(TrackHint& out) const override;
  void OnStart() override;
  // A card needs its damageable module (it counts the soldiers) and fill and text targets of the
  // right kinds.
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<CollectibleSoldierCard>& s);

 private:
  Engine::Routine IE_GoConveyor();
  Engine::Routine IEStartSoldierSpawn();
  // Gets a pooled figure ready to slide: its behaviour off, at the release point, scaled, its
  // collider and body (added once, re-armed on every release).
  void Arm(Engine::SceneObject& soldier) const;
  // The damage of the level's squad (1 without one): what a soldier's knock hits with.
  static float SquadDamage();

  bool m_Collected = false;
  Engine::Vector3 m_ReleasePoint{0.0f};
  Engine::Vector3 m_ReleaseForward{0.0f, 0.0f, 1.0f};
};

}  // namespace Orvane::RunnerGenerator
