#pragma once

#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/DropType.h"
#include "game/physics/TemplatePool.h"
#include "game/track/pickups/Collectible.h"

namespace Orvane::Engine {
class Rigidbody;
}

namespace Orvane::RunnerGenerator {

// A physical token (a money thrower throws them): picked up by the squad it adds m_Value coins
// to the run's purse (with the coin effect, "OnCollectMoney") or m_Value to the weapon's
// damage, fire rate or range. Its labels show m_Value x m_FakeMultiplier. Thrown off the side,
// it loses its sideways speed once it is more than SIDE_LIMIT from the track's middle. Its pop-up
// is made with the token (waiting switched off under it) and moved out when it is picked up.
class CollectableBuff : public Collectible {
 public:
  // Distance from the track's middle past which the token stops moving sideways.
  static constexpr float SIDE_LIMIT = 5.0f;
  // Seconds a pop-up text stays; seconds a picked-up token stays for its feedback.
  static constexpr float TEXT_LIFETIME = 2.0f;
  static constexpr float PICKED_LIFETIME = 1.0f;

  Data::DropType m_BuffType = Data::DropType::Money;
  float m_Value = 100.0f;
  float m_FakeMultiplier = 10.0f;
  // Components that show text (TextLabel).
  std::vector<Engine::Ref<Engine::Component>> m_ValueTexts;
  // Pop-up on pick-up; its first text label (on it or below) gets "+N Type".
  Engine::TemplateRef m_FloatingText;
  Engine::Ref<Engine::SceneObject> m_TextSpawnPoint;
  // The token's own body, found when it is created.
  Engine::Ref<Engine::Rigidbody> m_Rigidbody;
  // The track's middle and its sideways axis where the token was thrown (the thrower sets
  // them); by default the world's origin and x axis.
  Engine::Vector3 m_TrackCenter{0.0f};
  Engine::Vector3 m_TrackRight{1.0f, 0.0f, 0.0f};

  // The body, and the pop-up made ahead.
  void OnCreate() override;
  // The labels.
  void OnStart() override;
  void OnFrame() override;
  // The pick-up: the interactable's interaction, then the coins or the statistic, the pop-up,
  // and the token goes a moment later.
  void OnInteraction(Engine::Collider& collider) override;
  // A pick-up of m_Value coins or of m_Value on its statistic (what it really gives, not the
  // number shown).
  void Hint(TrackHint& out) const override;
  // "+N" (or "N" for 0 and below) with N = m_Value x m_FakeMultiplier.
  std::string ShownValue() const;

  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<CollectableBuff>& s);

 private:
  Managers::TemplatePool m_PopUp;
};

}  // namespace Orvane::RunnerGenerator
