# The web build (scripts/web): the game compiled to WebAssembly with Emscripten, drawing with
# WebGL 2, as a page of its own in ORVANE_WEB_PAGE: index.html, orvane.js, orvane.wasm and
# orvane.data (the assets, packed). No tests, benchmarks or fuzz targets are built here.
set(ORVANE_WEB_PAGE ${CMAKE_BINARY_DIR}/page CACHE PATH "Where the web build puts its page")
set(ORVANE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(ORVANE_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(ORVANE_BUILD_FUZZ OFF CACHE BOOL "" FORCE)

# The game reads its assets from /assets of the page's file system, packed from the source tree.
set(ORVANE_WEB_ASSETS_SOURCE ${ORVANE_ASSETS_DIR})
set(ORVANE_ASSETS_DIR /assets)

# Exceptions stay off (Emscripten's are JavaScript ones, which slow every call that might
# unwind) but in the few files that catch one: the JSON reader's parse errors, a routine's
# escaped error, the command line's parse errors. A throw anywhere else ends the page, as an
# uncaught one ends the program natively.
set(ORVANE_WEB_CATCHING
  engine/assets/Json.cpp orvane_engine_assets
  engine/core/RoutineScheduler.cpp orvane_engine_core
  engine/core/AllocationHook.cpp orvane_allocation_hook
  app/Options.cpp orvane_app_options)

# The page around the executable: its links and how it runs (called for the `orvane` target).
function(orvane_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME orvane SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ORVANE_WEB_PAGE})
  set(web ${PROJECT_SOURCE_DIR}/web)
  set(fonts /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    # The heap starts at 64 MiB and grows with the levels' needs.
    -sINITIAL_MEMORY=67108864 -sALLOW_MEMORY_GROWTH=1
    # The data folder (IndexedDB) and the page's side of the game (web/page.js).
    -lidbfs.js --pre-js ${web}/page.js
    "SHELL:--preload-file ${ORVANE_WEB_ASSETS_SOURCE}@/assets"
    "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf")
  # The packed assets follow the source tree's: a changed asset links the page again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${ORVANE_WEB_ASSETS_SOURCE}/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/page.js ${assets})
  # The page itself is a plain file (a change configures again and copies it).
  configure_file(${web}/index.html ${ORVANE_WEB_PAGE}/index.html COPYONLY)
endfunction()

# Called last by the root CMakeLists, once every target exists.
function(orvane_web_finish)
  list(LENGTH ORVANE_WEB_CATCHING count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET ORVANE_WEB_CATCHING ${i} source)
    list(GET ORVANE_WEB_CATCHING ${j} target)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS
                                                                                             -fexceptions)
  endforeach()
  target_sources(orvane_engine_render PRIVATE ${PROJECT_SOURCE_DIR}/web/stb_implementations.cpp)
  # Third-party code, as its authors wrote it.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/web/stb_implementations.cpp TARGET_DIRECTORY orvane_engine_render
                              PROPERTIES COMPILE_OPTIONS -w)
  orvane_web_page(orvane)
endfunction()
