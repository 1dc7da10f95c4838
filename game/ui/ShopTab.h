#pragma once

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class FeedbackPlayer;
class SceneObject;
}  // namespace Orvane::Engine
namespace Orvane::Core::UI {
class CoreButton;
}

namespace Orvane::UI {

// One tab of the shop: its content panel (m_Container), shown and hidden, with a feedback list
// for each (the tab button's look: a highlight put on and taken off). m_Button is scene wiring.
class ShopTab : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> m_Container;
  Engine::Ref<Core::UI::CoreButton> m_Button;
  Engine::Ref<Engine::FeedbackPlayer> m_BtnShowFeedback;
  Engine::Ref<Engine::FeedbackPlayer> m_BtnHideFeedback;

  static void Describe(Engine::Schema<ShopTab>& s);

  virtual void Show();
  virtual void Hide();
  // m_Container is set and active itself.
  bool IsActive() const;
  // For the tab's button: opens this tab in the group of the shop that holds it (a group opens
  // itself in the shop). Nothing when no group of the shop lists it.
  virtual void Select();
};

}  // namespace Orvane::UI
