#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Orvane::Engine {
class CanvasGroup;
class CanvasScaler;
class RectTransform;
class SceneObject;
}  // namespace Orvane::Engine

namespace Orvane::Core::UI {

// The show and hide move of a screen that has no feedback list for it: the content fades in
// (its CanvasGroup's alpha, one is added when it has none) while its panels slide from an
// offset to their places, eased out; hiding plays the same backwards and then deactivates the
// content. A hiding screen takes no pointers from its first frame on. Runs on unscaled time, so
// a paused or slowed game still shows its screens.
class ScreenTransition {
 public:
  // The content object (the screen's first child); its direct children are the panels that
  // slide.
  void Bind(Engine::SceneObject* content);
  // Starts showing or hiding; `instant` (or a duration of 0) jumps to the end at once.
  void Begin(bool show, float duration, const Engine::Vector2& slide, bool instant);
  // Transparent and untouchable, as hidden, while the content stays active.
  void Conceal();
  // Advances by `deltaTime` unscaled seconds.
  void Step(float deltaTime);
  bool IsRunning() const { return m_Running; }
  // 0 hidden .. 1 shown, as the eased move stands.
  float Progress() const { return m_Progress; }

  // The scaler match that keeps the reference canvas inside a screen of `width` x `height`
  // pixels: 1 (match height) for screens wider than the reference proportions (tablets, wide
  // windows), 0 (match width) for phones and narrower windows.
  static float MatchFor(int width, int height, const Engine::Vector2& reference);

 private:
  void Apply();

  struct Panel {
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Vector2 rest{0.0f};
  };
  Engine::Ref<Engine::SceneObject> m_Content;
  Engine::Ref<Engine::CanvasGroup> m_Group;
  std::vector<Panel> m_Panels;
  Engine::Vector2 m_Slide{0.0f};
  float m_Duration = 0.0f;
  float m_Time = 0.0f;
  float m_Progress = 0.0f;
  bool m_Showing = false;
  bool m_Running = false;
};

}  // namespace Orvane::Core::UI
