# Build speed, for native builds only: nothing here changes what the code means, and every
# option may be off (a web build, a compiler without them) with the same result.

# lld links the big debug test programs about four times faster than GNU ld (0.4 s against
# 1.7 s for the game's track tests). Used when the compiler can find it (Debian's lld package,
# scripts/install-deps); the link is the same without it.
option(ORVANE_LLD "Link with lld when it is installed" ON)
if(ORVANE_LLD AND NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld ORVANE_HAS_LLD)
  if(ORVANE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Precompiled headers. Most of a compile here was spent parsing the same standard-library, glm,
# engine-core and GoogleTest headers again in every source, so those are parsed once per build,
# in three shared headers that the targets reuse by group. Each group's header holds only what
# every target of the group may include (engine/assets and below for the targets built on it),
# so the layers stay as tools/check_includes.py reads them. A precompiled header lets a source
# that forgot an #include compile: the asan preset builds without them and catches that (the
# fuzz preset, a third whole build in CI, keeps them for its speed).
option(ORVANE_PCH "Precompile the most included headers once per build" ON)
if(EMSCRIPTEN)
  set(ORVANE_PCH OFF)
endif()

# The tests' own code (every target of tests/) is compiled without optimisation in a debug
# build: it drives the engine and the game, which keep the build's -O1, and compiles in less
# than half the time at -O0 (GoogleTest's assertions are much code to optimise).
set(ORVANE_TEST_COMPILE_OPTIONS "$<$<CONFIG:Debug>:-O0>" CACHE STRING "Compile options of the tests' own code")

# What every target's sources include most (see the includes of engine/ and game/).
set(ORVANE_PCH_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
    <deque> <exception> <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream>
    <string> <string_view> <type_traits> <unordered_map> <utility> <variant> <vector>
    "${PROJECT_SOURCE_DIR}/engine/core/Math.h")
# For the targets built on engine/assets (all of the game's, most of the engine's): its core
# headers too, which nearly every source of theirs includes.
set(ORVANE_PCH_ASSETS_HEADERS
    ${ORVANE_PCH_HEADERS} "${PROJECT_SOURCE_DIR}/engine/core/Component.h"
    "${PROJECT_SOURCE_DIR}/engine/core/SceneObject.h" "${PROJECT_SOURCE_DIR}/engine/core/Runtime.h"
    "${PROJECT_SOURCE_DIR}/engine/assets/Schema.h" "${PROJECT_SOURCE_DIR}/engine/assets/DataAsset.h")
set(ORVANE_PCH_TESTS_HEADERS ${ORVANE_PCH_ASSETS_HEADERS} <gtest/gtest.h>)

function(_orvane_links_of target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(type ${item} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${item} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(iface ${item} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND links ${iface})
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(APPEND queue ${link})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_orvane_pch_donor name headers)
  set(empty ${CMAKE_BINARY_DIR}/orvane_pch/Empty.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// The translation unit that builds a shared precompiled header.\n")
  add_library(${name} STATIC ${empty})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE glm::glm ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# orvane_tune_build(): the options above for every C++ target of the source tree: the tests'
# compile options, and the shared precompiled header of each target's group (the tests, the
# targets built on engine/assets, the others). Call it once every target exists. Targets with
# compile options of their own (the instrumented fuzz programs) are left as they are: a
# precompiled header is only valid for the flags it was made with.
function(orvane_tune_build)
  if(ORVANE_PCH)
    _orvane_pch_donor(orvane_pch "${ORVANE_PCH_HEADERS}")
    _orvane_pch_donor(orvane_pch_assets "${ORVANE_PCH_ASSETS_HEADERS}")
    if(ORVANE_BUILD_TESTS)
      # tests/ found GoogleTest for its own folder; the shared header is made up here.
      find_package(GTest REQUIRED)
      _orvane_pch_donor(orvane_pch_tests "${ORVANE_PCH_TESTS_HEADERS}" GTest::gtest)
      target_compile_options(orvane_pch_tests PRIVATE ${ORVANE_TEST_COMPILE_OPTIONS})
    endif()
  endif()

  get_directory_property(common DIRECTORY ${PROJECT_SOURCE_DIR} COMPILE_OPTIONS)
  _orvane_targets_of(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$" OR target MATCHES "^orvane_pch")
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT "${options}" STREQUAL "${common}")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE in_source)
    if(NOT in_source)
      continue()
    endif()
    cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    _orvane_links_of(${target} links)
    if(dir MATCHES "^tests(/|$)")
      target_compile_options(${target} PRIVATE ${ORVANE_TEST_COMPILE_OPTIONS})
      # The few test tools without GoogleTest are too small to share a header.
      if(ORVANE_PCH AND TARGET orvane_pch_tests AND "GTest::gtest" IN_LIST links)
        target_precompile_headers(${target} REUSE_FROM orvane_pch_tests)
      endif()
    elseif(ORVANE_PCH AND "orvane_engine_assets" IN_LIST links)
      target_precompile_headers(${target} REUSE_FROM orvane_pch_assets)
    elseif(ORVANE_PCH)
      target_precompile_headers(${target} REUSE_FROM orvane_pch)
    endif()
  endforeach()
endfunction()
