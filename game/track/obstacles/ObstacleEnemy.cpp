/*
 * Keeps an enemy's pose and health bar in step with its state. m_Type is the source of the pose:
 * OnStart and OnFrame copy it to the animator, so code that changes m_Type need not touch the
 * animator. The bar is written at the start and after each hit. A touch outside the finishing run
 * also breaks an enemy whose hat module is in use.
 */
#include "game/track/obstacles/ObstacleEnemy.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/Runner.h"
#include "game/track/ModuleDamageable.h"
#include "game/track/ModuleDropHat.h"

namespace Orvane::RunnerGenerator {

void ObstacleEnemy::Describe(Engine::Schema<ObstacleEnemy>& s) {
  s.Inherit<Obstacle>();
  s.Field("m_Type", &ObstacleEnemy::m_Type).Names({"Standing", "Aiming", "Death"});
  s.Field("m_BarRemap", &ObstacleEnemy::m_BarRemap);
  s.Field("m_Animator", &ObstacleEnemy::m_Animator);
  s.Field("m_Renderer", &ObstacleEnemy::m_Renderer);
}

void ObstacleEnemy::OnValidate(Engine::LoadIssues& issues) {
  if (!m_Animator) issues.Error("m_Animator", "an enemy needs the Animator that poses it");
  if (!m_Renderer) issues.Error("m_Renderer", "an enemy needs the MeshRenderer of its health bar");
  if (!GetSceneObject().FindInChildren<Game::ModuleDamageable>(true))
    issues.Error("m_ModuleDamageable", "an enemy needs a ModuleDamageable on its object or below it");
}

void ObstacleEnemy::OnStart() {
  if (Engine::Animator* animator = m_Animator.Get()) {
    animator->SetInteger(STATE_PARAMETER, static_cast<int32_t>(m_Type));
    if (m_Type == Type::Aiming) {
      Engine::Transform& t = animator->GetTransform();
      // The turn is added to the rotation the animator already has, and just here: an enemy
      // switched to Aiming later changes pose without turning.
      t.SetLocalRotation(t.LocalRotation() * Engine::Math::Euler({0.0f, AIMING_TURN, 0.0f}));
    }
  }
  SetBar(m_BarRemap.y);
}

void ObstacleEnemy::OnFrame() {
  Engine::Animator* animator = m_Animator.Get();
  // Comparing first means the parameter is written only when it differs from m_Type, as after
  // Break.
  if (animator && animator->GetInteger(STATE_PARAMETER) != static_cast<int32_t>(m_Type))
    animator->SetInteger(STATE_PARAMETER, static_cast<int32_t>(m_Type));
}

float ObstacleEnemy::BarValue() const {
  const Game::ModuleDamageable* module = m_ModuleDamageable.Get();
  if (!module) return m_BarRemap.y;
  // The health the module started from is the full bar: the authored maximum for a Health
  // enemy, the upgraded figure for a HitCount one.
  const float full = module->StartHealth();
  // A starting health of zero or less counts as an empty bar, which avoids dividing by zero. With
  // the default remap (-2, 3), 50 health of 100 gives -2 + 5 * 0.5 = 0.5.
  const float fraction = full > 0.0f ? module->m_Health / full : 0.0f;
  return m_BarRemap.x + (m_BarRemap.y - m_BarRemap.x) * fraction;
}

void ObstacleEnemy::SetBar(float value) {
  if (Engine::MeshRenderer* renderer = m_Renderer.Get()) renderer->SetFloat(BAR_PROPERTY, value);
}

void ObstacleEnemy::Damage(Bullet* bullet, const Engine::Vector3& hitPoint) {
  Obstacle::Damage(bullet, hitPoint);
  // Must follow the base call, so that the bar shows the health as this hit left it.
  SetBar(BarValue());
}

void ObstacleEnemy::OnInteraction(Engine::Collider& collider) {
  Obstacle::OnInteraction(collider);
  const Runner* runner = CurrentRunner();
  // On the finishing run the base has already asked for the level's completion, so the enemy keeps
  // standing.
  if (runner && runner->m_State == Runner::State::Finish) return;
  Game::ModuleDropHat* hat = m_ModuleDropHat.Get();
  if (!hat || !hat->m_UseModule) return;
  Break();
  hat->DropHat();
}

void ObstacleEnemy::Break() {
  if (m_State == State::Broken) return;
  Obstacle::Break();
  m_Type = Type::Death;
}

}  // namespace Orvane::RunnerGenerator
