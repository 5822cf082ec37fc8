// GLSL 3.30 sources of the renderer's programs and a compile helper, which gives them to
// WebGL2 as GLSL ES 3.00.
#pragma once

#include <string>

#include "app/frontend/gl_api.h"

namespace app::frontend::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kMeshTexturedFragment;
extern const char* const kMeshFlatVertex;
extern const char* const kMeshFlatFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kBillboardVertex;
extern const char* const kBillboardFragment;
extern const char* const kLineVertex;
extern const char* const kLineFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Returns 0 and fills error on failure.
GLuint buildProgram(const char* vertex, const char* fragment, std::string& error);

}  // namespace app::frontend::shaders
