/*
 * Shakes a virtual camera by driving its noise's amplitude gain from a countdown. Initialisation
 * finds or adds the noise and keeps a reference in m_Noise; a play writes the gain and arms
 * m_CurrentTimer; OnFrame counts that down and sets the gain to 0 when it runs out. Without a
 * noise reference the countdown still runs, with nothing to shake.
 */
#include "game/feedbacks/OrvaneFeedbackVCameraShaker.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "game/feedbacks/NoiseProfile.h"

namespace Orvane::Feedbacks {

void OrvaneFeedbackVCameraShaker::Describe(Engine::Schema<OrvaneFeedbackVCameraShaker>& s) {
  s.Inherit<Engine::Feedback>();
  s.Field("m_Vcam", &OrvaneFeedbackVCameraShaker::m_Vcam);
  s.Field("m_NoiseSettings", &OrvaneFeedbackVCameraShaker::m_NoiseSettings);
  s.Field("m_Intensity", &OrvaneFeedbackVCameraShaker::m_Intensity).Range(0, 20, 0.05);
  s.Field("m_Timer", &OrvaneFeedbackVCameraShaker::m_Timer).Min(0);
}

void OrvaneFeedbackVCameraShaker::CustomInitialization(Engine::SceneObject* owner) {
  if (Engine::VirtualCamera* camera = m_Vcam.Get()) {
    Engine::CameraNoise* noise = camera->Get<Engine::CameraNoise>();
    if (!noise) {
      noise = camera->GetSceneObject().AddComponent<Engine::CameraNoise>();
      // Only a noise added here takes the profile; one already on the camera keeps its own
      // settings and gain. The gain is zeroed after the profile, so whatever that applied, the
      // camera starts still.
      if (m_NoiseSettings) m_NoiseSettings->ApplyTo(*noise);
      noise->m_AmplitudeGain = 0.0f;
    }
    m_Noise = noise;
  }
  StopParticles();
}

Engine::CameraNoise* OrvaneFeedbackVCameraShaker::Noise() const { return m_Noise.Get(); }

void OrvaneFeedbackVCameraShaker::PlayParticles(const Engine::Vector3& position) { ShakeCamera(m_Intensity, m_Timer); }

void OrvaneFeedbackVCameraShaker::ShakeCamera(float intensity, float timer) {
  if (Engine::CameraNoise* noise = m_Noise.Get()) noise->m_AmplitudeGain = intensity;
  m_CurrentTimer = timer;
  m_ShakeFrame = Engine::Time::FrameCount();
}

void OrvaneFeedbackVCameraShaker::StopParticles() { m_CurrentTimer = 0.0f; }

void OrvaneFeedbackVCameraShaker::OnFrame() {
  // With a timer of 1 and frames of 0.25 s, a shake in frame 10 is first counted in frame 11 and
  // ends in frame 14.
  if (m_CurrentTimer <= 0.0f || m_ShakeFrame == Engine::Time::FrameCount()) return;
  m_CurrentTimer -= FeedbackDeltaTime();
  // What a float countdown of whole frames leaves over is taken as arrived.
  if (m_CurrentTimer <= 1e-5f) {
    m_CurrentTimer = 0.0f;
    if (Engine::CameraNoise* noise = m_Noise.Get()) noise->m_AmplitudeGain = 0.0f;
  }
}

}  // namespace Orvane::Feedbacks
