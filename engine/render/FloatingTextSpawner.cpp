/*
 * Shows short-lived texts in the world, such as ones that rise and fade, from a pool of child
 * objects. Spawn picks or creates an entry, fills in its label and starts its age at 0; OnFrame
 * ages the live entries and has Apply derive position, scale and colour from the style. Finished
 * entries are deactivated and kept for the next Spawn.
 */
#include "engine/render/FloatingTextSpawner.h"

#include <algorithm>

#include "engine/assets/Schema.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FloatingTextStyle.h"
#include "engine/render/TextLabel.h"

namespace Orvane::Engine {

namespace {
// One runtime's enabled spawners, in the order they were enabled.
struct Spawners {
  std::vector<FloatingTextSpawner*> m_Enabled;
};

const FloatingTextStyle& BuiltInStyle() {
  static const FloatingTextStyle style;
  return style;
}
}  // namespace

void FloatingTextSpawner::Describe(Schema<FloatingTextSpawner>& s) {
  s.Field("m_Camera", &FloatingTextSpawner::m_Camera);
  s.Field("m_DefaultStyle", &FloatingTextSpawner::m_DefaultStyle);
  s.Field("m_MaxTexts", &FloatingTextSpawner::m_MaxTexts).Range(1, 1024, 1);
}

void FloatingTextSpawner::OnEnable() { Runtime::CurrentState<Spawners>().m_Enabled.push_back(this); }

void FloatingTextSpawner::OnDisable() {
  std::erase(Runtime::CurrentState<Spawners>().m_Enabled, this);
  // Texts do not outlive a pause of their spawner half-faded.
  for (Entry& entry : m_Entries)
    if (entry.live) {
      entry.live = false;
      if (SceneObject* object = entry.object.Get()) object->SetActive(false);
    }
}

FloatingTextSpawner* FloatingTextSpawner::Current() {
  const auto& enabled = Runtime::CurrentState<Spawners>().m_Enabled;
  // The spawner enabled earliest stays current until it is disabled, then the next in line takes
  // over.
  return enabled.empty() ? nullptr : enabled.front();
}

Camera* FloatingTextSpawner::GetCamera() const {
  if (Camera* camera = m_Camera.Get()) return camera;
  return Camera::Main();
}

TextLabel* FloatingTextSpawner::Spawn(const Vector3& position, std::string text, const FloatingTextStyle* style) {
  // The caller's style comes first, then the spawner's default, then the built-in one, so an entry
  // gets a style in each case.
  if (!style) style = m_DefaultStyle ? m_DefaultStyle : &BuiltInStyle();
  Entry* slot = nullptr;
  // Idle entries are reused before the pool grows; those whose object has been destroyed are
  // passed over.
  for (Entry& entry : m_Entries)
    if (!entry.live && entry.object.Get()) {
      slot = &entry;
      break;
    }
  // The pool grows one object at a time up to m_MaxTexts, with room for at least one even if that
  // is set to 0 or less.
  if (!slot && static_cast<int32_t>(m_Entries.size()) < std::max(m_MaxTexts, 1)) {
    SceneObject* object = GetSceneObject().CreateChild("Floating Text");
    object->AddComponent<TextLabel>()->m_FaceCamera = true;
    m_Entries.push_back({Ref<SceneObject>(object)});
    slot = &m_Entries.back();
  }
  if (!slot) {
    // All in use: the one closest to its end makes room.
    slot = &*std::max_element(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) {
      // Compares the share of life used, not the age: 0.9 of 1 second (0.9) is replaced before 1.5
      // of 2 seconds (0.75).
      return (a.style ? a.age / a.style->m_Lifetime : 0.0f) < (b.style ? b.age / b.style->m_Lifetime : 0.0f);
    });
  }
  SceneObject* object = slot->object.Get();
  if (!object) return nullptr;
  // The style is read again every frame until the text ends, so it has to stay valid that long.
  slot->style = style;
  slot->start = position;
  slot->age = 0.0f;
  slot->live = true;
  TextLabel* label = object->Get<TextLabel>();
  label->SetText(std::move(text));
  label->m_FontSize = style->m_FontSize;
  label->m_Bold = style->m_Bold;
  label->m_OutlineWidth = style->m_OutlineWidth;
  // Runs before activation so a reused object does not appear with its previous text's position,
  // size or faded colour.
  Apply(*slot);
  object->SetActive(true);
  return label;
}

size_t FloatingTextSpawner::LiveCount() const {
  return static_cast<size_t>(std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return e.live; }));
}

void FloatingTextSpawner::Apply(Entry& entry) {
  SceneObject* object = entry.object.Get();
  if (!object) return;
  const FloatingTextStyle& style = *entry.style;
  Transform& transform = object->GetTransform();
  // Computed from the start point and the age, not added up per frame, so the path does not depend
  // on the frame rate.
  transform.SetPosition(entry.start + Vector3(0.0f, style.Rise(entry.age), 0.0f));
  transform.SetLocalScale(Vector3(std::max(style.Scale(entry.age), 0.0f)));
  TextLabel* label = object->Get<TextLabel>();
  const float opacity = style.Opacity(entry.age);
  // The colour is copied afresh before its alpha is scaled; otherwise opacity would compound each
  // frame. Alpha 0.8 at opacity 0.5 gives 0.4.
  label->m_Color = style.m_Color;
  label->m_Color.a *= opacity;
  label->m_OutlineColor = style.m_OutlineColor;
  label->m_OutlineColor.a *= opacity;
}

void FloatingTextSpawner::OnFrame() {
  const float dt = Time::DeltaTime();
  for (Entry& entry : m_Entries) {
    if (!entry.live) continue;
    entry.age += dt;
    // Checked before Apply, so the style's curves are not evaluated here at or past the lifetime.
    if (entry.age >= entry.style->m_Lifetime) {
      entry.live = false;
      if (SceneObject* object = entry.object.Get()) object->SetActive(false);
      continue;
    }
    Apply(entry);
  }
}

}  // namespace Orvane::Engine
