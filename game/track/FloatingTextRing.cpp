/*
 * Keeps a fixed set of ready-made text copies and hands them out in a circle. Fill builds the set
 * and has to run before Show can return a slot. A caller keeps the slot together with its Serial
 * and passes both to Move or Hide, which do nothing once the copy has been taken for a newer text.
 */
#include "game/track/FloatingTextRing.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/TextLabel.h"
#include "game/flow/LevelManager.h"

namespace Orvane::RunnerGenerator {

void FloatingTextRing::Fill(const Engine::TemplateRef& text, size_t count) {
  for (Entry& entry : m_Texts)
    if (Engine::SceneObject* object = entry.object.Get()) Engine::Destroy(object);
  m_Texts.clear();
  // The old index could lie past the end of a shorter new list, for example 7 after a refill with
  // 4.
  m_Next = 0;
  if (!text || count == 0) return;
  Engine::Transform* container = nullptr;
  if (Managers::LevelManager* level = Managers::LevelManager::Instance())
    if (Engine::SceneObject* pool = level->m_PoolObjectsContainer.Get()) container = &pool->GetTransform();
  m_Texts.reserve(count);
  // Made live, then switched off: the engine's lists of labels grow now, not in play.
  for (size_t i = 0; i < count; ++i)
    if (Engine::SceneObject* copy = Engine::Instantiate(text, container))
      m_Texts.push_back({copy, copy->FindInChildren<Engine::TextLabel>(true), copy->GetTransform().LocalScale(), 0});
  for (Entry& entry : m_Texts) entry.object->SetActive(false);
}

int FloatingTextRing::Show(const Engine::Vector3& position, std::string_view text, float scale) {
  // At most one turn around the ring: copies whose object is gone are skipped, and with none left
  // the result is -1. An empty ring never reaches the modulo by zero.
  for (size_t tries = 0; tries < m_Texts.size(); ++tries) {
    const size_t slot = m_Next;
    m_Next = (m_Next + 1) % m_Texts.size();
    Entry& entry = m_Texts[slot];
    Engine::SceneObject* object = entry.object.Get();
    if (!object) continue;
    ++entry.serial;
    object->GetTransform().SetPositionAndRotation(position, Engine::Quaternion(1, 0, 0, 0));
    // Scaled from the stored template scale, not the current one, so repeated showings do not
    // compound: a scale of 2 gives twice the template's size each time.
    object->GetTransform().SetLocalScale(entry.scale * scale);
    if (Engine::TextLabel* label = entry.label.Get()) label->SetText(std::string(text));
    // A copy taken while still showing goes off first, so the next line is a real activation.
    if (object->ActiveSelf()) object->SetActive(false);
    object->SetActive(true);
    return static_cast<int>(slot);
  }
  return -1;
}

Engine::SceneObject* FloatingTextRing::At(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= m_Texts.size()) return nullptr;
  return m_Texts[static_cast<size_t>(slot)].object.Get();
}

uint32_t FloatingTextRing::Serial(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= m_Texts.size()) return 0;
  return m_Texts[static_cast<size_t>(slot)].serial;
}

void FloatingTextRing::Move(int slot, uint32_t serial, const Engine::Vector3& position) {
  // If slot 2 was shown with serial 5 and then reused, its serial is 6, and a late call with 5 is
  // ignored.
  if (Serial(slot) != serial) return;
  if (Engine::SceneObject* object = At(slot)) object->GetTransform().SetPosition(position);
}

void FloatingTextRing::Hide(int slot, uint32_t serial) {
  if (Serial(slot) != serial) return;
  if (Engine::SceneObject* object = At(slot)) object->SetActive(false);
}

}  // namespace Orvane::RunnerGenerator
