#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class SceneObject;
}

namespace Orvane::UI {

// A pop-up that hides itself m_HideDelay seconds after Show().
class RewardedStatePopUp : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> m_Container;
  float m_HideDelay = 2.0f;

  static void Describe(Engine::Schema<RewardedStatePopUp>& s);
  void OnFrame() override;
  void Show();

 private:
  float m_Time = 0.0f;
};

}  // namespace Orvane::UI
