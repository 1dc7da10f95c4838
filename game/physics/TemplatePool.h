#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Orvane::Managers {

// Copies of one template made ahead, while a level loads, and handed out in play instead of
// being built from the template there: building reads the template's whole tree and allocates,
// handing out moves a waiting copy and switches it on. A copy handed out is its user's, who may
// give it back (at once or after a delay, as with a timed destruction) or destroy it. When no
// copy waits, one more is built, as Instantiate would: a pool too small costs allocations, never
// a difference in play. A pool told not to grow hands out nothing then instead (a fixed number
// of balls on a board).
//
// A handed-out copy has been created and enabled once before (at load), so its creation hooks
// saw it waiting under the container; its start hooks run before its first frame as for a new
// copy. What a user changes on a copy stays when it comes back: re-initialise it on hand-out.
class TemplatePool {
 public:
  // Destroys the copies made before and makes `count` copies of `source` waiting, switched off,
  // under `container`. Each is switched on once first, so the engine's lists of live bodies,
  // colliders and renderers grow to them now; the lists they join at their first start and the
  // root of the container's scene make room for all of them.
  void Fill(const Engine::TemplateRef& source, int count, Engine::SceneObject& container);
  // A waiting copy (or a new one), moved under `parent` (to the root of the container's scene
  // when null), placed at `position` and `rotation`, then switched on; null without a template.
  Engine::SceneObject* Take(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                            Engine::Transform* parent = nullptr);
  // The same, but only a waiting copy: null when all are out (nothing is built).
  Engine::SceneObject* TakeWaiting(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                   Engine::Transform* parent = nullptr);
  // Switches `copy` off and puts it back under the container, now or once `delay` seconds of
  // game time have passed (ReturnDue does it then). Objects that are not this pool's handed-out
  // copies are ignored (false).
  bool Return(Engine::SceneObject& copy, float delay = 0.0f);
  // Gives back the copies whose delay has run out; call it every frame.
  void ReturnDue();

  // Calls `f(SceneObject&)` on every waiting copy (to ready them ahead).
  template <class F>
  void ForEachWaiting(F&& f) {
    for (const Copy& copy : m_Copies)
      if (Engine::SceneObject* object = copy.m_Object.Get(); object && !copy.m_Out) f(*object);
  }
  // What the pool copies.
  const Engine::TemplateRef& Source() const { return m_Source; }
  // Copies alive, waiting or handed out, and those waiting.
  size_t Count() const;
  size_t WaitingCount() const;

 private:
  struct Copy {
    Engine::Ref<Engine::SceneObject> m_Object;
    bool m_Out = false;
    // Game time at which a handed-out copy comes back; negative when it is not due.
    double m_ReturnAt = -1.0;
  };
  Copy* Find(const Engine::SceneObject& object);
  void PutBack(Copy& copy);

  Engine::TemplateRef m_Source;
  Engine::Ref<Engine::SceneObject> m_Container;
  std::vector<Copy> m_Copies;
};

}  // namespace Orvane::Managers
