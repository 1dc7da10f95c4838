/*
 * Gives a row slot's reward to the gun platform when the slot is touched, and animates the slot.
 * OnStart() finds the reward and the platform, which the later calls read from m_Reward and
 * m_GunPlatform. OnInteraction() then gives the reward and starts separate routines for the throw
 * and for each surface's colour, so these run side by side over the following frames.
 */
#include "game/track/platform/ConveyorReward.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/SimulationArea.h"
#include "game/shooting/Reward.h"
#include "game/track/platform/GunPlatform.h"

namespace Orvane::RunnerGenerator {

void ConveyorReward::Describe(Engine::Schema<ConveyorReward>& s) {
  s.Inherit<Interactable>();
  s.Field("m_GunPlatform", &ConveyorReward::m_GunPlatform);
  s.Field("m_RewardContainer", &ConveyorReward::m_RewardContainer);
  s.Field("m_Renderers", &ConveyorReward::m_Renderers);
  s.Field("m_BlendShapeRenderer", &ConveyorReward::m_BlendShapeRenderer);
  s.Field("m_TypeText", &ConveyorReward::m_TypeText);
  s.Field("m_InteractionColor", &ConveyorReward::m_InteractionColor);
  s.Field("m_IsLast", &ConveyorReward::m_IsLast);
  s.Field("m_RewardFeedback", &ConveyorReward::m_RewardFeedback);
}

void ConveyorReward::OnValidate(Engine::LoadIssues& issues) {
  // Only the container is checked here; a container without a reward inside shows up in OnStart()
  // as a warning.
  if (!m_RewardContainer) issues.Error("m_RewardContainer", "a reward slot needs the object that holds its reward");
}

void ConveyorReward::OnStart() {
  Engine::SceneObject* container = m_RewardContainer.Get();
  m_Reward = container ? container->FindInChildren<Reward>(true) : nullptr;
  std::string name = m_Reward ? m_Reward->GetSceneObject().Name() : std::string();
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char can hold.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (auto* text = dynamic_cast<Engine::TextTarget*>(m_TypeText.Get())) text->SetText(name);
  // A platform set in the data wins; the simulation area is searched only when there is none.
  if (!m_GunPlatform)
    if (const SimulationArea* area = FindInParents<SimulationArea>(true))
      m_GunPlatform = dynamic_cast<GunPlatform*>(area->m_GunPlatform.Get());
  if (!m_Reward)
    Engine::Log::Warning(GetSceneObject().Path() + ": ConveyorReward: no Reward under m_RewardContainer; the slot " +
                         "only changes colour");
  if (!m_GunPlatform)
    Engine::Log::Warning(GetSceneObject().Path() + ": ConveyorReward: no gun platform (m_GunPlatform, or the " +
                         "simulation area's); the slot gives nothing");
}

void ConveyorReward::GainReward() {
  Reward* reward = m_Reward.Get();
  GunPlatform* platform = m_GunPlatform.Get();
  // Both are needed: with either missing, the feedback stays silent too.
  if (!reward || !platform) return;
  reward->GiveReward(*platform);
  if (Engine::FeedbackPlayer* feedback = m_RewardFeedback.Get()) feedback->PlayFeedbacks();
}

void ConveyorReward::OnInteraction(Engine::Collider& collider) {
  // A second touch must not give the reward or start the routines again.
  if (m_State == State::Interacted) return;
  Interactable::OnInteraction(collider);
  GainReward();
  const Reward* reward = m_Reward.Get();
  if (reward) StartRoutine(IE_Throw());
  const Engine::Color target = reward ? reward->m_Color : m_InteractionColor;
  for (const auto& renderer : m_Renderers)
    if (renderer) StartRoutine(IE_Color(renderer, target));
  // Comes after GainReward(), so the last slot's reward is given before the platform is stopped.
  if (m_IsLast)
    if (GunPlatform* platform = m_GunPlatform.Get()) platform->Stop();
}

// Both parameters are copies, since the routine outlives the call that started it and the local
// colour there.
Engine::Routine ConveyorReward::IE_Color(Engine::Ref<Engine::MeshRenderer> renderer, Engine::Color target) {
  Engine::MeshRenderer* surface = renderer.Get();
  if (!surface) co_return;
  const Engine::Color from = surface->BaseColor();
  for (float elapsed = 0.0f; elapsed < COLOR_SECONDS; elapsed += Engine::Time::DeltaTime()) {
    // The reference is resolved again after every wait, because the renderer may have gone in the
    // meantime and a kept pointer would dangle.
    if (Engine::MeshRenderer* r = renderer.Get())
      r->SetColor("_BaseColor", Engine::Color::Lerp(from, target, std::clamp(elapsed / COLOR_SECONDS, 0.0f, 1.0f)));
    co_await Engine::Wait::NextFrame();
  }
  // The loop ends before the blend reaches 1: with frames of 0.06 s it shows 0, 0.3, 0.6 and 0.9.
  // This sets the exact colour.
  if (Engine::MeshRenderer* r = renderer.Get()) r->SetColor("_BaseColor", target);
}

Engine::Routine ConveyorReward::IE_Throw() {
  Engine::Ref<Engine::MeshRenderer> ref = m_BlendShapeRenderer;
  if (!ref) co_return;
  // Each row holds the start weight, the end weight and the seconds between them.
  const float halves[][3] = {{0.0f, 100.0f, THROW_UP_SECONDS}, {100.0f, 0.0f, THROW_DOWN_SECONDS}};
  for (const auto& half : halves) {
    // At 0.1 s of the first half the weight is 25; at 0.05 s of the second it is 75.
    for (float elapsed = 0.0f; elapsed < half[2]; elapsed += Engine::Time::DeltaTime()) {
      if (Engine::MeshRenderer* r = ref.Get())
        r->SetBlendShapeWeight(0, half[0] + (half[1] - half[0]) * std::clamp(elapsed / half[2], 0.0f, 1.0f));
      co_await Engine::Wait::NextFrame();
    }
    // Lands each half exactly on its end weight, so the second starts from 100 and the shape
    // finishes at 0.
    if (Engine::MeshRenderer* r = ref.Get()) r->SetBlendShapeWeight(0, half[1]);
  }
}

}  // namespace Orvane::RunnerGenerator
