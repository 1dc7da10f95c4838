#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class VirtualCamera;
class CameraNoise;
}  // namespace Orvane::Engine

namespace Orvane::Game {

// Shakes the virtual camera it sits on: the noise holds the given amplitude for a while, then
// stops at once.
class CameraShake : public Engine::Component {
 public:
  // The last camera shake created in the current runtime.
  static CameraShake* Instance();

  void ShakeCamera(float intensity, float time);
  float ShakeTimer() const { return m_ShakeTimer; }

  void OnCreate() override;
  void OnFrame() override;
  void OnValidate(Engine::LoadIssues& issues) override;
  static void Describe(Engine::Schema<CameraShake>&) {}

 private:
  Engine::Ref<Engine::VirtualCamera> m_VirtualCamera;
  Engine::Ref<Engine::CameraNoise> m_CameraNoise;
  float m_ShakeTimer = 0.0f;
};

}  // namespace Orvane::Game
