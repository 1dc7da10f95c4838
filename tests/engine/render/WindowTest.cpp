#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb_image.h>

namespace {

struct ProcessResult {
  int status = -1;
  std::string output;
};

ProcessResult Execute(const std::string& command) {
  ProcessResult run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
};

bool Load(const std::filesystem::path& path, Image& image) {
  int channels = 0;
  stbi_uc* data = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return false;
  image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return true;
}

// The same scene, once in an X11 window under Xvfb and once through SDL's offscreen driver:
// the two pictures match byte for byte, so screenshots taken either way can be compared.
TEST(WindowTest, WindowUnderXvfbDrawsTheSamePictureAsOffscreen) {
  if (Execute("command -v xvfb-run").status != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvane_window_test";
  std::filesystem::create_directories(folder);
  const std::string snapshot = ORVANE_RENDER_SNAPSHOT;

  const ProcessResult offscreen = Execute(snapshot + " --offscreen " + (folder / "offscreen.png").string());
  if (offscreen.status == 77) GTEST_SKIP() << "no OpenGL 3.3 context off-screen: " << offscreen.output;
  ASSERT_EQ(offscreen.status, 0) << offscreen.output;
  EXPECT_NE(offscreen.output.find("offscreen"), std::string::npos) << offscreen.output;

  const ProcessResult window =
      Execute("xvfb-run -a -s '-screen 0 640x480x24' " + snapshot + " --window " + (folder / "window.png").string());
  if (window.status == 77) GTEST_SKIP() << "no OpenGL 3.3 context under Xvfb: " << window.output;
  ASSERT_EQ(window.status, 0) << window.output;
  EXPECT_NE(window.output.find("x11"), std::string::npos) << window.output;

  Image a, b;
  ASSERT_TRUE(Load(folder / "offscreen.png", a));
  ASSERT_TRUE(Load(folder / "window.png", b));
  EXPECT_EQ(a.width, 180);
  EXPECT_EQ(a.height, 320);
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  size_t differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
  EXPECT_EQ(differing, 0u);
  std::filesystem::remove_all(folder);
}

// Without a display a window cannot be shown: the reason is one line naming what failed, and
// the caller goes on headless. An unknown video driver fails the same way, at the video step.
TEST(WindowTest, FailuresAreOneLineNamingTheStep) {
  const std::string snapshot = ORVANE_RENDER_SNAPSHOT;
  const std::string png = (std::filesystem::temp_directory_path() / "orvane_never_written.png").string();
  struct Case {
    std::string environment;
    const char* reason;
  };
  const Case cases[] = {{"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "no display"},
                        {"env SDL_VIDEODRIVER=nosuchdriver", "video: "}};
  for (const Case& c : cases) {
    const ProcessResult run = Execute(c.environment + " " + snapshot + " --window " + png);
    EXPECT_EQ(run.status, 77) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
