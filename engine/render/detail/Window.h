#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;

namespace Orvane::Engine::detail {

// An SDL window with an OpenGL 3.3 core context, and the translation of its events: the mouse
// is finger 0 and touches are fingers 1 and up (InputQueue), keys go to InputQueue, size
// changes to Screen, closing to Application::RequestQuit.
class Window {
 public:
  struct Config {
    std::string title = "Orvane";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool hidden = false;
    // SDL video driver to use; empty lets SDL choose (SDL_VIDEODRIVER still applies).
    std::string driver;
  };

  // Null with a one-line reason naming the step that failed (video, window, GL context).
  static std::unique_ptr<Window> Create(const Config& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Handles every pending event.
  void PumpEvents();
  void Swap();
  // Vsync on (adaptive where the driver has it) or off.
  void SetVSync(bool on);
  void MakeCurrent();

  int DrawableWidth() const { return m_DrawableWidth; }
  int DrawableHeight() const { return m_DrawableHeight; }
  bool HasFocus() const { return m_Focused; }
  bool IsMinimized() const { return m_Minimized; }
  const std::string& Driver() const { return m_Driver; }
  // Set by a size change since the last call.
  bool TakeResized();

 private:
  Window() = default;
  void RefreshSize();
  int FingerSlot(int64_t touchFinger, bool down);

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  std::string m_Driver;
  int m_WindowWidth = 0, m_WindowHeight = 0;
  int m_DrawableWidth = 0, m_DrawableHeight = 0;
  float m_Dpi = 160.0f;
  bool m_Focused = true;
  bool m_Minimized = false;
  bool m_Resized = false;
  bool m_MouseDown = false;
  // SDL's 64-bit touch finger ids to the small ids fingers carry (0 is the mouse).
  std::map<int64_t, int> m_Fingers;
};

}  // namespace Orvane::Engine::detail
