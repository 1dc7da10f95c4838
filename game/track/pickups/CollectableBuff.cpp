/*
 * Turns a thrown token into coins or a weapon statistic when the squad touches it. OnCreate finds
 * the body and prepares the pop-up, and OnStart writes the labels once. While the token moves,
 * OnFrame watches its distance from the track's middle. OnInteraction pays out, shows the pop-up
 * and schedules the token's removal, while Hint reports the same gain beforehand.
 */
#include "game/track/pickups/CollectableBuff.h"

#include <cmath>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "game/data/PlayerData.h"
#include "game/flow/LevelManager.h"
#include "game/runner/Runner.h"
#include "game/shooting/RunnerShooterController.h"

namespace Orvane::RunnerGenerator {

void CollectableBuff::Describe(Engine::Schema<CollectableBuff>& s) {
  s.Inherit<Collectible>();
  s.Field("m_BuffType", &CollectableBuff::m_BuffType).Names({"Money", "FireRate", "Damage", "Range"});
  s.Field("m_Value", &CollectableBuff::m_Value);
  s.Field("m_FakeMultiplier", &CollectableBuff::m_FakeMultiplier);
  s.Field("m_ValueTexts", &CollectableBuff::m_ValueTexts);
  s.Field("m_FloatingText", &CollectableBuff::m_FloatingText);
  s.Field("m_TextSpawnPoint", &CollectableBuff::m_TextSpawnPoint);
}

void CollectableBuff::OnValidate(Engine::LoadIssues& issues) {
  if (m_BuffType < Data::DropType::Money || m_BuffType > Data::DropType::Range) {
    issues.Error("m_BuffType", "must be 0 (Money), 1 (FireRate), 2 (Damage) or 3 (Range)");
    // After reporting the error the type falls back to Money, so the code that chooses by type
    // still has a valid one.
    m_BuffType = Data::DropType::Money;
  }
  for (const auto& text : m_ValueTexts)
    if (text && !dynamic_cast<Engine::TextTarget*>(text.Get()))
      issues.Error("m_ValueTexts", "expected components that show text (TextLabels)");
}

void CollectableBuff::OnCreate() {
  m_Rigidbody = GetSceneObject().Get<Engine::Rigidbody>();
  // One pop-up is enough, since a token is picked up once.
  if (m_FloatingText) m_PopUp.Fill(m_FloatingText, 1, GetSceneObject());
}

std::string CollectableBuff::ShownValue() const {
  // The plus sign depends on m_Value alone. With the defaults, 100 * 10, the number formatted is
  // 1000 and a plus goes before it.
  return (m_Value > 0.0f ? "+" : "") + Engine::NumberFormat::Format(m_FakeMultiplier * m_Value, "{0}");
}

void CollectableBuff::OnStart() {
  if (m_ValueTexts.empty()) return;
  const std::string shown = ShownValue();
  for (const auto& ref : m_ValueTexts)
    if (auto* text = dynamic_cast<Engine::TextTarget*>(ref.Get())) text->SetText(shown);
}

void CollectableBuff::OnFrame() {
  Engine::Rigidbody* body = m_Rigidbody.Get();
  if (!body) return;
  // Projecting on m_TrackRight gives a signed distance in world units, which holds only while that
  // axis has length 1.
  const float side = glm::dot(GetTransform().Position() - m_TrackCenter, m_TrackRight);
  if (std::fabs(side) <= SIDE_LIMIT) return;
  const Engine::Vector3 velocity = body->Velocity();
  const float sideways = glm::dot(velocity, m_TrackRight);
  // Takes away just the part of the velocity along the axis: with the default axis, (3, -1, 8)
  // becomes (0, -1, 8), so falling and forward motion go on.
  if (sideways != 0.0f) body->SetVelocity(velocity - m_TrackRight * sideways);
}

void CollectableBuff::Hint(TrackHint& out) const {
  Collectible::Hint(out);
  out.m_Offer = TrackHint::OfferOf(m_BuffType);
  // Coins are paid as a whole number, so the hint drops the fraction too: 99.9 is reported as 99.
  // Statistics keep theirs.
  out.m_Value = m_BuffType == Data::DropType::Money ? std::trunc(m_Value) : m_Value;
}

void CollectableBuff::OnInteraction(Engine::Collider& collider) {
  // The token stays in the scene for a while after the pick-up, so a further touch must not pay
  // again.
  if (m_State != State::None) return;
  Interactable::OnInteraction(collider);
  if (m_BuffType == Data::DropType::Money) {
    if (auto* player = Data::Local::PlayerData::Instance())
      player->IncreaseInGameCoin(static_cast<int32_t>(m_Value), "interacted_collectible", true, &GetTransform());
  } else {
    Managers::LevelManager* level = Managers::LevelManager::Instance();
    Runner* runner = level ? level->GetRunner() : nullptr;
    Game::RunnerShooterController* shooter = runner ? runner->m_RunnerShooterController.Get() : nullptr;
    // Without a level, runner or shooter no statistic changes, but the pop-up and the removal
    // still follow.
    if (shooter) {
      auto& data = shooter->m_ShootData;
      if (m_BuffType == Data::DropType::FireRate) data.IncreaseFireRate(m_Value);
      if (m_BuffType == Data::DropType::Damage) data.IncreaseDamage(m_Value);
      if (m_BuffType == Data::DropType::Range) data.IncreaseRange(m_Value);
    }
  }
  if (m_FloatingText) {
    const Engine::SceneObject* at = m_TextSpawnPoint.Get();
    const Engine::Vector3 where = at ? at->GetTransform().Position() : GetTransform().Position();
    if (Engine::SceneObject* popup = m_PopUp.Take(where, Engine::Quaternion(1, 0, 0, 0))) {
      if (auto* label = popup->FindInChildren<Engine::TextLabel>(true))
        label->SetText(ShownValue() + " " + Data::DropTypeName(m_BuffType));
      // The pop-up has its own, longer timer and outlasts the token it came from.
      Engine::Destroy(popup, TEXT_LIFETIME);
    }
  }
  // Picked up, it no longer lands anywhere: it goes once its feedback has played.
  if (Engine::Rigidbody* body = m_Rigidbody.Get()) body->SetIsKinematic(true);
  Engine::Destroy(&GetSceneObject(), PICKED_LIFETIME);
}

}  // namespace Orvane::RunnerGenerator
