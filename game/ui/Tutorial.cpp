/*
 * Switches a hint's visuals through a reference that may be empty, in which case showing and
 * hiding do nothing.
 */
#include "game/ui/Tutorial.h"

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Core::UI {

void Tutorial::Describe(Engine::Schema<Tutorial>& s) {
  s.Field("m_Id", &Tutorial::m_Id);
  s.Field("m_TutorialObject", &Tutorial::m_TutorialObject);
  s.Method("Show", &Tutorial::Show);
  s.Method("Hide", &Tutorial::Hide);
}

void Tutorial::Show() {
  if (Engine::SceneObject* object = m_TutorialObject.Get()) object->SetActive(true);
}

// Setup() calls this on enable, so visuals left active in the scene disappear too.
void Tutorial::Hide() {
  if (Engine::SceneObject* object = m_TutorialObject.Get()) object->SetActive(false);
}

}  // namespace Orvane::Core::UI
