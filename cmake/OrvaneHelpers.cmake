# The layers are held by the build: every target names what it builds on with
# target_link_libraries (through the helpers below), and tools/check_includes.py checks every
# #include of the source tree against that, as a build step and as a test. A target may include
# its own folder's headers and those of the targets it links directly (not what they link in
# turn); a detail/ folder is private to its module; game code includes no third-party header.
# The include root stays the source tree, so headers are spelled "engine/core/Object.h".

# orvane_module(NAME [SOURCES ...] DEPENDS ... [PRIVATE_DEPENDS ...]): one engine or game
# module, one static library of its folder. DEPENDS are the modules and libraries its headers
# build on, PRIVATE_DEPENDS those only its .cpp files use. Without SOURCES, every .cpp of the
# folder and of its detail/ folder is built (any other subfolder is a module of its own).
function(orvane_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/detail/*.cpp)
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# orvane_test(NAME SOURCES ... DEPENDS ...): one GoogleTest executable registered with CTest.
# DEPENDS names every module the tests include (tests/support's fixture is one of them).
function(orvane_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPENDS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ORVANE_TEST_ASSETS_DIR="${ORVANE_ASSETS_DIR}"
                                             ORVANE_TEST_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

# orvane_library_headers(LIBRARY PATTERN ...): the headers of a third-party library target, as
# include paths with * wildcards ("nlohmann/*"). Only a target that links LIBRARY may include them.
function(orvane_library_headers library)
  set_property(GLOBAL APPEND PROPERTY ORVANE_LIBRARIES ${library})
  set_property(GLOBAL PROPERTY ORVANE_LIBRARY_HEADERS_${library} ${ARGN})
endfunction()

# orvane_foreign_headers(NAME PATTERN ...): headers of a package that is no dependency of the
# project (it may still be installed); no target may include them.
function(orvane_foreign_headers name)
  set_property(GLOBAL APPEND PROPERTY ORVANE_FOREIGN ${name})
  set_property(GLOBAL PROPERTY ORVANE_FOREIGN_HEADERS_${name} ${ARGN})
endfunction()

function(_orvane_targets_of dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _orvane_targets_of(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(_orvane_json_list out)
  set(items "")
  foreach(item ${ARGN})
    string(APPEND items "\"${item}\", ")
  endforeach()
  string(REGEX REPLACE ", $" "" items "${items}")
  set(${out} "[${items}]" PARENT_SCOPE)
endfunction()

# orvane_write_units(FILE): writes, for tools/check_includes.py, every compiled target of the
# source tree with its folder, its sources and the targets and libraries it links, and the
# header patterns of every library. Call it last, once every target exists.
function(orvane_write_units file)
  _orvane_targets_of(${PROJECT_SOURCE_DIR} targets)
  set(units "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    # What users of a library get too: its links but those marked private ($<LINK_ONLY:...>).
    get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
    if(NOT public OR NOT type MATCHES "LIBRARY")
      set(public "")
    endif()
    list(FILTER public EXCLUDE REGEX "^\\$<")
    set(relative "")
    foreach(source ${sources})
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE source)
      cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      list(APPEND relative ${source})
    endforeach()
    cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    _orvane_json_list(sources_json ${relative})
    _orvane_json_list(links_json ${links})
    _orvane_json_list(public_json ${public})
    string(APPEND units "    {\"name\": \"${target}\", \"type\": \"${type}\", \"folder\": \"${dir}\",\n"
                        "     \"sources\": ${sources_json},\n     \"links\": ${links_json},\n"
                        "     \"public\": ${public_json}},\n")
  endforeach()
  string(REGEX REPLACE ",\n$" "\n" units "${units}")

  get_property(libraries GLOBAL PROPERTY ORVANE_LIBRARIES)
  set(headers "")
  foreach(library ${libraries})
    get_property(patterns GLOBAL PROPERTY ORVANE_LIBRARY_HEADERS_${library})
    _orvane_json_list(patterns_json ${patterns})
    string(APPEND headers "    \"${library}\": ${patterns_json},\n")
  endforeach()
  string(REGEX REPLACE ",\n$" "\n" headers "${headers}")

  get_property(foreign GLOBAL PROPERTY ORVANE_FOREIGN)
  set(foreign_headers "")
  foreach(name ${foreign})
    get_property(patterns GLOBAL PROPERTY ORVANE_FOREIGN_HEADERS_${name})
    _orvane_json_list(patterns_json ${patterns})
    string(APPEND foreign_headers "    \"${name}\": ${patterns_json},\n")
  endforeach()
  string(REGEX REPLACE ",\n$" "\n" foreign_headers "${foreign_headers}")

  file(WRITE ${file}.new "{\n  \"units\": [\n${units}  ],\n  \"libraries\": {\n${headers}  },\n"
                         "  \"foreign\": {\n${foreign_headers}  }\n}\n")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()
