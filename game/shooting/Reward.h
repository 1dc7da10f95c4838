#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Orvane::RunnerGenerator {

class Reward;

// What rewards are given to (the gun platform): where they fly, and what hears of their arrival.
class IRewardReceiver {
 public:
  // The receiver as a component, so a reward in flight can tell when it is gone.
  virtual Engine::Component& ReceiverComponent() = 0;
  // Where a reward flies to now (the weapon it goes into); asked every frame of the flight.
  virtual Engine::Vector3 RewardTarget() = 0;
  // A reward has arrived (its body is hidden by then): pop-up, feedback, particles.
  virtual void Buff(Reward& reward) = 0;

 protected:
  ~IRewardReceiver() = default;
};

// What lies in a reward slot: a buff that raises a weapon statistic or a skill that changes the
// weapon's bullets. Given once, it announces itself (a skill on the event bus, a buff in the
// receiver's totals), jumps in an arc onto the receiver's weapon in 0.5 s and hides its body.
class Reward : public Engine::Component {
 public:
  static constexpr float FLIGHT_SECONDS = 0.5f;
  static constexpr float FLIGHT_HEIGHT = 10.0f;

  // The reward's name as shown (in the pop-up, on the label).
  std::string m_TypeString;
  // The colour the slot takes when the reward is given.
  Engine::Color m_Color = Engine::Color::White();
  // A component that shows text, may be unset: shows m_TypeString.
  Engine::Ref<Engine::Component> m_TypeText;
  // The reward's visible body.
  Engine::Ref<Engine::SceneObject> m_Container;

  // The labels.
  void OnStart() override;
  // Starts the reward routine toward `receiver` (once: a reward given before ignores it).
  virtual void GiveReward(IRewardReceiver& receiver);
  bool IsGiven() const { return m_Given; }
  // Writes the labels again (after a change of settings).
  virtual void UpdateLabels();

  static void Describe(Engine::Schema<Reward>& s);

 protected:
  // Step one of the routine, before the flight: what the reward does to its receiver.
  virtual void Announce(IRewardReceiver& receiver) {}

 private:
  Engine::Routine IE_Reward(Engine::Ref<Engine::Component> receiver);
  bool m_Given = false;
};

}  // namespace Orvane::RunnerGenerator
