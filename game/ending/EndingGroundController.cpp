/*
 * Runs one ground of the ending run, from being enabled to its one counted touch. OnEnable finds
 * the ground's place among its siblings, and OnInteraction uses that place for the best distance,
 * the reward and the event, so enabling has to come first. ChangeColor keeps its colour in
 * RuntimeColor, from which a later enabling paints the ground again.
 */
#include "game/ending/EndingGroundController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/Schema.h"
#include "engine/core/LoadIssues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextTarget.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"
#include "game/data/LevelReward.h"
#include "game/data/PlayerData.h"

using Orvane::Engine::Color;

void EndingGroundController::Describe(Orvane::Engine::Schema<EndingGroundController>& s) {
  s.Inherit<Orvane::RunnerGenerator::Interactable>();
  s.Field("GraphicsRenderer", &EndingGroundController::GraphicsRenderer);
  s.Field("MultiplyText", &EndingGroundController::MultiplyText);
  s.Field("RuntimeColor", &EndingGroundController::RuntimeColor);
  s.Field("SelectionColorGradient", &EndingGroundController::SelectionColorGradient);
  s.Field("m_RefEndingObject", &EndingGroundController::m_RefEndingObject);
  s.Field("m_EndingObjectContainer", &EndingGroundController::m_EndingObjectContainer);
  s.Field("m_Multiplier", &EndingGroundController::m_Multiplier).Range(1, 1000);
}

void EndingGroundController::OnValidate(Orvane::Engine::LoadIssues& issues) {
  if (!GraphicsRenderer) issues.Error("GraphicsRenderer", "an ending ground needs the renderer it colours");
  // The field is a reference to a plain Component, so its real type is checked here. ChangeColor
  // casts it again and leaves the text alone if the cast fails.
  if (!MultiplyText)
    issues.Error("MultiplyText", "an ending ground needs the text that shows its multiplier");
  else if (!dynamic_cast<Orvane::Engine::TextTarget*>(MultiplyText.Get()))
    issues.Error("MultiplyText", "expected a component that shows text (a TextLabel)");
}

void EndingGroundController::SetColor(const Color& color) {
  if (Orvane::Engine::MeshRenderer* renderer = GraphicsRenderer.Get()) renderer->SetColor("_BaseColor", color);
}

EndingGroundController::EndingGroundController() : m_Params{{Orvane::Managers::EventKeys::IsLast, false}} {}

void EndingGroundController::OnEnable() {
  Orvane::Engine::SceneObject& object = GetSceneObject();
  m_ChildIndex = static_cast<int32_t>(object.GetTransform().SiblingIndex());
  // A ground at the scene's root is its own row of one.
  const Orvane::Engine::SceneObject* parent = object.Parent();
  const int32_t count = parent ? static_cast<int32_t>(parent->Children().size()) : 1;
  // Of ten siblings the last has index 9, which meets 10 - 1. At the root the count is 1, so index
  // 0 is already the last.
  m_isLast = m_ChildIndex >= count - 1;
  SetColor(RuntimeColor);
  // The runtime's reward record is made with the level, not in its play.
  Orvane::Data::LevelReward::Current();
  // An ending object still held from an earlier enabling is kept, and no second one is placed
  // beside it.
  if (!m_isLast || m_EndingObjectInstance || !m_RefEndingObject) return;
  Orvane::Engine::SceneObject* container = m_EndingObjectContainer.Get();
  if (!container) {
    Orvane::Engine::Log::Warning("Ending ground \"" + object.Path() +
                                 "\" is the last but has no m_EndingObjectContainer: no ending object is placed");
    return;
  }
  if (Orvane::Engine::SceneObject* ending =
          Orvane::Engine::Instantiate(m_RefEndingObject, &container->GetTransform())) {
    ending->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    ending->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    m_EndingObjectInstance = ending;
  }
}

void EndingGroundController::ChangeColor(const Color& color, float multiplier) {
  RuntimeColor = color;
  SetColor(color);
  // Rounding comes before the limits: 2.5 becomes 3, while 0.2 becomes 0 and is then raised to 1.
  m_Multiplier = static_cast<int32_t>(std::clamp(std::round(multiplier), 1.0f, 1000.0f));
  if (auto* text = dynamic_cast<Orvane::Engine::TextTarget*>(MultiplyText.Get())) {
    char shown[24];
    std::snprintf(shown, sizeof shown, "X%d", static_cast<int>(m_Multiplier));
    text->SetText(shown);
  }
}

void EndingGroundController::OnInteraction(Orvane::Engine::Collider& collider) {
  // Tested before anything else, so a ground whose state has left None raises no score, restarts
  // no glow and sends no second event.
  if (m_State != State::None) return;
  Orvane::RunnerGenerator::Interactable::OnInteraction(collider);
  if (auto* player = Orvane::Data::Local::PlayerData::Instance()) {
    int32_t& best = player->m_Data.m_FinishHighScore;
    // The best only rises: touching ground 3 after a best of 5 leaves 5. The -1 that stands for no
    // best is below index 0, so the first ground counts too.
    if (best < m_ChildIndex) best = m_ChildIndex;
  }
  Orvane::Data::LevelReward::Reach(m_ChildIndex, m_Multiplier);
  StartRoutine(IE_Glow());
  // The result of find is used unchecked: the constructor must have put the IsLast key into
  // m_Params.
  m_Params.find(std::string_view(Orvane::Managers::EventKeys::IsLast))->second = m_isLast;
  // The event has to go out after the score is written: EndingObject answers the last ground's
  // event by setting m_FinishHighScore to -1, which a later write would undo.
  Orvane::Managers::EventManager::TriggerEvent(Orvane::Managers::Events::TriggerFinishPlatform, m_Params);
}

Orvane::Engine::Routine EndingGroundController::IE_Glow() {
  SetColor(SelectionColorGradient.Evaluate(0.0f));
  float t = 0.0f;
  // The time is tested after the colour is set, so the final pass evaluates the gradient at 1 or
  // beyond before the glow ends.
  do {
    t += Orvane::Engine::Time::DeltaTime();
    SetColor(SelectionColorGradient.Evaluate(t / GLOW_SECONDS));
    co_await Orvane::Engine::Wait::FixedStep();
  } while (t < GLOW_SECONDS);
}
