#pragma once

#include <string>
#include <vector>

#include "engine/debug/DebugPanel.h"

struct ImGuiContext;

namespace Orvane::Engine {
class Component;
class SceneObject;
struct DebugOption;
struct FieldInfo;
}  // namespace Orvane::Engine

namespace Orvane::Engine::detail {

// The debug panel's Dear ImGui side: the context, the SDL and OpenGL 3 back ends when there is a
// window, and the panel's two tabs. Dear ImGui's headers stay in its .cpp.
class DebugPanelGui {
 public:
  // With a render system, on its window and GL context; without, laid out against Screen only.
  explicit DebugPanelGui(RenderSystem* render);
  ~DebugPanelGui();
  DebugPanelGui(const DebugPanelGui&) = delete;
  DebugPanelGui& operator=(const DebugPanelGui&) = delete;

  // One line for the log: the library and what it draws with.
  std::string Description() const;
  // An SDL event: true when the panel takes it from the game.
  bool HandleEvent(const void* sdlEvent);
  // A text field has the keyboard.
  bool WantsText() const;
  // Builds this frame's interface (edits apply here) and its windows' rectangles in screen pixels.
  void Frame(DebugPanel& panel, std::vector<DebugPanel::ScreenRect>& rects);
  // Draws the frame built, into the bound framebuffer.
  void Draw();

 private:
  // Logs a change of the tab shown.
  void TabShown(const char* name);
  void OptionsTab();
  void Option(const DebugOption& option);
  void InspectorTab(DebugPanel& panel);
  void ObjectNode(DebugPanel& panel, SceneObject& object);
  void ObjectDetails(SceneObject& object);
  void ComponentFields(Component& component);
  void Field(const FieldInfo& field, void* owner);

  RenderSystem* m_Render;
  ImGuiContext* m_Context = nullptr;
  bool m_Backends = false;
  bool m_Built = false;
  std::string m_FieldProblem;
  const char* m_Tab = nullptr;
};

}  // namespace Orvane::Engine::detail
