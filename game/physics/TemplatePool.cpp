/*
 * Makes copies of one template ahead of need and tracks for each whether it is out and when it is
 * due back. Fill sets the source, the container and the waiting copies, and Take hands them out.
 * Return puts a copy back at once or stamps a due time for ReturnDue to act on, both through
 * PutBack. The entry of a destroyed copy stays in the list and is passed over until the next Fill.
 */
#include "game/physics/TemplatePool.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateLists.h"

namespace Orvane::Managers {

void TemplatePool::Fill(const Engine::TemplateRef& source, int count, Engine::SceneObject& container) {
  for (const Copy& copy : m_Copies)
    if (Engine::SceneObject* object = copy.m_Object.Get()) Engine::Destroy(object);
  m_Copies.clear();
  m_Source = source;
  m_Container = &container;
  if (!source || count <= 0) return;
  m_Copies.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    if (Engine::SceneObject* object = Engine::Instantiate(source, &container.GetTransform()))
      m_Copies.push_back({Engine::Ref<Engine::SceneObject>(object)});
  // A loop of its own, because switching each copy off as it is made would never have them all
  // live together, and the engine's live lists would not grow to the whole pool.
  for (const Copy& copy : m_Copies) copy.m_Object->SetActive(false);
  if (m_Copies.empty()) return;
  container.GetScene().ReserveRoots(m_Copies.size());
  // One copy stands for all, as they share a template: 2 hooks in a list and 50 copies reserve
  // room for 100.
  size_t hooks[Engine::UpdateLists::COUNT] = {};
  Engine::UpdateLists::CountHooks(*m_Copies.front().m_Object, hooks);
  if (Engine::Runtime* runtime = container.GetScene().GetRuntime())
    for (int list = 0; list < Engine::UpdateLists::COUNT; ++list)
      runtime->Updates().Reserve(static_cast<Engine::UpdateLists::List>(list), hooks[list] * m_Copies.size());
}

Engine::SceneObject* TemplatePool::Take(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                        Engine::Transform* parent) {
  if (Engine::SceneObject* waiting = TakeWaiting(position, rotation, parent)) return waiting;
  // None waits: one more, built where Instantiate would put it, joins the pool.
  if (!m_Source) return nullptr;
  Engine::SceneObject* made = Engine::Instantiate(m_Source, position, rotation, parent);
  // Entered as already out, so that Return accepts it like a copy made by Fill.
  if (made) m_Copies.push_back({Engine::Ref<Engine::SceneObject>(made), true});
  return made;
}

Engine::SceneObject* TemplatePool::TakeWaiting(const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                               Engine::Transform* parent) {
  for (Copy& copy : m_Copies) {
    Engine::SceneObject* object = copy.m_Object.Get();
    if (copy.m_Out || !object || object->IsDestroyRequested()) continue;
    // Marked before the copy is switched on, so code run by SetActive cannot be handed the same
    // copy.
    copy.m_Out = true;
    copy.m_ReturnAt = -1.0;
    // Parent, position and rotation are set while the copy is still off, so its components are
    // enabled in the final place.
    object->SetParent(parent ? &parent->GetSceneObject() : nullptr, false);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(rotation);
    object->SetActive(true);
    return object;
  }
  return nullptr;
}

TemplatePool::Copy* TemplatePool::Find(const Engine::SceneObject& object) {
  for (Copy& copy : m_Copies)
    if (copy.m_Object.Get() == &object) return &copy;
  return nullptr;
}

bool TemplatePool::Return(Engine::SceneObject& object, float delay) {
  Copy* copy = Find(object);
  if (!copy || !copy->m_Out) return false;
  // A further call while the copy is out replaces the due time: a delay of 2.5 at game time 10
  // makes it 12.5, and a delay of 0 puts it back now.
  if (delay > 0.0f)
    copy->m_ReturnAt = Engine::Time::GameTimeD() + delay;
  else
    PutBack(*copy);
  return true;
}

void TemplatePool::ReturnDue() {
  const double now = Engine::Time::GameTimeD();
  for (Copy& copy : m_Copies)
    if (copy.m_Out && copy.m_ReturnAt >= 0.0 && copy.m_ReturnAt <= now) PutBack(copy);
}

void TemplatePool::PutBack(Copy& copy) {
  // The marks are cleared before the object is looked up, so the entry of a destroyed copy does
  // not come due again every frame.
  copy.m_Out = false;
  copy.m_ReturnAt = -1.0;
  Engine::SceneObject* object = copy.m_Object.Get();
  Engine::SceneObject* container = m_Container.Get();
  if (!object || !container) return;
  object->SetActive(false);
  object->SetParent(container, false);
}

size_t TemplatePool::Count() const {
  size_t n = 0;
  for (const Copy& copy : m_Copies) n += copy.m_Object ? 1 : 0;
  return n;
}

size_t TemplatePool::WaitingCount() const {
  size_t n = 0;
  for (const Copy& copy : m_Copies) n += copy.m_Object && !copy.m_Out ? 1 : 0;
  return n;
}

}  // namespace Orvane::Managers
