#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"

namespace Orvane::Engine {
class Camera;
}

namespace Orvane::Core::Utilities {

// Switches the scene's fog for the one camera it sits on (typically the interface camera): the
// fog switch is AllowFog while that camera renders and back to what it was afterwards.
class NoFogForCamera : public Engine::Component {
 public:
  bool AllowFog = false;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Engine::Schema<NoFogForCamera>& s);

 private:
  void BeforeRender(Engine::Camera& camera);
  void AfterRender(Engine::Camera& camera);
  bool FogOn = false;
  int m_PreListener = 0;
  int m_PostListener = 0;
};

}  // namespace Orvane::Core::Utilities
