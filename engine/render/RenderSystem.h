#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Signal.h"
#include "engine/render/QualityStepper.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"

namespace Orvane::Engine {

class RenderTexture;
namespace detail {
class Renderer;
class Window;
}  // namespace detail

// The window (or an off-screen surface), its OpenGL 3.3 context and the renderer, as one
// runtime system: Render() draws every camera after the frame's OnAfterFrame. A program that
// runs headless without screenshots makes none of this, and the render components stay data.
//
// The frame loop (FrameLoop) runs Runtime::Frame, which draws in Render(), then calls Present()
// from its after-frame hook. The window's events (input, focus, closing) are the platform's:
// engine/platform's EventPump reads them; this system only follows the window's size, at the
// start of each frame.
class RenderSystem : public RuntimeSystem {
 public:
  struct Options {
    std::string m_Title = "Orvane";
    // Window size in screen points (the drawable may have more pixels on high-density screens).
    int m_Width = 540;
    int m_Height = 960;
    bool m_Resizable = true;
    bool m_HighDpi = true;
    bool m_VSync = true;
    // Present() waits so frames come no faster than this; 0 for no limit.
    int m_MaxFps = 60;
    // Keeps each frame's picture readable after it was shown, for ReadPixels and screenshots;
    // a window that takes none composes its frames straight into its back buffer, saving a
    // copy of the whole window each frame. An off-screen surface always keeps it.
    bool m_KeepPicture = true;
    // The quality level drawn at first (RenderQuality::Of).
    QualityLevel m_Quality = QualityLevel::High;
    // SDL video driver; empty to choose: the display's for a window; for an off-screen surface
    // "offscreen" unless there is a display.
    std::string m_VideoDriver;
    // An OpenGL ES 3.0 context (through EGL) instead of desktop OpenGL 3.3: the web build's GL
    // on any machine. In the browser the context is WebGL 2 whatever this says.
    bool m_Gles = false;
    // Empty: <resources>/shaders.
    std::filesystem::path m_ShaderFolder;
  };

  // A visible window. Null with one line saying what failed (no display, the window, the GL
  // 3.3 context) and SDL's reason.
  static std::unique_ptr<RenderSystem> CreateWindowed(const Options& options, std::string& error);
  // A hidden surface of the options' size for screenshots: SDL's offscreen driver (EGL, no X
  // server) when there is no display, a hidden window when there is one.
  static std::unique_ptr<RenderSystem> CreateOffscreen(const Options& options, std::string& error);
  // Leaves the current runtime's systems if it is still among them.
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The system that draws the current runtime (the one current when it was made), or null
  // (headless).
  static RenderSystem* Current();

  // Follows a change of the window's size (Screen and the renderer's targets).
  void BeginFrame() override;
  void Render() override;
  // Shows the frame drawn, then waits as the frame limiter says.
  void Present();
  // Writes the last frame drawn as a PNG; false (with the reason logged and in `error`) when
  // nothing was drawn yet or the file cannot be written.
  bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
  // The last frame drawn, RGBA, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  // What a camera drew into a render texture, RGBA, top row first.
  bool ReadRenderTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba, int& width, int& height);

  // Raised in Render() once the window's picture is complete, the interface's screen layers
  // included, with that picture's framebuffer bound and the GL context current; its listeners
  // draw over everything (a debug panel) and show in screenshots. Arguments: the drawable's
  // width and height in pixels. A listener leaves the GL state as it found it.
  Signal<int, int>& OnDrawOverWindow() { return m_DrawOverWindow; }
  // The platform's window (an SDL_Window*) and GL context (an SDL_GLContext), for a module that
  // draws with a library of its own into this system's window; opaque so that this header stays
  // free of SDL.
  void* NativeWindow() const;
  void* NativeGlContext() const;

  bool IsOffscreen() const { return m_Offscreen; }
  // The SDL video driver in use ("x11", "offscreen", ...).
  const std::string& VideoDriver() const;
  // The GL context's version text ("OpenGL ES 3.2 Mesa ..." on an ES context).
  const std::string& GlVersion() const;
  // Drawable size in pixels.
  int Width() const;
  int Height() const;
  void SetVSync(bool on);
  // Off, Render() draws nothing and the last picture stays (an off-screen run that wants the
  // pictures of some frames only); the render components and the camera blends go on as ever.
  void SetDrawing(bool on) { m_Drawing = on; }
  bool IsDrawing() const { return m_Drawing; }
  // Frames come no faster than this (0: no limit); it is also the frame budget of the automatic
  // quality (60 frames a second when there is no limit).
  void SetMaxFps(int fps);

  // Draws at `level` from the next frame; with `automatic`, from there on the level follows
  // the frames' cost (QualityStepper over the frame budget), each step logged with its reason.
  // An off-screen surface keeps the level it is given: its pictures are compared, and nobody
  // waits for its frames.
  void SetQuality(QualityLevel level, bool automatic);
  QualityLevel Quality() const { return m_Quality; }
  bool IsQualityAutomatic() const { return m_AutomaticQuality; }
  // Raised after each automatic step, with the new level.
  Signal<QualityLevel>& OnQualityStep() { return m_QualityStep; }
  // Automatic steps taken so far.
  uint64_t QualitySteps() const { return m_QualitySteps; }
  const RenderStats& LastFrameStats() const { return m_Stats; }

 private:
  RenderSystem() = default;
  static std::unique_ptr<RenderSystem> Create(const Options& options, bool offscreen, std::string& error);
  // The automatic quality's look at the frame just shown.
  void JudgeFrame(std::chrono::steady_clock::time_point beforeSwap, std::chrono::steady_clock::time_point shown);

  Options m_Options;
  bool m_Offscreen = false;
  bool m_Drawing = true;
  std::unique_ptr<detail::Window> m_Window;
  std::unique_ptr<detail::Renderer> m_Renderer;
  RenderStats m_Stats;
  Signal<int, int> m_DrawOverWindow;
  std::chrono::steady_clock::time_point m_NextFrame{};
  // When the frame being drawn began: after the last one was shown and its wait for the frame
  // rate ended.
  std::chrono::steady_clock::time_point m_FrameStart{};
  QualityLevel m_Quality = QualityLevel::High;
  bool m_AutomaticQuality = false;
  bool m_VSync = false;
  QualityStepper m_Stepper{QualityLevel::High, {}};
  Signal<QualityLevel> m_QualityStep;
  uint64_t m_QualitySteps = 0;
};

}  // namespace Orvane::Engine
