# The web build's toolchain: Debian's Emscripten (em++, WebAssembly), as scripts/web configures
# it. It stands on its own, apart from the native presets' compiler, linker and header choices:
#   cmake -S . -B build/web-cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake ...
find_program(ORVANE_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${ORVANE_EM_CONFIG} EMSCRIPTEN_ROOT OUTPUT_VARIABLE ORVANE_EMSCRIPTEN_ROOT
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(EMSCRIPTEN_ROOT_PATH ${ORVANE_EMSCRIPTEN_ROOT})
include(${ORVANE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
