#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class Image;
class UiText;
}  // namespace Orvane::Engine

namespace Orvane::Game {

class RunnerShooterController;

// The weapon's evolution bar: the icons (BaseShooter::m_Icon) and trigger values of the current
// and the next weapon stage of the level runner's shooter controller, and a bar (m_Slider's fill)
// that eases toward how far the damage has come from the current stage's trigger to the next
// one. On a change of stage the bar runs full for half a second (isEvolving) and then falls
// back to the new stage's progress; the change plays m_EvolveFeedbacks while the game is being
// played. At the last stage the bar is full. A new level's controller is taken as it stands,
// without the change effect.
class WeaponSlider : public Engine::Component {
 public:
  static constexpr float EVOLVE_TIME = 0.5f;

  float m_LerpSpeed = 5.0f;
  Engine::Ref<Engine::Image> m_CurrentImage;
  Engine::Ref<Engine::Image> m_NextImage;
  Engine::Ref<Engine::UiText> m_CurrentText;
  Engine::Ref<Engine::UiText> m_NextText;
  Engine::Ref<Engine::Image> m_Slider;
  Engine::Ref<Engine::FeedbackPlayer> m_EvolveFeedbacks;
  bool isEvolving = false;

  static void Describe(Engine::Schema<WeaponSlider>& s);
  void OnStart() override;
  void OnFrame() override;

  // The level runner's shooter controller, or null.
  static RunnerShooterController* Controller();

 private:
  void Watch(RunnerShooterController* controller);

  // The stage seen last (its position in the controller's list, -1: none yet) and whose it is.
  int32_t _lastCurrentEvolveData = -1;
  Engine::Ref<RunnerShooterController> m_Watched;
  // Tells the delayed end of a change apart from an earlier one's.
  uint64_t m_EvolveSerial = 0;
};

}  // namespace Orvane::Game
