/*
 * Finds overlaps between enabled colliders and reports the new ones to the components on both
 * objects. Colliders join the registry's list on enable and leave it on disable; after each frame
 * a trigger tests its world box against that list. It keeps two contact lists, current and
 * previous, and only contacts absent from the previous one are told.
 */
#include "engine/ui/Collider2D.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace Orvane::Engine {

namespace {
constexpr size_t RESERVED_CONTACTS = 16;
}  // namespace

void Collider2D::Describe(Schema<Collider2D>& s) {
  s.Field("m_IsTrigger", &Collider2D::m_IsTrigger);
  s.Field("m_Offset", &Collider2D::m_Offset);
  s.Field("m_Size", &Collider2D::m_Size);
}

void Collider2D::OnEnable() {
  m_Touching.reserve(RESERVED_CONTACTS);
  m_Found.reserve(RESERVED_CONTACTS);
  UiRegistry::Of(*this).m_Colliders.push_back(this);
}

void Collider2D::OnDisable() {
  std::erase(UiRegistry::Of(*this).m_Colliders, this);
  // Forgetting the contacts makes overlaps that still hold count as new after the collider is
  // enabled again.
  m_Touching.clear();
}

void Collider2D::OnAfterFrame() {
  if (m_IsTrigger) CheckOverlaps();
}

const std::vector<Collider2D*>& Collider2D::AllEnabled() { return UiRegistry::Current().m_Colliders; }

Rect Collider2D::WorldBounds() {
  Rect local{-m_Size * 0.5f, m_Size * 0.5f};
  if (m_Size == Vector2(0.0f))
    if (auto* rt = Get<RectTransform>()) local = rt->GetRect();
  local.m_Min += m_Offset, local.m_Max += m_Offset;
  const Matrix4& world = GetTransform().LocalToWorld();
  const Vector2 corners[4] = {local.m_Min, {local.m_Max.x, local.m_Min.y}, local.m_Max, {local.m_Min.x, local.m_Max.y}};
  // Starts inside out, so the first corner replaces both bounds. All four corners are needed
  // because a rotation can make any of them the extreme one.
  Rect box{Vector2(1e30f), Vector2(-1e30f)};
  for (const Vector2& c : corners) {
    const Vector2 p(world * Vector4(c, 0.0f, 1.0f));
    box.m_Min = glm::min(box.m_Min, p);
    box.m_Max = glm::max(box.m_Max, p);
  }
  return box;
}

// Answers from this collider's own list as of its last check. For two triggers, the pair is listed
// only by the one enabled first.
bool Collider2D::IsTouching(const Collider2D& other) const {
  return std::any_of(m_Touching.begin(), m_Touching.end(), [&](const Ref<Collider2D>& r) { return r.Get() == &other; });
}

void Collider2D::Tell(SceneObject& object, Collider2D& other) {
  // By index: a hook may add components.
  for (size_t i = 0; i < object.Components().size(); ++i) {
    Component* c = object.Components()[i].get();
    if (c->IsActiveAndEnabled()) c->OnTriggerEnter2D(other);
  }
}

void Collider2D::CheckOverlaps() {
  const std::vector<Collider2D*>& all = UiRegistry::Of(*this).m_Colliders;
  const Rect mine = WorldBounds();
  m_Found.clear();
  bool before = true;
  for (Collider2D* other : all) {
    if (other == this) {
      before = false;
      continue;
    }
    // A pair of triggers belongs to the one enabled first.
    if (other->m_IsTrigger && before) continue;
    if (mine.Overlaps(other->WorldBounds())) m_Found.emplace_back(other);
  }
  // The list is swapped in before anyone hears, so hooks see the new contacts.
  m_Touching.swap(m_Found);
  // By index: a hook that disables this collider empties the list.
  for (size_t i = 0; i < m_Touching.size(); ++i) {
    // Copied, not referenced, because a hook can clear the list while this contact is being told.
    const Ref<Collider2D> ref = m_Touching[i];
    Collider2D* other = ref.Get();
    // After the swap m_Found holds the previous check's contacts, so a match means the overlap is
    // not new.
    if (!other || std::any_of(m_Found.begin(), m_Found.end(), [&](const Ref<Collider2D>& r) { return r == other; }))
      continue;
    Tell(GetSceneObject(), *other);
    // The first round of hooks may have destroyed the other collider or disabled this one, so both
    // are checked again.
    if (Collider2D* again = ref.Get(); again && IsActiveAndEnabled()) Tell(again->GetSceneObject(), *this);
  }
}

}  // namespace Orvane::Engine
