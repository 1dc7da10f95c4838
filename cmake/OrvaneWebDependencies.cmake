# The web build's libraries, as the same targets the native build finds in Debian's packages:
# SDL2, Bullet and Dear ImGui built for WebAssembly from Debian's source packages
# (tools/web/build_deps.sh, run by scripts/web, which passes their folders), the header-only
# libraries from the machine's Debian packages, and WebGL 2 in place of libepoxy.
foreach(prefix ORVANE_WEB_SDL2 ORVANE_WEB_BULLET ORVANE_WEB_IMGUI)
  if(NOT ${prefix} OR NOT EXISTS "${${prefix}}/include")
    message(FATAL_ERROR "${prefix} names no built library (\"${${prefix}}\"): scripts/web builds them and passes it")
  endif()
endforeach()

# The header-only libraries through a folder of links, so that the rest of /usr/include (the
# machine's own C library) stays out of the WebAssembly build.
set(ORVANE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ORVANE_HOST_HEADERS})
foreach(folder nlohmann glm stb CLI)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: scripts/install-deps --web installs it")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${ORVANE_HOST_HEADERS}/${folder} SYMBOLIC)
endforeach()

function(orvane_web_headers target)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${ARGN})
endfunction()
orvane_web_headers(nlohmann_json::nlohmann_json ${ORVANE_HOST_HEADERS})
orvane_web_headers(glm::glm ${ORVANE_HOST_HEADERS})
orvane_web_headers(CLI11::CLI11 ${ORVANE_HOST_HEADERS})
# Natively libstb holds stb's implementations; here engine/render compiles them.
orvane_web_headers(PkgConfig::STB ${ORVANE_HOST_HEADERS}/stb)

# Not an imported target, whose folders would be system ones: Emscripten puts its own SDL
# headers first among those, and <SDL.h> must be SDL2's.
add_library(orvane_web_sdl2 INTERFACE)
add_library(SDL2::SDL2 ALIAS orvane_web_sdl2)
target_include_directories(orvane_web_sdl2 INTERFACE ${ORVANE_WEB_SDL2}/include/SDL2)
target_link_libraries(orvane_web_sdl2 INTERFACE ${ORVANE_WEB_SDL2}/lib/libSDL2.a)
# SDL's JavaScript calls two of Emscripten's library functions (its audio resumes on the first
# gesture through one), which a link includes only when asked, as Emscripten's own SDL2 does
# (the names are in a file: each starts with a $, which the build's shell would expand).
target_link_options(orvane_web_sdl2 INTERFACE -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/sdl2_library_functions.txt)

add_library(PkgConfig::IMGUI STATIC IMPORTED)
set_target_properties(PkgConfig::IMGUI PROPERTIES IMPORTED_LOCATION ${ORVANE_WEB_IMGUI}/lib/libimgui.a)
target_include_directories(PkgConfig::IMGUI SYSTEM INTERFACE ${ORVANE_WEB_IMGUI}/include/imgui)

add_library(orvane_bullet INTERFACE)
target_include_directories(orvane_bullet SYSTEM INTERFACE ${ORVANE_WEB_BULLET}/include/bullet)
target_link_libraries(orvane_bullet INTERFACE ${ORVANE_WEB_BULLET}/lib/libBulletDynamics.a
                                              ${ORVANE_WEB_BULLET}/lib/libBulletCollision.a ${ORVANE_WEB_BULLET}/lib/libLinearMath.a)

# OpenGL ES 3.0 is the browser's WebGL 2, from Emscripten's own headers and library; web/epoxy's
# <epoxy/gl.h> stands in for libepoxy's, so the renderer includes the same header everywhere.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY INTERFACE ${PROJECT_SOURCE_DIR}/web/epoxy)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
