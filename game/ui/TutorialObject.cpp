#include "game/ui/TutorialObject.h"

#include "engine/assets/Schema.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"

namespace Orvane::UI {

using Managers::EventListener;
using Managers::EventManager;

void TutorialObject::Describe(Engine::Schema<TutorialObject>& s) { s.Inherit<Core::UI::Tutorial>(); }

bool TutorialObject::IsMine(const Managers::EventParams* params) const {
  std::string id;
  return Managers::TryGetParam(params, Managers::EventKeys::Id, id) && id == m_Id;
}

void TutorialObject::Setup() {
  Tutorial::Setup();
  // One pair of listeners however often it is enabled; they go with the disable, so a hint
  // destroyed with its scene leaves nothing behind on the bus.
  if (m_Listening) return;
  m_Listening = true;
  EventManager::StartListening(Managers::Events::OnTutorialShow,
                               EventListener::Make(this, 1, [this](const Managers::EventParams* p) {
                                 if (IsMine(p)) Show();
                               }));
  EventManager::StartListening(Managers::Events::OnTutorialHide,
                               EventListener::Make(this, 2, [this](const Managers::EventParams* p) {
                                 if (IsMine(p)) Hide();
                               }));
}

void TutorialObject::OnDisable() {
  if (!m_Listening) return;
  m_Listening = false;
  EventManager::StopListening(Managers::Events::OnTutorialShow, EventListener::Make(this, 1, {}));
  EventManager::StopListening(Managers::Events::OnTutorialHide, EventListener::Make(this, 2, {}));
}

}  // namespace Orvane::UI
