#pragma once

#include "engine/core/Ref.h"
#include "game/feedbacks/OrvaneFeedbackParticlesBase.h"

namespace Orvane::Engine {
class CameraNoise;
class VirtualCamera;
}  // namespace Orvane::Engine

namespace Orvane::Feedbacks {

class NoiseProfile;

// Shakes a virtual camera of the rig: its noise's amplitude gain becomes m_Intensity for
// m_Timer seconds, then 0. A camera without noise gets one at initialisation (from
// m_NoiseSettings, gain 0). A stop ends the countdown and leaves the amplitude as it is; a new
// play restarts the countdown.
class OrvaneFeedbackVCameraShaker : public OrvaneFeedbackParticlesBase {
 public:
  Engine::Ref<Engine::VirtualCamera> m_Vcam;
  // A NoiseProfile asset; none keeps the noise's own defaults.
  NoiseProfile* m_NoiseSettings = nullptr;
  float m_Intensity = 1.0f;
  // Seconds a shake lasts.
  float m_Timer = 1.0f;

  static void Describe(Engine::Schema<OrvaneFeedbackVCameraShaker>& s);
  void OnFrame() override;

  void PlayParticles(const Engine::Vector3& position) override;
  void StopParticles() override;
  // A shake from outside feedback lists.
  void ShakeCamera(float intensity, float timer);
  // Seconds of shake left.
  float CurrentTimer() const { return m_CurrentTimer; }
  Engine::CameraNoise* Noise() const;

 protected:
  void CustomInitialization(Engine::SceneObject* owner) override;

 private:
  Engine::Ref<Engine::CameraNoise> m_Noise;
  float m_CurrentTimer = 0.0f;
  // The frame of the latest shake: the countdown starts with the next one.
  int64_t m_ShakeFrame = -1;
};

}  // namespace Orvane::Feedbacks
