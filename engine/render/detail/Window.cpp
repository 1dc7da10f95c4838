#include "engine/render/detail/Window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace Orvane::Engine::detail {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool IN_BROWSER = true;
// The page's canvas (web/index.html), where SDL draws too.
constexpr const char* CANVAS = "#canvas";
#else
constexpr bool IN_BROWSER = false;
#endif

// Whether anything could show a window: SDL would otherwise fall back to its off-screen
// driver without a word, and a "windowed" game would run unseen.
bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland) || std::getenv("SDL_VIDEODRIVER");
}
}  // namespace

std::unique_ptr<Window> Window::Create(const Config& config, std::string& error) {
  if (config.driver.empty() && !config.hidden && !HasDisplay()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are not set); the offscreen driver can still take screenshots";
    return nullptr;
  }
  if (!config.driver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, config.driver.c_str());
  // A touch screen reports touches; they must not also arrive as a mouse, nor the mouse as touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Under X11 an ES context comes through EGL (Mesa's), as on a phone, rather than through GLX;
  // the offscreen driver always uses EGL.
  if (config.gles && !IN_BROWSER) SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!config.driver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (initialised != 0) {
    error = std::string("video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->m_Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

  const bool gles = config.gles || IN_BROWSER;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL;
  // The page lays the canvas out and RefreshSize sizes its pixels: SDL's own following of the
  // browser window and its pixel ratio would undo that.
  if (config.resizable && !IN_BROWSER) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi && !IN_BROWSER) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window->m_Window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.width, config.height, flags);
  if (!window->m_Window) {
    error = "window (" + window->m_Driver + "): " + SDL_GetError();
    return nullptr;
  }
  window->m_Context = SDL_GL_CreateContext(window->m_Window);
  if (!window->m_Context) {
    error = std::string(gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " context (" + window->m_Driver +
            "): " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->m_Window, window->m_Context);
  if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION))) window->m_GlVersion = version;
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) window->m_Dpi = dpi;
  window->m_MaxPixelRatio = config.maxPixelRatio;
  window->RefreshSize();
  return window;
}

// The context goes before its window, and video last. Both checks serve a Create that stopped
// halfway.
Window::~Window() {
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(m_Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(m_Window, m_Context); }

void Window::SetVSync(bool on) {
  // The browser shows a frame per animation frame; SDL would set the page's loop timing.
  if (IN_BROWSER) return;
  if (!on) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::Swap() { SDL_GL_SwapWindow(m_Window); }

bool Window::RefreshSize() {
  int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
#ifdef __EMSCRIPTEN__
  // The page's layout gives the canvas its size in page pixels (CSS); its own pixels are that
  // times the screen's pixel ratio, capped. SDL's window keeps its first size: its pointer
  // positions are scaled from the page's layout, so they stay right whatever this does.
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
  const double pixelRatio = std::min(emscripten_get_device_pixel_ratio(), static_cast<double>(m_MaxPixelRatio));
  const int width = std::max(1, static_cast<int>(cssWidth * pixelRatio + 0.5));
  const int height = std::max(1, static_cast<int>(cssHeight * pixelRatio + 0.5));
  int canvasWidth = 0, canvasHeight = 0;
  emscripten_get_canvas_element_size(CANVAS, &canvasWidth, &canvasHeight);
  if (canvasWidth != width || canvasHeight != height) emscripten_set_canvas_element_size(CANVAS, width, height);
  windowWidth = std::max(1, static_cast<int>(cssWidth + 0.5));
  windowHeight = std::max(1, static_cast<int>(cssHeight + 0.5));
  drawableWidth = width;
  drawableHeight = height;
  // A page pixel on a phone is about its density-independent pixel, a 160th of an inch.
  m_Dpi = 160.0f;
#else
  SDL_GetWindowSize(m_Window, &windowWidth, &windowHeight);
  SDL_GL_GetDrawableSize(m_Window, &drawableWidth, &drawableHeight);
#endif
  drawableWidth = std::max(1, drawableWidth);
  drawableHeight = std::max(1, drawableHeight);
  if (windowWidth == m_WindowWidth && windowHeight == m_WindowHeight && drawableWidth == m_DrawableWidth &&
      drawableHeight == m_DrawableHeight)
    return false;
  m_WindowWidth = windowWidth, m_WindowHeight = windowHeight;
  m_DrawableWidth = drawableWidth, m_DrawableHeight = drawableHeight;
  // High-density screens report the density of a point; a pixel is finer by the drawable ratio.
  const float ratio = m_WindowWidth > 0 ? static_cast<float>(m_DrawableWidth) / m_WindowWidth : 1.0f;
  Screen::Set(m_DrawableWidth, m_DrawableHeight, m_Dpi * ratio);
  return true;
}

}  // namespace Orvane::Engine::detail
