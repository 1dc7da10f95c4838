// The web build's <epoxy/gl.h>: the browser's WebGL 2 is OpenGL ES 3.0, whose functions
// Emscripten's GL library provides directly, so no loader stands between.
#pragma once

#include <GLES3/gl3.h>
