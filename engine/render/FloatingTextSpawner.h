#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/SchemaFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {

class Camera;
class FloatingTextStyle;
class TextLabel;

// Pops texts up in the world (damage numbers over what was hit): each Spawn shows a text facing
// the camera at a world position, in a style (FloatingTextStyle) that says how it looks, rises,
// scales and fades, and ends it after the style's lifetime. The texts are children of the
// spawner's object, kept and reused, so spawning in play allocates nothing once m_MaxTexts have
// been shown; past that many at once, the oldest is taken.
class FloatingTextSpawner : public Component {
 public:
  // The camera the texts are shown for; empty: the main camera (Camera::Main).
  Ref<Camera> m_Camera;
  // Used when Spawn is given no style.
  FloatingTextStyle* m_DefaultStyle = nullptr;
  int32_t m_MaxTexts = 32;

  static void Describe(Schema<FloatingTextSpawner>& s);
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // The first enabled spawner of the current runtime, or null.
  static FloatingTextSpawner* Current();
  // The camera the texts face (m_Camera, else the main camera), or null.
  Camera* GetCamera() const;

  // Shows `text` at the world position `position` in `style` (m_DefaultStyle, then the built-in
  // look, when null). Returns its label.
  TextLabel* Spawn(const Vector3& position, std::string text, const FloatingTextStyle* style = nullptr);
  // Texts showing now.
  size_t LiveCount() const;

 private:
  struct Entry {
    Ref<SceneObject> object;
    const FloatingTextStyle* style = nullptr;
    Vector3 start{0.0f};
    float age = 0.0f;
    bool live = false;
  };
  void Apply(Entry& entry);
  std::vector<Entry> m_Entries;
};

}  // namespace Orvane::Engine
