#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Orvane::Engine::detail {

// An SDL window with an OpenGL 3.3 core or OpenGL ES 3.0 context (in the browser: the page's
// canvas and its WebGL 2 context). Its events (input, focus, closing) are the
// platform's (engine/platform's EventPump); the window only follows its own size into Screen.
class Window {
 public:
  struct Config {
    std::string title = "Orvane";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool hidden = false;
    // An OpenGL ES 3.0 context instead of desktop OpenGL 3.3 (always so in the browser, whose
    // WebGL 2 is GL ES 3.0).
    bool gles = false;
    // In the browser: the canvas has the page's size times the screen's pixel ratio, at most
    // this many pixels per page pixel.
    float maxPixelRatio = 2.0f;
    // SDL video driver to use; empty lets SDL choose (SDL_VIDEODRIVER still applies).
    std::string driver;
  };

  // Null with a one-line reason naming the step that failed (video, window, GL context).
  static std::unique_ptr<Window> Create(const Config& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Swap();
  // Vsync on (adaptive where the driver has it) or off.
  void SetVSync(bool on);
  void MakeCurrent();
  SDL_Window* Handle() const { return m_Window; }
  void* Context() const { return m_Context; }

  int DrawableWidth() const { return m_DrawableWidth; }
  int DrawableHeight() const { return m_DrawableHeight; }
  const std::string& Driver() const { return m_Driver; }
  // The context's GL_VERSION ("4.5 (Core Profile) Mesa ...", "OpenGL ES 3.0 Mesa ...").
  const std::string& GlVersion() const { return m_GlVersion; }
  // Reads the window's size again (Screen follows the drawable); true when it changed. In the
  // browser it first sizes the canvas's pixels to the page's layout of it.
  bool RefreshSize();
  // In the browser, the most canvas pixels per page pixel (the quality level's cap).
  void SetMaxPixelRatio(float ratio) { m_MaxPixelRatio = ratio; }

 private:
  Window() = default;

  SDL_Window* m_Window = nullptr;
  void* m_Context = nullptr;
  std::string m_Driver;
  std::string m_GlVersion;
  int m_WindowWidth = 0, m_WindowHeight = 0;
  int m_DrawableWidth = 0, m_DrawableHeight = 0;
  float m_Dpi = 160.0f;
  float m_MaxPixelRatio = 2.0f;
};

}  // namespace Orvane::Engine::detail
