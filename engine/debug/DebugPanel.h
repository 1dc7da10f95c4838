#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace Orvane::Engine {

class RenderSystem;
class SceneObject;
struct Finger;
namespace detail {
class DebugPanelGui;
}

// The in-game debug panel (Dear ImGui), one runtime system. Its first tab lists the option
// containers of the runtime's DebugRegistry by container and category; its second tab shows the
// scenes' objects, and the selected object's components with their fields live-editable
// through their schemas (FieldEditor), references read-only.
//
// F1 or the back-quote key opens and closes it while it is allowed (SetAllowed: the game allows
// it when its configuration does). While it is open it owns the pointer over its window: a
// finger that goes down there is the interface's (Finger::m_StartedOverUi, set when Touch asks
// for claims, before any interface or steering hears of it), a mouse lock (Mouse) is held off so
// the cursor shows, and keys go to a text field being typed in rather than to the game. Closed,
// it takes nothing.
//
// The GUI context is made when the panel first opens, never before: a run that never opens it
// (headless, or a window without the debug switch) has none. With a render system it draws in
// that system's window over everything (RenderSystem::OnDrawOverWindow), so screenshots show it;
// without one it lays itself out against Screen and draws nothing (tests).
//
// Add it to the runtime after the InputSystem (it reads the frame's keys in BeginFrame, and
// builds its interface there, so that edits apply before the frame's hooks); keep it for the
// runtime's life or shorter, and shorter than the render system it draws with.
class DebugPanel : public RuntimeSystem {
 public:
  struct Options {
    RenderSystem* m_Render = nullptr;
  };
  // A rectangle in screen pixels (origin bottom-left, y up; see Screen).
  struct ScreenRect {
    Vector2 m_Min{0.0f};
    Vector2 m_Max{0.0f};
    bool Contains(const Vector2& p) const {
      return p.x >= m_Min.x && p.x <= m_Max.x && p.y >= m_Min.y && p.y <= m_Max.y;
    }
  };

  DebugPanel();
  explicit DebugPanel(Options options);
  // Leaves the current runtime's systems if it is still among them.
  ~DebugPanel() override;
  DebugPanel(const DebugPanel&) = delete;
  DebugPanel& operator=(const DebugPanel&) = delete;

  // The current runtime's panel, or null.
  static DebugPanel* Current();

  // Whether the keys may open it; disallowing closes it.
  void SetAllowed(bool allowed);
  bool IsAllowed() const { return m_Allowed; }
  // Opens (only while allowed) or closes it.
  void SetOpen(bool open);
  bool IsOpen() const { return m_Open; }
  // Whether the GUI context exists (the panel has been opened).
  bool HasGuiContext() const { return m_Gui != nullptr; }

  // The platform's events (for EventPump::SetRawEventListener): true for a key, a text or a
  // wheel the panel takes from the game.
  bool OnPlatformEvent(const void* sdlEvent);

  // The object the inspector shows (null: none).
  void Select(SceneObject* object);
  SceneObject* Selected() const;

  // Whether `screen` is over one of the panel's windows as last laid out (never while closed).
  bool IsOver(const Vector2& screen) const;
  const std::vector<ScreenRect>& WindowRects() const { return m_Rects; }

  void BeginFrame() override;

 private:
  friend class detail::DebugPanelGui;
  void Claim(Finger& finger) const;

  Options m_Options;
  bool m_Allowed = false;
  bool m_Open = false;
  Ref<SceneObject> m_Selected;
  std::vector<ScreenRect> m_Rects;
  std::unique_ptr<detail::DebugPanelGui> m_Gui;
  int m_ClaimListener = 0;
  int m_DrawListener = 0;
};

}  // namespace Orvane::Engine
