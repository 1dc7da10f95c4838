/*
 * Connects the debug panel to the engine: listeners for finger claims and window drawing, the open
 * and allowed states, the selected object and the window rectangles. BeginFrame handles the toggle
 * keys and then has DebugPanelGui lay out the interface, which refills m_Rects. Finger claims are
 * tested against those rectangles, so they follow the latest layout. The GUI is created in SetOpen
 * before m_Open turns true, which is why BeginFrame may use m_Gui without a check.
 */
#include "engine/debug/DebugPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/debug/detail/DebugPanelGui.h"
#include "engine/input/Finger.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderSystem.h"

namespace Orvane::Engine {

DebugPanel::DebugPanel() : DebugPanel(Options{}) {}

DebugPanel::DebugPanel(Options options) : m_Options(options) {
  m_ClaimListener = Touch::OnFingerClaim().Add([this](Finger& finger) { Claim(finger); });
  if (m_Options.m_Render)
    m_DrawListener = m_Options.m_Render->OnDrawOverWindow().Add([this](int, int) {
      if (m_Open && m_Gui) m_Gui->Draw();
    });
}

DebugPanel::~DebugPanel() {
  if (Runtime* runtime = Runtime::Current()) runtime->RemoveSystem(this);
  // Both listeners capture this, so they must be gone before the panel's memory is.
  Touch::OnFingerClaim().Remove(m_ClaimListener);
  if (m_Options.m_Render) m_Options.m_Render->OnDrawOverWindow().Remove(m_DrawListener);
  if (m_Open) Mouse::SetLockSuspended(false);
  m_Gui.reset();
}

DebugPanel* DebugPanel::Current() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->FindSystem<DebugPanel>() : nullptr;
}

void DebugPanel::SetAllowed(bool allowed) {
  m_Allowed = allowed;
  // m_Allowed is stored first, and SetOpen reads it.
  if (!allowed) SetOpen(false);
}

void DebugPanel::SetOpen(bool open) {
  open = open && m_Allowed;
  // Only a real change passes, so the mouse lock, the rectangles and the log are touched once per
  // transition.
  if (open == m_Open) return;
  if (open && !m_Gui) {
    m_Gui = std::make_unique<detail::DebugPanelGui>(m_Options.m_Render);
    Log::Info(std::string("Debug panel: ") + m_Gui->Description());
  }
  m_Open = open;
  // The panel needs the cursor while it is open; a game's lock comes back when it closes.
  Mouse::SetLockSuspended(open);
  if (!open) m_Rects.clear();
  Log::Debug(open ? "Debug panel opened" : "Debug panel closed");
}

bool DebugPanel::OnPlatformEvent(const void* sdlEvent) { return m_Open && m_Gui && m_Gui->HandleEvent(sdlEvent); }

void DebugPanel::Select(SceneObject* object) { m_Selected = Ref<SceneObject>(object); }

SceneObject* DebugPanel::Selected() const { return m_Selected.Get(); }

bool DebugPanel::IsOver(const Vector2& screen) const {
  if (!m_Open) return false;
  for (const ScreenRect& rect : m_Rects)
    if (rect.Contains(screen)) return true;
  return false;
}

void DebugPanel::Claim(Finger& finger) const {
  if (IsOver(finger.m_ScreenPosition)) finger.m_StartedOverUi = true;
}

void DebugPanel::BeginFrame() {
  // The back-quote key typed into a text field of the panel is text, not the toggle.
  const bool typing = m_Open && m_Gui && m_Gui->WantsText();
  // F1 still toggles while text is being typed.
  if (m_Allowed && (Keyboard::GetKeyDown(Key::F1) || (!typing && Keyboard::GetKeyDown(Key::BackQuote))))
    SetOpen(!m_Open);
  if (!m_Open) return;
  m_Gui->Frame(*this, m_Rects);
}

}  // namespace Orvane::Engine
