#pragma once

#include <cstdint>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Game {

// The on-screen panel of shot-statistic buttons for testers: shown exactly while the remote
// parameter m_IsDebug is on (checked every frame, whatever else activated it). Its handlers
// raise or lower the current runner's shot statistics within their bounds; the panel's buttons
// call them through DebugStatButton with their amounts.
class Debugger : public Engine::Component {
 public:
  // The panel's content.
  Engine::Ref<Engine::SceneObject> m_Container;

  void IncreaseDamage(float amount);
  void DecreaseDamage(float amount);
  void IncreaseFireRate(float amount);
  void DecreaseFireRate(float amount);
  void IncreaseRange(float amount);
  void DecreaseRange(float amount);
  void IncreaseSpread(int32_t amount);
  void DecreaseSpread(int32_t amount);

  void OnFrame() override;
  static void Describe(Engine::Schema<Debugger>& s);
};

}  // namespace Orvane::Game
