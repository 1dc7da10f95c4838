#pragma once

#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/track/Interactable.h"

namespace Orvane::Engine {
class MeshRenderer;
}

namespace Orvane::RunnerGenerator {

class GunPlatform;
class Reward;

// One reward slot of a simulation area's row: when the gun platform is pushed over it (its
// collider is the accepted one), the slot gives its reward to the platform's weapon, throws it
// up with its surface's blend shape 0 and takes the reward's colour. The last slot of the row
// stops the platform.
class ConveyorReward : public Interactable {
 public:
  static constexpr float COLOR_SECONDS = 0.2f;
  static constexpr float THROW_UP_SECONDS = 0.4f;
  static constexpr float THROW_DOWN_SECONDS = 0.2f;

  // Unset: the gun platform of the simulation area the slot stands in.
  Engine::Ref<GunPlatform> m_GunPlatform;
  Engine::Ref<Engine::SceneObject> m_RewardContainer;
  // Surfaces recoloured when the slot is used.
  std::vector<Engine::Ref<Engine::MeshRenderer>> m_Renderers;
  // The surface that throws the reward (by its blend shape 0).
  Engine::Ref<Engine::MeshRenderer> m_BlendShapeRenderer;
  // A component that shows text: the reward's name in capitals.
  Engine::Ref<Engine::Component> m_TypeText;
  // The surfaces' colour on use when the slot holds no reward.
  Engine::Color m_InteractionColor = Engine::Color::White();
  // Found in the container when the slot starts.
  Engine::Ref<Reward> m_Reward;
  bool m_IsLast = false;
  Engine::Ref<Engine::FeedbackPlayer> m_RewardFeedback;

  // The reward and the platform, the label; a slot without either says so once.
  void OnStart() override;
  void OnInteraction(Engine::Collider& collider) override;
  void OnValidate(Engine::LoadIssues& issues) override;
  // The reward goes to the platform (with the reward feedback); nothing without one.
  void GainReward();

  static void Describe(Engine::Schema<ConveyorReward>& s);

 private:
  Engine::Routine IE_Color(Engine::Ref<Engine::MeshRenderer> renderer, Engine::Color target);
  Engine::Routine IE_Throw();
};

}  // namespace Orvane::RunnerGenerator
