/*
 * Turns a shake request into a noise amplitude and a countdown, which OnFrame runs down before it
 * silences the noise. The current instance is held per runtime, and a newly created shake takes
 * the place of the one before.
 */
#include "game/flow/CameraShake.h"

#include "engine/core/LoadIssues.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"

namespace Orvane::Game {

namespace {
struct LastCameraShake {
  Engine::Ref<CameraShake> m_Shake;
};
}  // namespace

CameraShake* CameraShake::Instance() { return Engine::Runtime::CurrentState<LastCameraShake>().m_Shake.Get(); }

void CameraShake::OnValidate(Engine::LoadIssues& issues) {
  if (!Get<Engine::VirtualCamera>() || !Get<Engine::CameraNoise>())
    issues.Error("a camera shake needs a virtual camera and a camera noise on its object");
}

void CameraShake::OnCreate() {
  Engine::Runtime::CurrentState<LastCameraShake>().m_Shake = Engine::Ref<CameraShake>(this);
  m_VirtualCamera = Get<Engine::VirtualCamera>();
  m_CameraNoise = Get<Engine::CameraNoise>();
}

// A new call replaces a running shake, even a stronger one; amplitudes and times do not add up.
void CameraShake::ShakeCamera(float intensity, float time) {
  if (Engine::CameraNoise* noise = m_CameraNoise.Get()) noise->m_AmplitudeGain = intensity;
  m_ShakeTimer = time;
}

void CameraShake::OnFrame() {
  if (m_ShakeTimer <= 0.0f) return;
  m_ShakeTimer -= Engine::Time::DeltaTime();
  // Reached once per shake, on the frame that uses up the timer: 0.010 s left minus a 0.016 s
  // frame gives -0.006.
  if (m_ShakeTimer <= 0.0f)
    if (Engine::CameraNoise* noise = m_CameraNoise.Get()) noise->m_AmplitudeGain = 0.0f;
}

}  // namespace Orvane::Game
