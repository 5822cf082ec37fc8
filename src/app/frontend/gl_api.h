// The GL entry points: OpenGL 3.3 core through the system's GL library on the desktop,
// OpenGL ES 3.0 (WebGL2) in the browser. The renderer uses only what both have.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
