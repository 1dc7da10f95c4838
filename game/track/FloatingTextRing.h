#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class SceneObject;
class TextLabel;
}  // namespace Orvane::Engine

namespace Orvane::RunnerGenerator {

// Pop-up texts of one template made before play and shown in turn, so a pop-up in play
// allocates nothing: the oldest one is taken again when all are showing. They wait, inactive,
// in the level's pool container (the scene's root without one).
class FloatingTextRing {
 public:
  // Makes `count` copies of `text` (none without a template); copies made before go.
  void Fill(const Engine::TemplateRef& text, size_t count);
  // The next copy, active at `position` with no rotation and the template's scale times
  // `scale`, its first text label reading `text`. Returns its slot (-1 without copies).
  int Show(const Engine::Vector3& position, std::string_view text, float scale = 1.0f);
  // Moves the copy of `slot` if it is still the showing of `serial`.
  void Move(int slot, uint32_t serial, const Engine::Vector3& position);
  // Hides the copy of `slot` if it is still the showing of `serial` (a later showing of the
  // same copy stays).
  void Hide(int slot, uint32_t serial);
  // The showing count of `slot`, which Show bumps.
  uint32_t Serial(int slot) const;
  size_t Size() const { return m_Texts.size(); }
  Engine::SceneObject* At(int slot) const;

 private:
  struct Entry {
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<Engine::TextLabel> label;
    Engine::Vector3 scale{1.0f};
    uint32_t serial = 0;
  };
  std::vector<Entry> m_Texts;
  size_t m_Next = 0;
};

}  // namespace Orvane::RunnerGenerator
