/*
 * Gives tests a captured log, a cap on file size and an engine runtime to step frames in.
 * Constructors change process-wide state (log listeners and echo, the file limit and its signal,
 * the resource root, the template library), and the destructors undo most of it. Frames and
 * TestScene reach the runtime through the virtual FixtureRuntime, so they need a fully built
 * fixture.
 */
#include "tests/support/EngineFixture.h"

#include <sys/resource.h>
#include <csignal>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/FrameLoop.h"

namespace Orvane::Testing {

LogCapture::LogCapture() {
  m_Id = Engine::Log::AddListener(
      [this](const std::string& line, const std::string&, Engine::LogType) { m_Lines.push_back(line); });
}

LogCapture::~LogCapture() { Engine::Log::RemoveListener(m_Id); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

std::string LogCapture::Text() const {
  std::string all;
  for (const std::string& line : m_Lines) all += line + "\n";
  return all;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
size_t LogCapture::Count(std::string_view fragment) const {
  size_t n = 0;
  for (const auto& line : m_Lines)
    if (line.find(fragment) != std::string::npos) ++n;
  return n;
}

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  m_OldLimit = limit.rlim_cur;
  // The signal a too-long write raises would end the test; the write's error is what counts.
  m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit moves; the hard one stays, so the destructor may raise it again without
  // privileges.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = m_OldLimit;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, m_OldHandler);
}

RuntimeFixture::RuntimeFixture() { Engine::Log::SetEchoToStderr(false); }

RuntimeFixture::~RuntimeFixture() { Engine::Log::SetEchoToStderr(true); }

void RuntimeFixture::Frames(int count, float dt) {
  Engine::FrameLoop loop(FixtureRuntime(), {.m_FixedFrameTime = dt, .m_MaxFrames = count});
  loop.Run();
}

Engine::Scene& RuntimeFixture::TestScene() {
  if (!m_TestScene) m_TestScene = FixtureRuntime().Scenes().CreateScene("Test");
  return *m_TestScene;
}

EngineFixture::EngineFixture(std::filesystem::path assets) {
  Engine::Resources::SetRoot(std::move(assets));
  Engine::TemplateLibrary::Get().Clear();
  // The runtime's data assets are its own: a fresh runtime starts from an unloaded database.
  m_Runtime = std::make_unique<Engine::Runtime>();
  m_Source = std::make_unique<Engine::JsonSceneSource>();
  m_Runtime->Scenes().SetSource(m_Source.get());
}

EngineFixture::~EngineFixture() {
  // The runtime goes first, while the source it was given by raw pointer still lives; by member
  // order m_Source would be destroyed before it.
  m_Runtime.reset();
  Engine::TemplateLibrary::Get().Clear();
}

}  // namespace Orvane::Testing
