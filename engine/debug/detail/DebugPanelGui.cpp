/*
 * Builds the debug window with Dear ImGui and draws it over the game, or only lays it out when no
 * window back end came up. Frame starts an ImGui frame, runs the tab that is showing, applies
 * edits at once through option callbacks, object setters or FieldEditor, and reports the window's
 * rectangle; Draw then sends the finished draw data to OpenGL. HandleEvent feeds input to ImGui
 * and tells which events the panel keeps. Methods that touch ImGui's state make the panel's own
 * context current first and put the former one back.
 */
#include "engine/debug/detail/DebugPanelGui.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/assets/Schema.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/debug/DebugRegistry.h"
#include "engine/debug/FieldEditor.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"

namespace Orvane::Engine::detail {

namespace {

constexpr float FONT_POINTS = 16.0f;
// Width kept for a widget's label, in font heights.
constexpr float LABEL_EMS = 10.5f;
// Size of the text edit buffers in bytes, the closing zero included, so 255 bytes of text fit.
constexpr size_t TEXT_CAPACITY = 256;
// Longer JSON of a read-only field is shown cut.
constexpr size_t SHOWN_JSON = 160;

// Makes the panel's context current for the scope: ImGui's calls act on one global context.
class ContextScope {
 public:
  // Remembers the context that was current, which may be null, so scopes can nest and other users
  // of ImGui find theirs unchanged.
  explicit ContextScope(ImGuiContext* context) : m_Previous(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(context);
  }
  ~ContextScope() { ImGui::SetCurrentContext(m_Previous); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  ImGuiContext* m_Previous;
};

// Value of one hexadecimal digit in either case ('c' gives 12), or -1 for another character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "RRGGBB" (a leading "#" allowed) as colour channels; false when it is no such code.
bool ParseHex(const std::string& text, float rgb[3]) {
  // Eight digits are accepted too, but only the first six are read. "FFF4D6" gives 1.0, 244 / 255
  // = 0.957 and 214 / 255 = 0.839. A text of the wrong length leaves rgb as the caller set it.
  std::string hex = text;
  if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  for (int i = 0; i < 3; ++i) {
    const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    rgb[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return true;
}

std::string Hex(const float rgb[3]) {
  char text[8];
  // Clamping keeps a channel to two digits, so the code fits the buffer with its closing zero.
  // Rounding instead of truncating lets a code survive the trip through ParseHex: F4 becomes 0.957
  // and comes back as 244, F4 again.
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::snprintf(text, sizeof text, "%02X%02X%02X", channel(rgb[0]), channel(rgb[1]), channel(rgb[2]));
  return text;
}

void CopyText(const std::string& text, char (&buffer)[TEXT_CAPACITY]) {
  // Cuts the text to leave room for the closing zero, which memcpy does not add.
  const size_t n = std::min(text.size(), TEXT_CAPACITY - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

}  // namespace

DebugPanelGui::DebugPanelGui(RenderSystem* render) : m_Render(render) {
  IMGUI_CHECKVERSION();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  m_Context = ImGui::CreateContext();
  // Made current explicitly, because the style, font and back end calls below act on whichever
  // context is current. The former one returns at the end of the constructor.
  ImGui::SetCurrentContext(m_Context);
  ImGuiIO& io = ImGui::GetIO();
  // No files of its own next to the game: the layout starts afresh each run.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 6.0f;
  style.FrameRounding = 4.0f;
  // Slightly see-through, so the game stays faintly visible behind the window.
  style.Colors[ImGuiCol_WindowBg].w = 0.92f;

  // DejaVu Sans reads better than the built-in bitmap font at phone-window sizes.
  std::error_code ec;
  // A missing file falls back to ImGui's built-in font. The error_code overload reports a failed
  // lookup as false instead of throwing.
  const std::filesystem::path font = Font::DefaultFile(false);
  if (!font.empty() && std::filesystem::is_regular_file(font, ec))
    io.Fonts->AddFontFromFileTTF(font.string().c_str(), FONT_POINTS);
  else
    io.Fonts->AddFontDefault();

  if (m_Render && m_Render->NativeWindow()) {
    // On GL ES (WebGL 2 in the browser, --gles natively) the panel's shaders are GLSL ES.
    const bool gles = m_Render->GlVersion().starts_with("OpenGL ES");
    // True only when both back ends came up; the OpenGL one is not tried if the SDL one fails.
    // Event handling, frames, drawing and shutdown all test this flag before they call a back end.
    m_Backends =
        ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(m_Render->NativeWindow()), m_Render->NativeGlContext()) &&
        ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core");
  }
  if (!m_Backends) {
    // Laid out only: the atlas is built for the layout's sake, never uploaded.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels is what builds the atlas. ImGui needs it built before a frame starts,
    // and here no OpenGL back end does that.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }
  ImGui::SetCurrentContext(previous);
}

DebugPanelGui::~DebugPanelGui() {
  ContextScope scope(m_Context);
  if (m_Backends) {
    // The back ends keep their state in the current context, so they shut down before it is
    // destroyed, in the reverse order of their start.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  // The panel's context stops being current before it is destroyed; the scope's destructor then
  // brings back the former one.
  ImGui::SetCurrentContext(nullptr);
  ImGui::DestroyContext(m_Context);
}

std::string DebugPanelGui::Description() const {
  return std::string("Dear ImGui ") + ImGui::GetVersion() +
         (m_Backends ? " on the window's OpenGL context" : ", laid out without drawing (no window)");
}

bool DebugPanelGui::HandleEvent(const void* sdlEvent) {
  ContextScope scope(m_Context);
  const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
  if (m_Backends) ImGui_ImplSDL2_ProcessEvent(&event);
  // ImGui settles the Want flags when a frame starts, so the answer reflects the panel as of its
  // last frame, not this event. Key releases fall to the default and are not kept from the game,
  // even while a text field has the keyboard.
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_KEYDOWN:
      // F1 always reaches the panel's toggle.
      return io.WantCaptureKeyboard && event.key.keysym.sym != SDLK_F1;
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
      return io.WantTextInput;
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    default:
      return false;
  }
}

bool DebugPanelGui::WantsText() const {
  ContextScope scope(m_Context);
  return ImGui::GetIO().WantTextInput;
}

void DebugPanelGui::Frame(DebugPanel& panel, std::vector<DebugPanel::ScreenRect>& rects) {
  ContextScope scope(m_Context);
  ImGuiIO& io = ImGui::GetIO();
  if (m_Backends) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // On X11 the back end takes the pointer from SDL's global mouse state, which lags behind a
    // pointer moved with no button held until the next click (a tab then misses the click: it
    // needs the hover of the frame before). The window's own pointer follows every motion.
    auto* window = static_cast<SDL_Window*>(m_Render->NativeWindow());
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    // Has to come after the SDL back end's NewFrame, which sets MousePos itself, and before
    // ImGui::NewFrame, which reads it. When another window has the pointer, the back end's
    // position stands.
    if (SDL_GetMouseFocus() == window) io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
  } else {
    io.DisplaySize =
        ImVec2(static_cast<float>(std::max(Screen::Width(), 1)), static_cast<float>(std::max(Screen::Height(), 1)));
    // One layout unit is one screen pixel here, so the rectangle below needs no scaling.
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  }
  // ImGui asserts that the time step is positive, and a frame's delta can be zero. Unscaled time
  // keeps the panel responsive when the game's time is slowed or stopped.
  io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  ImGui::NewFrame();

  const ImVec2 display = io.DisplaySize;
  // Position and size apply only when the window first appears, so it stays where the user moves
  // it. On a 390 by 844 display it starts 374 wide (390 - 16) and 523 high (0.62 of 844); on a
  // wide one the width stops at 460.
  ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(std::min(display.x - 16.0f, 460.0f), std::min(display.y - 16.0f, display.y * 0.62f)),
                           ImGuiCond_FirstUseEver);
  rects.clear();
  // Begin returns false while the window is collapsed, yet End must still follow. Tab bars and tab
  // items differ: their End calls belong only to a Begin that returned true.
  if (ImGui::Begin("Debug (F1)")) {
    // Room for the labels on the right of the widgets.
    ImGui::PushItemWidth(-ImGui::GetFontSize() * LABEL_EMS);
    if (ImGui::BeginTabBar("Tabs")) {
      if (ImGui::BeginTabItem("Options")) {
        TabShown("Options");
        OptionsTab();
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Inspector")) {
        TabShown("Inspector");
        InspectorTab(panel);
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
    ImGui::PopItemWidth();
  }
  // Where the window stands (collapsed, its title bar), in screen pixels with y up.
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // Position and size are read before End because they refer to the window being built.
  ImGui::End();
  const ImVec2 scale = io.DisplayFramebufferScale;
  const float height = display.y * scale.y;
  // ImGui counts y down from the top in layout units, so both axes are scaled and y is flipped.
  // For a 390 by 844 display at scale 2, height is 1688; a window at (8, 8) sized 374 by 523 gives
  // min (16, 626) and max (764, 1672).
  rects.push_back({Vector2(pos.x * scale.x, height - (pos.y + size.y) * scale.y),
                   Vector2((pos.x + size.x) * scale.x, height - pos.y * scale.y)});

  // Closes the frame and prepares its draw data without drawing. Draw can use that data until the
  // next NewFrame, and m_Built keeps it from asking before a first frame exists.
  ImGui::Render();
  m_Built = true;
}

void DebugPanelGui::TabShown(const char* name) {
  // Called every frame the tab is showing, so only a change is logged. The pointer is kept, not
  // the text: names must outlive the panel, as the string literals passed here do.
  if (m_Tab && std::strcmp(m_Tab, name) == 0) return;
  m_Tab = name;
  Log::Debug(std::string("Debug panel: the ") + name + " tab");
}

void DebugPanelGui::Draw() {
  if (!m_Backends || !m_Built) return;
  ContextScope scope(m_Context);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// --- Options tab ---

void DebugPanelGui::OptionsTab() {
  const DebugRegistry& registry = DebugRegistry::Current();
  if (registry.Sets().empty()) {
    ImGui::TextDisabled("No options are registered.");
    return;
  }
  for (const DebugOptionSet& set : registry.Sets()) {
    // The container's name joins the ImGui ids below it, so equal categories or labels in two
    // containers stay separate widgets.
    ImGui::PushID(set.Name().c_str());
    if (registry.Sets().size() > 1) {
      ImGui::Separator();
      ImGui::TextUnformatted(set.Name().c_str());
    }
    for (const std::string& category : set.Categories()) {
      // A closed category is skipped before its PushID, which keeps pushes and pops paired.
      if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      ImGui::PushID(category.c_str());
      for (const DebugOption& option : set.Options())
        if (option.m_Category == category) Option(option);
      ImGui::PopID();
    }
    ImGui::PopID();
  }
}

void DebugPanelGui::Option(const DebugOption& option) {
  ImGui::PushID(option.m_Label.c_str());
  const char* label = option.m_Label.c_str();
  // An edit goes through the same fitting (kind, range) as any other caller's.
  auto apply = [&option](DebugValue value) {
    // Fit may change the value in place, so the setter receives the fitted one. A value that does
    // not fit is dropped, and so is an edit to an option without a setter; the next frame shows
    // the owner's value again.
    if (option.Fit(value) && option.m_Set) option.m_Set(value);
  };
  using Kind = DebugOption::Kind;
  if (option.m_Kind == Kind::Action) {
    // A width of -FLT_MIN stretches the button to the right edge. Actions return before the getter
    // is asked for a value.
    if (ImGui::Button(label, ImVec2(-FLT_MIN, 0.0f)) && option.m_Invoke) option.m_Invoke();
    ImGui::PopID();
    return;
  }
  // The value is read afresh each frame. Without a getter it is a default DebugValue, which holds
  // the bool false; the holds_alternative checks below then give 0 or an empty text, where
  // std::get alone would throw.
  const DebugValue value = option.m_Get ? option.m_Get() : DebugValue();
  switch (option.m_Kind) {
    case Kind::Toggle: {
      bool on = std::holds_alternative<bool>(value) && std::get<bool>(value);
      if (ImGui::Checkbox(label, &on)) apply(on);
      break;
    }
    case Kind::Integer: {
      int64_t number = std::holds_alternative<int64_t>(value) ? std::get<int64_t>(value) : 0;
      // Without a step of its own an integer still gets buttons that move by 1. The fast step
      // applies while Ctrl is held: a step of 5 moves by 50.
      const int64_t step = option.m_Step > 0.0 ? static_cast<int64_t>(option.m_Step) : 1;
      const int64_t fast = step * 10;
      if (ImGui::InputScalar(label, ImGuiDataType_S64, &number, &step, &fast, "%" PRId64)) apply(number);
      break;
    }
    case Kind::Number: {
      double number = std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0;
      // A step of 0 makes InputDouble leave out its buttons, so a number without a step is only
      // typed.
      const double step = option.m_Step > 0.0 ? option.m_Step : 0.0;
      if (ImGui::InputDouble(label, &number, step, step * 10.0, "%.3f")) apply(number);
      break;
    }
    case Kind::Text:
    case Kind::ColorText: {
      char buffer[TEXT_CAPACITY];
      // The buffer is refilled from the owner each frame. This does not disturb typing, since
      // ImGui keeps its own copy of the text while the field is active.
      CopyText(std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string(), buffer);
      if (option.m_Kind == Kind::ColorText) {
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        ParseHex(buffer, rgb);
        // Only the swatch shows here, with its picker on a click; the code itself is edited in the
        // text field beside it.
        if (ImGui::ColorEdit3("##swatch", rgb, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel))
          apply(Hex(rgb));
        ImGui::SameLine();
      }
      // InputText returns true on each change, so the setter runs while the user types and not
      // only on Enter.
      if (ImGui::InputText(label, buffer, sizeof buffer)) apply(std::string(buffer));
      break;
    }
    case Kind::Action:
      break;
  }
  ImGui::PopID();
}

// --- Inspector tab ---

void DebugPanelGui::InspectorTab(DebugPanel& panel) {
  SceneManager* scenes = SceneManager::Current();
  // The tree takes 40 percent of the free height but at least 80: 400 gives 160, while 150 gives
  // 80 instead of 60.
  const float treeHeight = std::max(ImGui::GetContentRegionAvail().y * 0.4f, 80.0f);
  if (ImGui::BeginChild("Objects", ImVec2(0.0f, treeHeight), true)) {
    for (size_t i = 0; scenes && i < scenes->SceneCount(); ++i) {
      Scene* scene = scenes->GetSceneAt(i);
      // The index is the id, so scenes of the same name open and close separately. The last scene
      // in the list starts open.
      ImGui::PushID(static_cast<int>(i));
      if (ImGui::TreeNodeEx(scene->Name().c_str(),
                            i + 1 == scenes->SceneCount() ? ImGuiTreeNodeFlags_DefaultOpen : 0)) {
        for (const auto& root : scene->Roots()) ObjectNode(panel, *root);
        ImGui::TreePop();
      }
      ImGui::PopID();
    }
  }
  // As with a window, EndChild must follow whatever BeginChild returned.
  ImGui::EndChild();
  // Read after the tree is built, so an object clicked this frame shows its details in the same
  // frame.
  SceneObject* selected = panel.Selected();
  if (!selected) {
    ImGui::TextDisabled("Select an object above to see its components.");
    return;
  }
  ObjectDetails(*selected);
}

// Adds one row for the object and, while it is open, its children by recursion. An inactive object
// is dimmed. PushStyleColor and PopStyleColor rest on two separate tests of the same state, so
// nothing between them may change it.
void DebugPanelGui::ObjectNode(DebugPanel& panel, SceneObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (panel.Selected() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.ActiveInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The object's address is the id, which keeps siblings of the same name apart. The name goes
  // through "%s" so that a percent sign in it is not taken as a format.
  const bool open = ImGui::TreeNodeEx(static_cast<const void*>(&object), flags, "%s", object.Name().c_str());
  if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow only opens or closes the row; a click elsewhere on it selects the object.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) panel.Select(&object);
  if (!open) return;
  for (const auto& child : object.Children()) ObjectNode(panel, *child);
  // Only an open node is popped. A leaf without children also reports open and gets here too.
  ImGui::TreePop();
}

void DebugPanelGui::ObjectDetails(SceneObject& object) {
  ImGui::TextUnformatted(object.Path().c_str());
  // This is the object's own flag, so a checked object can still be dimmed in the tree when a
  // parent is inactive.
  bool active = object.ActiveSelf();
  if (ImGui::Checkbox("Active", &active)) object.SetActive(active);
  if (!object.Tag().empty()) {
    ImGui::SameLine();
    ImGui::TextDisabled("tag %s", object.Tag().c_str());
  }
  Transform& transform = object.GetTransform();
  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
    Vector3 position = transform.LocalPosition(), euler = transform.LocalEulerAngles(), scale = transform.LocalScale();
    // ImGui edits three floats in a row starting at x, which relies on x, y and z lying next to
    // each other in Vector3. The setters run only on an edit, so looking at an object does not
    // write to it.
    if (ImGui::DragFloat3("Position", &position.x, 0.05f)) transform.SetLocalPosition(position);
    if (ImGui::DragFloat3("Rotation", &euler.x, 0.5f)) transform.SetLocalEulerAngles(euler);
    if (ImGui::DragFloat3("Scale", &scale.x, 0.01f)) transform.SetLocalScale(scale);
  }
  for (const auto& component : object.Components()) {
    if (component->IsDestroyRequested()) continue;
    // The address as id lets two components of the same type have separate headers and fields.
    ImGui::PushID(component.get());
    const std::string& type = component->TypeName();
    if (ImGui::CollapsingHeader(type.empty() ? "(component of no registered type)" : type.c_str(),
                                ImGuiTreeNodeFlags_DefaultOpen)) {
      bool enabled = component->IsEnabled();
      if (ImGui::Checkbox("Enabled", &enabled)) component->SetEnabled(enabled);
      ComponentFields(*component);
    }
    ImGui::PopID();
  }
  // Shows the reason the last field edit was refused. It stays until another field edit replaces
  // or clears it.
  if (!m_FieldProblem.empty()) ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", m_FieldProblem.c_str());
}

void DebugPanelGui::ComponentFields(Component& component) {
  const ComponentTypeInfo* info = component.TypeInfo();
  if (!info || !info->schema) {
    ImGui::TextDisabled("No fields described.");
    return;
  }
  for (const FieldInfo& field : info->schema->Fields()) Field(field, &component);
}

void DebugPanelGui::Field(const FieldInfo& field, void* owner) {
  using Widget = FieldEditor::Widget;
  // A nested record opens to its own fields, edited in place.
  if (field.record) {
    // Records are handled before FieldEditor is asked, which would show them as read-only JSON.
    // The nested fields get the record's own address as owner, and the tree node's id scope keeps
    // their names apart from the outer ones.
    if (ImGui::TreeNode(field.name.c_str())) {
      void* record = field.Address(owner);
      for (const FieldInfo& nested : field.record->Fields()) Field(nested, record);
      ImGui::TreePop();
    }
    return;
  }
  // A working copy, read again each frame. The widgets change only this copy, and the single Write
  // at the end puts it into the field.
  FieldEditor::Value value = FieldEditor::Read(field, owner);
  ImGui::PushID(field.name.c_str());
  const char* label = field.name.c_str();
  bool changed = false;
  switch (value.m_Widget) {
    case Widget::Toggle:
      changed = ImGui::Checkbox(label, &value.m_Bool);
      break;
    case Widget::Integer: {
      const int64_t step = field.limits.step > 0.0 ? static_cast<int64_t>(field.limits.step) : 1;
      changed = ImGui::InputScalar(label, ImGuiDataType_S64, &value.m_Integer, &step, nullptr, "%" PRId64);
      break;
    }
    case Widget::Choice: {
      const std::vector<int64_t>& values = field.limits.values;
      // With no declared values any whole number can be entered, in steps of 1; otherwise the list
      // offers the declared numbers only.
      if (values.empty()) {
        const int64_t step = 1;
        changed = ImGui::InputScalar(label, ImGuiDataType_S64, &value.m_Integer, &step, nullptr, "%" PRId64);
        break;
      }
      const std::string shown = std::to_string(value.m_Integer);
      if (ImGui::BeginCombo(label, shown.c_str())) {
        for (const int64_t v : values) {
          const std::string text = std::to_string(v);
          if (ImGui::Selectable(text.c_str(), v == value.m_Integer)) {
            value.m_Integer = v;
            changed = true;
          }
        }
        ImGui::EndCombo();
      }
      break;
    }
    case Widget::Number: {
      const double step = field.limits.step > 0.0 ? field.limits.step : 0.0;
      changed = ImGui::InputDouble(label, &value.m_Number, step, step * 10.0, "%.4g");
      break;
    }
    case Widget::Text: {
      char buffer[TEXT_CAPACITY];
      CopyText(value.m_Text, buffer);
      if (ImGui::InputText(label, buffer, sizeof buffer)) {
        value.m_Text = buffer;
        changed = true;
      }
      break;
    }
    case Widget::Numbers: {
      // ColorEdit4 works on floats, so the channels are copied out and, after an edit, back into
      // the doubles Write takes.
      if (FieldEditor::IsColor(field) && value.m_Numbers.size() == 4) {
        float rgba[4];
        for (int i = 0; i < 4; ++i) rgba[i] = static_cast<float>(value.m_Numbers[i]);
        if (ImGui::ColorEdit4(label, rgba, ImGuiColorEditFlags_Float)) {
          for (int i = 0; i < 4; ++i) value.m_Numbers[i] = rgba[i];
          changed = true;
        }
        break;
      }
      // The count follows the field: 2 for a Vector2, 3 for a quaternion shown as Euler angles. An
      // empty list shows no widget.
      const int count = static_cast<int>(std::min<size_t>(value.m_Numbers.size(), 4));
      if (count == 0) break;
      changed = ImGui::DragScalarN(label, ImGuiDataType_Double, value.m_Numbers.data(), count, 0.05f);
      break;
    }
    case Widget::ReadOnly: {
      std::string shown = value.m_Json.size() > SHOWN_JSON ? value.m_Json.substr(0, SHOWN_JSON) + "..." : value.m_Json;
      ImGui::TextDisabled("%s", label);
      ImGui::SameLine();
      ImGui::TextWrapped("%s", shown.c_str());
      break;
    }
  }
  if (changed) {
    std::string problem;
    // A successful write clears the message. A value the reader moved into the field's limits also
    // counts as success, and the next frame's Read shows the number actually stored.
    m_FieldProblem = FieldEditor::Write(field, owner, value, &problem) ? std::string() : field.name + ": " + problem;
  }
  ImGui::PopID();
}

}  // namespace Orvane::Engine::detail
