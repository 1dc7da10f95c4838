/*
 * Feeds a fixed amount to one gate for each accepted object that enters its trigger. The amount
 * goes through the gate's Damage(float), which adds it to the number and redraws the gate, and the
 * object is then used up: taken back by a plinko gate or destroyed. The zone's own text and tint
 * are drawn at start only, so a later change of m_IncreaseValue would not show.
 */
#include "game/track/gates/GateMultiplier.h"

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/gates/GateDefault.h"
#include "game/track/gates/PlinkoGate.h"

namespace Orvane::RunnerGenerator {

void GateMultiplier::Describe(Engine::Schema<GateMultiplier>& s) {
  s.Field("m_LayerMask", &GateMultiplier::m_LayerMask);
  s.Field("m_Gate", &GateMultiplier::m_Gate);
  s.Field("m_IncreaseValue", &GateMultiplier::m_IncreaseValue);
  s.Field("m_ValueText", &GateMultiplier::m_ValueText);
  s.Field("m_Renderer", &GateMultiplier::m_Renderer);
}

void GateMultiplier::OnValidate(Engine::LoadIssues& issues) {
  if (!m_Gate) issues.Error("m_Gate", "names no GateDefault to feed");
  if (m_ValueText && !dynamic_cast<Engine::TextTarget*>(m_ValueText.Get()))
    issues.Error("m_ValueText", "expected a component that shows text (a TextLabel)");
}

void GateMultiplier::OnStart() {
  GateDefault* gate = m_Gate.Get();
  if (Engine::MeshRenderer* renderer = m_Renderer.Get(); renderer && gate) {
    // The fed gate's preset picks the colour by the sign of the amount, so zone and gate share one
    // palette; without a gate the renderer keeps its own colour.
    Engine::Color tint = gate->Parameters().ColorFor(m_IncreaseValue);
    tint.a = 0.8f;
    renderer->SetColor("_BaseColor", tint);
  }
  if (auto* text = dynamic_cast<Engine::TextTarget*>(m_ValueText.Get()))
    text->SetText((m_IncreaseValue > 0.0f ? "+" : "") + Engine::NumberFormat::Format(m_IncreaseValue, "{0}"));
}

void GateMultiplier::OnTriggerEnter(Engine::Collider& other) {
  Engine::SceneObject& object = other.GetSceneObject();
  // An object on another layer passes through: it feeds nothing and is not destroyed.
  if (!m_LayerMask.Contains(object.Layer())) return;
  GateDefault* gate = m_Gate.Get();
  if (gate) gate->Damage(m_IncreaseValue);
  // A plinko gate's ball goes back to its pool for the next hit: destroyed, the pool would
  // build a new one in play.
  if (auto* plinko = dynamic_cast<PlinkoGate*>(gate); plinko && plinko->TakeBackBall(object)) return;
  // Reached for a gate that is not a plinko gate, for an object the plinko gate does not take
  // back, and when there is no gate at all.
  Engine::Destroy(&object);
}

}  // namespace Orvane::RunnerGenerator
