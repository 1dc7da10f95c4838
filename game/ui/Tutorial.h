#pragma once

#include <string>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class SceneObject;
}

namespace Orvane::Core::UI {

// A hint with an id: its visuals (m_TutorialObject) shown or hidden. Set up, and so hidden,
// each time it is enabled.
class Tutorial : public Engine::Component {
 public:
  std::string m_Id;
  Engine::Ref<Engine::SceneObject> m_TutorialObject;

  static void Describe(Engine::Schema<Tutorial>& s);
  void OnEnable() override { Setup(); }

  virtual void Setup() { Hide(); }
  virtual void Show();
  virtual void Hide();
};

}  // namespace Orvane::Core::UI
