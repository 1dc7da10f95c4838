#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "game/track/BaseInteractableModule.h"

namespace Orvane::Engine {
class FeedbackPlayer;
}

namespace Orvane::Game {

// A decorative hat on a track object that falls off when the object is interacted, hit or
// broken. The hat is a copy of a template put under m_HatObjectContainer when the module
// starts; the drop itself is the feedback list's animation (of the container, say).
class ModuleDropHat : public BaseInteractableModule {
 public:
  enum class DropType : int32_t { AfterInteraction = 0, AfterDamage = 1, AfterBroke = 2 };

  DropType m_DropType = DropType::AfterInteraction;
  // Empty: no hat.
  Engine::TemplateRef m_RefHatObject;
  Engine::Ref<Engine::SceneObject> m_HatObjectContainer;
  Engine::Ref<Engine::FeedbackPlayer> m_DropHatFeedbacks;

  // Puts a copy of the hat template under the container, at its origin and unturned.
  void CustomizeHatObject();
  // Plays the drop feedbacks.
  void DropHat();
  // The hat CustomizeHatObject made; empty before, or without a hat template.
  Engine::SceneObject* Hat() const { return m_Hat.Get(); }

  void OnStart() override { CustomizeHatObject(); }
  void OnInteractionAction() override;
  void OnDamageAction(float damage) override;
  void OnBreakAction() override;
  // A hat template needs a container to stand in.
  void OnValidate(Engine::LoadIssues& issues) override;

  static void Describe(Engine::Schema<ModuleDropHat>& s);

 private:
  Engine::Ref<Engine::SceneObject> m_Hat;
};

}  // namespace Orvane::Game
