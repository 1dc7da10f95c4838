# Every third-party library comes from Debian's packages (scripts/install-deps), and each is
# private to the few targets that link it. Next to each library: the headers only those targets
# may include (tools/check_includes.py).

# The browser's own interfaces (Emscripten's headers), used inside #ifdef __EMSCRIPTEN__ only:
# natively the target is empty, and only what links it may include them.
add_library(orvane_emscripten INTERFACE)
orvane_library_headers(orvane_emscripten "emscripten.h" "emscripten/*")
# The web build: the same targets, made from Debian's source packages built for WebAssembly.
if(EMSCRIPTEN)
  include(OrvaneWebDependencies)
  return()
endif()

find_package(nlohmann_json 3.11 REQUIRED)
orvane_library_headers(nlohmann_json::nlohmann_json "nlohmann/*")
# The engine's math types are glm's (engine/core/Math.h), so it is the one public library.
find_package(glm REQUIRED)
orvane_library_headers(glm::glm "glm/*")
find_package(SDL2 CONFIG REQUIRED)
orvane_library_headers(SDL2::SDL2 "SDL.h" "SDL_*.h" "SDL2/*")
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
orvane_library_headers(PkgConfig::EPOXY "epoxy/*")
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
orvane_library_headers(PkgConfig::STB "stb_*.h" "stb/*")
# Dear ImGui 1.86 has no CMake files; its SDL2 and OpenGL 3 back ends are built into the library.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
orvane_library_headers(PkgConfig::IMGUI "imgui*.h" "imconfig.h" "imstb_*.h" "backends/imgui*")
find_package(CLI11 CONFIG REQUIRED)
orvane_library_headers(CLI11::CLI11 "CLI/*")
# The live services' HTTP client (Debian's OpenSSL flavour, which verifies TLS against the
# system's certificates), on the services' one worker thread.
find_package(CURL REQUIRED)
orvane_library_headers(CURL::libcurl "curl/*")
find_package(Threads REQUIRED)

# Bullet's CONFIG file has broken relative paths; the module finder works.
find_package(Bullet MODULE REQUIRED)
if(NOT TARGET orvane_bullet)
  add_library(orvane_bullet INTERFACE)
  target_include_directories(orvane_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(orvane_bullet INTERFACE ${BULLET_LIBRARIES})
endif()
orvane_library_headers(orvane_bullet "bt*.h" "LinearMath/*" "BulletCollision/*" "BulletDynamics/*" "bullet/*")

if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()

# Tests, benchmarks and the window test's helper.
orvane_library_headers(GTest::gtest "gtest/*")
orvane_library_headers(GTest::gmock "gmock/*")
orvane_library_headers(benchmark::benchmark "benchmark/*")
orvane_library_headers(X11::X11 "X11/*")

# Installed on these machines but no dependency of the project: no target may include them.
orvane_foreign_headers(SDL2_mixer "SDL_mixer.h" "SDL2/SDL_mixer.h")
orvane_foreign_headers(spdlog "spdlog/*")
orvane_foreign_headers(fmt "fmt/*")
orvane_foreign_headers(GL-without-epoxy "GL/*" "EGL/*" "GLES*/*" "KHR/*")
