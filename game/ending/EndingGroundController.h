#pragma once

#include <cstdint>

#include "engine/animation/Gradient.h"
#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/EventParams.h"
#include "game/track/Interactable.h"

namespace Orvane::Engine {
class MeshRenderer;
}

// One numbered ground of the ending run; the grounds are the children of one parent, in track
// order. Touched by the squad it raises the best ending distance to its position (saved with
// the level's end), glows, and announces "TriggerFinishPlatform" with "_isLast". The last one
// carries the ending object, placed on it when it is enabled. A ground looks up no modules.
class EndingGroundController : public Orvane::RunnerGenerator::Interactable {
 public:
  // Seconds of the glow (the gradient's 0..1).
  static constexpr float GLOW_SECONDS = 1.0f;

  Orvane::Engine::Ref<Orvane::Engine::MeshRenderer> GraphicsRenderer;
  // A text target: "X" and the ground's multiplier.
  Orvane::Engine::Ref<Orvane::Engine::Component> MultiplyText;
  Orvane::Engine::Color RuntimeColor = Orvane::Engine::Color::White();
  Orvane::Engine::Gradient SelectionColorGradient;
  Orvane::Engine::TemplateRef m_RefEndingObject;
  Orvane::Engine::Ref<Orvane::Engine::SceneObject> m_EndingObjectContainer;
  int32_t m_ChildIndex = 0;
  bool m_isLast = false;
  // What the level's coins are multiplied by when this is the furthest ground reached (the
  // number on the plate); ChangeColor sets it.
  int32_t m_Multiplier = 1;

  // The position among its siblings, whether it is the last, its colour; the last one places
  // the ending object (once).
  void OnEnable() override;
  // The first touch only: the interactable's interaction, the best distance, the level's
  // reward multiplier (Data::LevelReward), the glow and "TriggerFinishPlatform".
  void OnInteraction(Orvane::Engine::Collider& collider) override;
  // The ground's colour, and the multiplier as a whole number, shown as "X" and the number.
  void ChangeColor(const Orvane::Engine::Color& color, float multiplier);
  // The ending object placed on it (last ground), or null.
  Orvane::Engine::SceneObject* EndingObjectInstance() const { return m_EndingObjectInstance.Get(); }

  // The event's parameters are made with the ground: a touch in play allocates nothing.
  EndingGroundController();

  // A ground needs its renderer and its text; the last needs a container for the ending object.
  void OnValidate(Orvane::Engine::LoadIssues& issues) override;
  static void Describe(Orvane::Engine::Schema<EndingGroundController>& s);

 private:
  Orvane::Engine::Routine IE_Glow();
  void SetColor(const Orvane::Engine::Color& color);

  Orvane::Engine::Ref<Orvane::Engine::SceneObject> m_EndingObjectInstance;
  Orvane::Managers::EventParams m_Params;
};
