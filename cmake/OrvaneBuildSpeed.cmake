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

# Precompiled headers. Most of a compile here is spent parsing the same standard-library, glm
# and GoogleTest headers again in every source, so those are parsed once per build and every
# target reuses the result. Only headers that any target may include are in them (no engine
# header above engine/core, no third-party header but glm's and, for the tests, GoogleTest's), so
# the layers stay as tools/check_includes.py reads them. A precompiled header lets a source that
# forgot an #include compile: the presets that build without them (asan, fuzz) catch that.
option(ORVANE_PCH "Precompile the standard library, glm and GoogleTest headers once per build" ON)
if(EMSCRIPTEN)
  set(ORVANE_PCH OFF)
endif()

# What every target's sources include most (see the includes of engine/ and game/).
set(ORVANE_PCH_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <functional>
    <limits> <map> <memory> <optional> <string> <string_view> <type_traits> <unordered_map> <utility>
    <variant> <vector> "${PROJECT_SOURCE_DIR}/engine/core/Math.h")
set(ORVANE_PCH_TEST_HEADERS ${ORVANE_PCH_HEADERS} <gtest/gtest.h>)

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

# orvane_precompile_headers(): gives every C++ target of the source tree one of two shared
# precompiled headers (the tests' adds GoogleTest). Call it once every target exists. Targets
# with compile options of their own (the instrumented fuzz programs) build without one: a
# precompiled header is only valid for the flags it was made with.
function(orvane_precompile_headers)
  if(NOT ORVANE_PCH)
    return()
  endif()
  set(empty ${CMAKE_BINARY_DIR}/orvane_pch/Empty.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "// The translation unit that builds a shared precompiled header.\n")
  add_library(orvane_pch STATIC ${empty})
  target_link_libraries(orvane_pch PRIVATE glm::glm)
  target_precompile_headers(orvane_pch PRIVATE ${ORVANE_PCH_HEADERS})
  if(ORVANE_BUILD_TESTS)
    # tests/ found GoogleTest for its own folder; the shared header is made up here.
    find_package(GTest REQUIRED)
    add_library(orvane_pch_tests STATIC ${empty})
    target_link_libraries(orvane_pch_tests PRIVATE glm::glm GTest::gtest)
    target_precompile_headers(orvane_pch_tests PRIVATE ${ORVANE_PCH_TEST_HEADERS})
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
    _orvane_links_of(${target} links)
    if("GTest::gtest" IN_LIST links AND TARGET orvane_pch_tests)
      target_precompile_headers(${target} REUSE_FROM orvane_pch_tests)
    else()
      target_precompile_headers(${target} REUSE_FROM orvane_pch)
    endif()
  endforeach()
endfunction()
