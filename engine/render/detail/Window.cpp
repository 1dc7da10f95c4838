#include "engine/render/detail/Window.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/InputQueue.h"
#include "engine/input/Screen.h"
#include "engine/services/Application.h"

namespace Orvane::Engine::detail {

namespace {
Key TranslateKey(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

// Whether anything could show a window: SDL would otherwise fall back to its off-screen
// driver without a word, and a "windowed" game would run unseen.
bool HasDisplay() {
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
  const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (!config.driver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (initialised != 0) {
    error = std::string("video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  window->m_Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (config.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window->m_Window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      config.width, config.height, flags);
  if (!window->m_Window) {
    error = "window (" + window->m_Driver + "): " + SDL_GetError();
    return nullptr;
  }
  window->m_Context = SDL_GL_CreateContext(window->m_Window);
  if (!window->m_Context) {
    error = "OpenGL 3.3 core context (" + window->m_Driver + "): " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(window->m_Window, window->m_Context);
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) window->m_Dpi = dpi;
  window->RefreshSize();
  window->m_Resized = false;
  return window;
}

Window::~Window() {
  if (m_Context) SDL_GL_DeleteContext(m_Context);
  if (m_Window) SDL_DestroyWindow(m_Window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(m_Window, m_Context); }

void Window::SetVSync(bool on) {
  if (!on) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::Swap() { SDL_GL_SwapWindow(m_Window); }

bool Window::TakeResized() { return std::exchange(m_Resized, false); }

void Window::RefreshSize() {
  SDL_GetWindowSize(m_Window, &m_WindowWidth, &m_WindowHeight);
  SDL_GL_GetDrawableSize(m_Window, &m_DrawableWidth, &m_DrawableHeight);
  m_DrawableWidth = std::max(1, m_DrawableWidth);
  m_DrawableHeight = std::max(1, m_DrawableHeight);
  // High-density screens report the density of a point; a pixel is finer by the drawable ratio.
  const float ratio = m_WindowWidth > 0 ? static_cast<float>(m_DrawableWidth) / m_WindowWidth : 1.0f;
  Screen::Set(m_DrawableWidth, m_DrawableHeight, m_Dpi * ratio);
  m_Resized = true;
}

int Window::FingerSlot(int64_t touchFinger, bool down) {
  if (auto it = m_Fingers.find(touchFinger); it != m_Fingers.end()) return it->second;
  if (!down) return -1;
  // The lowest id not in use, so ids stay small and a lifted finger's id is reused.
  int slot = 1;
  const auto taken = [&](int id) {
    for (const auto& [finger, used] : m_Fingers)
      if (used == id) return true;
    return false;
  };
  while (taken(slot)) ++slot;
  m_Fingers[touchFinger] = slot;
  return slot;
}

void Window::PumpEvents() {
  SDL_Event event;
  const auto mousePosition = [&](int x, int y) {
    const float sx = m_WindowWidth > 0 ? static_cast<float>(m_DrawableWidth) / m_WindowWidth : 1.0f;
    const float sy = m_WindowHeight > 0 ? static_cast<float>(m_DrawableHeight) / m_WindowHeight : 1.0f;
    return Screen::FromTopLeft(Vector2(x * sx, y * sy));
  };
  const auto touchPosition = [&](float x, float y) {
    return Screen::FromTopLeft(Vector2(x * m_DrawableWidth, y * m_DrawableHeight));
  };
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        Application::RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            RefreshSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            m_Focused = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_Focused = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            m_Minimized = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            m_Minimized = false;
            break;
          case SDL_WINDOWEVENT_CLOSE:
            Application::RequestQuit();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || m_MouseDown) break;
        m_MouseDown = true;
        // Keeps the drag going when the pointer leaves the window.
        SDL_CaptureMouse(SDL_TRUE);
        InputQueue::FingerDown(0, mousePosition(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_MouseDown) break;
        InputQueue::FingerMove(0, mousePosition(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_MouseDown) break;
        m_MouseDown = false;
        SDL_CaptureMouse(SDL_FALSE);
        InputQueue::FingerUp(0, mousePosition(event.button.x, event.button.y));
        break;
      case SDL_FINGERDOWN:
        InputQueue::FingerDown(FingerSlot(event.tfinger.fingerId, true),
                               touchPosition(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        if (int slot = FingerSlot(event.tfinger.fingerId, false); slot > 0)
          InputQueue::FingerMove(slot, touchPosition(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (int slot = FingerSlot(event.tfinger.fingerId, false); slot > 0) {
          InputQueue::FingerUp(slot, touchPosition(event.tfinger.x, event.tfinger.y));
          m_Fingers.erase(event.tfinger.fingerId);
        }
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat)
          if (Key key = TranslateKey(event.key.keysym.sym); key != Key::Unknown) InputQueue::KeyDown(key);
        break;
      case SDL_KEYUP:
        if (Key key = TranslateKey(event.key.keysym.sym); key != Key::Unknown) InputQueue::KeyUp(key);
        break;
      default:
        break;
    }
  }
}

}  // namespace Orvane::Engine::detail
