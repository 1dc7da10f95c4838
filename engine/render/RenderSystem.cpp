#include "engine/render/RenderSystem.h"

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

std::filesystem::path FontPath(const std::filesystem::path& chosen, bool bold) {
  return chosen.empty() ? Font::DefaultFile(bold) : chosen;
}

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
  if (offscreen && config.driver.empty() && !HasDisplay() && !std::getenv("SDL_VIDEODRIVER"))
    config.driver = "offscreen";
  auto window = detail::Window::Create(config, error);
  if (!window) return nullptr;

  std::unique_ptr<RenderSystem> system(new RenderSystem());
  system->m_Options = options;
  system->m_Offscreen = offscreen;
  system->m_Window = std::move(window);
  system->m_Window->SetVSync(options.m_VSync && !offscreen);
  detail::Renderer::Config renderer;
  renderer.shaderFolder = options.m_ShaderFolder.empty() ? Resources::Root() / "shaders" : options.m_ShaderFolder;
  renderer.fontRegular = FontPath(options.m_FontRegular, false);
  renderer.fontBold = FontPath(options.m_FontBold, true);
  renderer.msaa = options.m_Msaa;
  system->m_Renderer = std::make_unique<detail::Renderer>(renderer);
  system->m_Renderer->Resize(system->m_Window->DrawableWidth(), system->m_Window->DrawableHeight());
  RenderRegistry::Current().m_System = system.get();
  Log::Info("Render: " + std::string(offscreen ? "off-screen surface" : "window") + " " +
            std::to_string(system->Width()) + " x " + std::to_string(system->Height()) + " on the " +
            system->VideoDriver() + " video driver, context " + system->GlVersion());
  return system;
}

RenderSystem::~RenderSystem() {
  if (Runtime* runtime = Runtime::Current()) runtime->RemoveSystem(this);
  if (RenderRegistry& registry = RenderRegistry::Current(); registry.m_System == this) registry.m_System = nullptr;
  // GL objects go while their context still exists.
  m_Window->MakeCurrent();
  m_Renderer.reset();
  m_Window.reset();
}

RenderSystem* RenderSystem::Current() { return RenderRegistry::Current().m_System; }

void RenderSystem::BeginFrame() {
  if (m_Window->RefreshSize()) m_Renderer->Resize(m_Window->DrawableWidth(), m_Window->DrawableHeight());
}

void RenderSystem::Render() {
  if (!m_Drawing) return;
  const auto start = std::chrono::steady_clock::now();
  m_Stats = {};
  m_Renderer->RenderFrame(m_Stats, &m_DrawOverWindow);
  m_Stats.m_CpuMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void RenderSystem::Present() {
  if (!m_Drawing) return;
  {
    const AllocationCounter::DriverScope driver;
    m_Window->Swap();
  }
  // The browser paces the frames itself, one per animation frame.
  if (m_Options.m_MaxFps <= 0 || IN_BROWSER) return;
  const auto period = std::chrono::nanoseconds(1'000'000'000 / m_Options.m_MaxFps);
  const auto now = std::chrono::steady_clock::now();
  // After a stall, start counting again instead of racing to catch up.
  if (m_NextFrame < now - period) m_NextFrame = now;
  m_NextFrame += period;
  std::this_thread::sleep_until(m_NextFrame);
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
    reason = "no frame has been drawn yet";
  } else {
    // Encoded in memory, then put in place as every output is: never through a link, a FIFO or
    // a device, and never half written.
    std::string png;
    const auto append = [](void* context, void* data, int size) {
      static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
      reason = "cannot encode the picture";
    else
      OutputFile::Replace(path, png, reason);
  }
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
void RenderSystem::SetVSync(bool on) { m_Window->SetVSync(on); }

}  // namespace Orvane::Engine
