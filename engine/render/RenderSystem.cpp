/*
 * Owns the window, its GL context and the renderer, and carries one frame from drawing to the
 * screen. BeginFrame follows the window's size, Render draws and times the picture, and Present
 * swaps it, judges its cost and waits for the frame limit. The frame start time links these steps:
 * it is set after the wait, or in BeginFrame in the browser, and the automatic quality measures
 * from it. Quality changes reach the renderer either through SetQuality or through a step of the
 * QualityStepper.
 */
#include "engine/render/RenderSystem.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <stb_image_write.h>

#include "engine/assets/OutputFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/detail/Renderer.h"
#include "engine/render/detail/Window.h"

namespace Orvane::Engine {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool IN_BROWSER = true;
#else
constexpr bool IN_BROWSER = false;
#endif

// A variable that is set but empty counts as no display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace

std::unique_ptr<RenderSystem> RenderSystem::CreateWindowed(const Options& options, std::string& error) {
  return Create(options, false, error);
}

std::unique_ptr<RenderSystem> RenderSystem::CreateOffscreen(const Options& options, std::string& error) {
  return Create(options, true, error);
}

// Builds in dependency order: the window, then the renderer, then the registry entry. A failed
// window returns null before anything is registered, with the reason left in error by
// Window::Create.
std::unique_ptr<RenderSystem> RenderSystem::Create(const Options& options, bool offscreen, std::string& error) {
  detail::Window::Config config;
  config.title = options.m_Title;
  config.width = std::max(1, options.m_Width);
  config.height = std::max(1, options.m_Height);
  config.resizable = options.m_Resizable && !offscreen;
  config.highDpi = options.m_HighDpi && !offscreen;
  config.hidden = offscreen;
  config.driver = options.m_VideoDriver;
  config.gles = options.m_Gles;
  // The offscreen driver is picked only when nothing else decides: no driver in the options, no
  // display, and no SDL_VIDEODRIVER in the environment.
  if (offscreen && config.driver.empty() && !HasDisplay() && !std::getenv("SDL_VIDEODRIVER"))
    config.driver = "offscreen";
  auto window = detail::Window::Create(config, error);
  if (!window) return nullptr;

  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<RenderSystem> system(new RenderSystem());
  system->m_Options = options;
  system->m_Offscreen = offscreen;
  system->m_Window = std::move(window);
  system->m_VSync = options.m_VSync && !offscreen;
  system->m_Window->SetVSync(system->m_VSync);
  detail::Renderer::Config renderer;
  renderer.shaderFolder = options.m_ShaderFolder.empty() ? Resources::Root() / "shaders" : options.m_ShaderFolder;
  renderer.quality = RenderQuality::Of(options.m_Quality);
  // GL ES (WebGL 2) resolves a multisampled picture only into a buffer of the very same format,
  // which a window's back buffer need not be (WebGL's has no alpha): there the picture is kept
  // and copied to the window, a copy that may convert.
  const bool gles = system->m_Window->GlVersion().starts_with("OpenGL ES");
  renderer.keepPicture = options.m_KeepPicture || offscreen || gles;
  system->m_Quality = options.m_Quality;
  system->m_Renderer = std::make_unique<detail::Renderer>(renderer);
  system->m_Renderer->Resize(system->m_Window->DrawableWidth(), system->m_Window->DrawableHeight());
  // The system joins the registry of the runtime current now, which is where Current() looks it
  // up.
  RenderRegistry::Current().m_System = system.get();
  // Goes through the setter because the limit also sets the stepper's frame budget.
  system->SetMaxFps(options.m_MaxFps);
  system->m_FrameStart = std::chrono::steady_clock::now();
  Log::Info("Render: " + std::string(offscreen ? "off-screen surface" : "window") + " " +
            std::to_string(system->Width()) + " x " + std::to_string(system->Height()) + " on the " +
            system->VideoDriver() + " video driver, context " + system->GlVersion());
  return system;
}

RenderSystem::~RenderSystem() {
  if (Runtime* runtime = Runtime::Current()) runtime->RemoveSystem(this);
  // Cleared only if it still points here, so another system registered since then keeps its place.
  if (RenderRegistry& registry = RenderRegistry::Current(); registry.m_System == this) registry.m_System = nullptr;
  // GL objects go while their context still exists.
  m_Window->MakeCurrent();
  m_Renderer.reset();
  m_Window.reset();
}

RenderSystem* RenderSystem::Current() { return RenderRegistry::Current().m_System; }

void RenderSystem::BeginFrame() {
  // In the browser the wait for the next animation frame comes between the passes, not in the
  // swap: a frame's cost is counted from its own start, or every frame would seem to take the
  // whole refresh.
  if (IN_BROWSER) m_FrameStart = std::chrono::steady_clock::now();
  if (m_Window->RefreshSize()) m_Renderer->Resize(m_Window->DrawableWidth(), m_Window->DrawableHeight());
}

void RenderSystem::Render() {
  if (!m_Drawing) return;
  const auto start = std::chrono::steady_clock::now();
  // Counters start from zero for each drawn frame. While drawing is off the early return above
  // leaves the last frame's stats readable.
  m_Stats = {};
  m_Renderer->RenderFrame(m_Stats, &m_DrawOverWindow);
  m_Stats.m_CpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::SetMaxFps(int fps) {
  m_Options.m_MaxFps = fps;
  // The budget is in seconds: 30 frames a second gives about 0.033. Zero or a negative limit falls
  // back to 60, which also avoids dividing by zero.
  m_Stepper.SetBudget(1.0 / (fps > 0 ? fps : 60));
}

void RenderSystem::SetQuality(QualityLevel level, bool automatic) {
  m_Quality = level;
  m_AutomaticQuality = automatic && !m_Offscreen;
  m_Renderer->SetQuality(RenderQuality::Of(level));
  QualityStepper::Settings settings = m_Stepper.GetSettings();
  // A new stepper starts at the given level without the old one's measurements, while the copied
  // settings carry over the frame budget.
  m_Stepper = QualityStepper(level, settings);
  Log::Info("Render: quality " + std::string(QualityName(level)) + (m_AutomaticQuality ? ", automatic" : ""));
}

void RenderSystem::Present() {
  // With drawing off there is neither a swap nor a wait, so the loop runs on without the frame
  // limit.
  if (!m_Drawing) return;
  const auto beforeSwap = std::chrono::steady_clock::now();
  {
    const AllocationCounter::DriverScope driver;
    m_Window->Swap();
  }
  const auto shown = std::chrono::steady_clock::now();
  if (m_AutomaticQuality) JudgeFrame(beforeSwap, shown);
  // The browser paces the frames itself, one per animation frame.
  if (m_Options.m_MaxFps > 0 && !IN_BROWSER) {
    const auto period = std::chrono::nanoseconds(1'000'000'000 / m_Options.m_MaxFps);
    // After a stall, start counting again instead of racing to catch up.
    if (m_NextFrame < shown - period) m_NextFrame = shown;
    // Adds to the previous deadline, not to the present time, so small delays even out: a frame 5
    // ms late gets a wait 5 ms shorter. The average rate then stays at the limit.
    m_NextFrame += period;
    std::this_thread::sleep_until(m_NextFrame);
  }
  // Taken after the sleep, so the limiter's wait is not charged to the next frame's cost.
  m_FrameStart = std::chrono::steady_clock::now();
}

// Feeds the stepper two costs for one frame: the whole time up to the end of the swap, and the
// time used to tell whether there is room to spare. With vertical sync, 4 ms of work and a swap
// ending at 16.7 ms give a cost of 16.7 and a roomy cost of 4.
void RenderSystem::JudgeFrame(std::chrono::steady_clock::time_point beforeSwap,
                              std::chrono::steady_clock::time_point shown) {
  using Seconds = std::chrono::duration<double>;
  const double cost = Seconds(shown - m_FrameStart).count();
  // A swap that waits for the display's refresh hides how much time the frame left over.
  const double roomyCost = m_VSync ? Seconds(beforeSwap - m_FrameStart).count() : cost;
  const double now = Seconds(shown.time_since_epoch()).count();
  const QualityStepper::Step step = m_Stepper.Frame(now, cost, roomyCost);
  if (step == QualityStepper::Step::None) return;
  const QualityLevel from = m_Quality;
  m_Quality = m_Stepper.Level();
  ++m_QualitySteps;
  // Sets the renderer directly instead of calling SetQuality, which would replace the stepper and
  // lose its state.
  m_Renderer->SetQuality(RenderQuality::Of(m_Quality));
  char why[160];
  const double budget = m_Stepper.GetSettings().m_BudgetSeconds * 1000.0;
  if (step == QualityStepper::Step::Down)
    std::snprintf(why, sizeof why, "frames took %.1f ms (median) against a budget of %.1f ms for %.0f s",
                  m_Stepper.StepMedian() * 1000.0, budget, m_Stepper.GetSettings().m_DownAfter);
  else
    std::snprintf(why, sizeof why, "frames took %.1f ms (median), well within the budget of %.1f ms, for %.0f s",
                  m_Stepper.StepMedian() * 1000.0, budget, m_Stepper.UpAfter());
  Log::Info("Render: automatic quality " + std::string(QualityName(from)) + " -> " +
            std::string(QualityName(m_Quality)) + ": " + why);
  // Raised last, so listeners find the level, the step count and the renderer already changed.
  m_QualityStep.Raise(m_Quality);
}

bool RenderSystem::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
  return m_Renderer->ReadPixels(rgba, width, height);
}

bool RenderSystem::ReadRenderTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba, int& width,
                                     int& height) {
  return m_Renderer->ReadTexture(texture, rgba, width, height);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
  std::string reason;
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  if (!ReadPixels(rgba, width, height)) {
    // The message depends on whether a picture should have been kept at all, which an off-screen
    // surface does whatever the option says.
    reason = m_Options.m_KeepPicture || m_Offscreen ? "no frame has been drawn yet" : "this window keeps no picture";
  } else {
    // Encoded in memory, then put in place as every output is: never through a link, a FIFO or
    // a device, and never half written.
    std::string png;
    // The encoder hands its bytes to this callback with the string as context. The lambda captures
    // nothing, so it converts to the plain function pointer the library takes.
    const auto append = [](void* context, void* data, int size) {
      static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // Four channels of one byte each make a row width * 4 bytes long, 2160 for a width of 540.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
      reason = "cannot encode the picture";
    else
      OutputFile::Replace(path, png, reason);
  }
  // An empty reason is the sign of success, so each failing step must put text in it.
  if (reason.empty()) return true;
  Log::Error("Screenshot: " + reason);
  if (error) *error = reason;
  return false;
}

void* RenderSystem::NativeWindow() const { return m_Window->Handle(); }
void* RenderSystem::NativeGlContext() const { return m_Window->Context(); }

const std::string& RenderSystem::VideoDriver() const { return m_Window->Driver(); }
const std::string& RenderSystem::GlVersion() const { return m_Window->GlVersion(); }
int RenderSystem::Width() const { return m_Window->DrawableWidth(); }
int RenderSystem::Height() const { return m_Window->DrawableHeight(); }
void RenderSystem::SetVSync(bool on) {
  // Remembered as well as applied, because JudgeFrame picks its roomy cost by it.
  m_VSync = on;
  m_Window->SetVSync(on);
}

}  // namespace Orvane::Engine
