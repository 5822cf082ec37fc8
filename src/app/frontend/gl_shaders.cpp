#include "app/frontend/gl_shaders.h"

#include <string_view>

namespace app::frontend::shaders {

// Meshes: one directional light, a sky/ground tinted ambient and a faint rim so rounded
// toys read well from the high camera. Lit per vertex: the software rasteriser the game
// also runs on pays for every fragment instruction, and the toys' smooth normals change
// little across a triangle. vColor carries the shaded colour, vRim the rim light added on
// top (kept apart so a texture tints the shaded colour only).
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform bool uUnlit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;
out vec3 vRim;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vec4 base = aColor * uColor;
    if (uUnlit) {
        vColor = base;
        vRim = vec3(0.0);
    } else {
        vec3 n = normalize(uNormalMat * aNormal);
        float diffuse = max(dot(n, -normalize(uLightDir)), 0.0);
        vec3 ambient = uAmbient * (0.8 + 0.25 * n.y);
        vec3 toEye = normalize(uCameraPos - world.xyz);
        vColor = vec4(base.rgb * (ambient + uLightColor * diffuse), base.a);
        vRim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18 * uLightColor;
    }
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(#version 330 core
in vec4 vColor;
in vec3 vRim;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb + vRim, vColor.a); }
)";

const char* const kMeshTexturedFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vRim;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    fragColor = vec4(c.rgb + vRim, c.a);
}
)";

// Meshes without normals: flat shading from screen derivatives, so lit per fragment
// (engine space is left-handed, hence dFdy x dFdx).
const char* const kMeshFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFlatFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTex, vUv) * vColor * uColor;
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    float diffuse = max(dot(n, -normalize(uLightDir)), 0.0);
    vec3 ambient = uAmbient * (0.8 + 0.25 * n.y);
    vec3 toEye = normalize(uCameraPos - vWorld);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    fragColor = vec4(base.rgb * (ambient + uLightColor * diffuse) + rim * uLightColor, base.a);
}
)";

// Blob shadow: a flat quad with a soft radial falloff.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform float uRadius;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    vec3 p = uCentre + vec3(aCorner.x, 0.0, aCorner.y) * uRadius;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
in vec2 vLocal;
uniform float uStrength;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = (1.0 - smoothstep(0.25, 1.0, r)) * uStrength;
    fragColor = vec4(0.08, 0.06, 0.14, a);
}
)";

const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Without an image a billboard is a soft round dot (uv spans 0..1 across the quad).
const char* const kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform bool uDot;
out vec4 fragColor;
void main() {
    if (uDot) {
        float r = length(vUv * 2.0 - 1.0);
        float a = 1.0 - smoothstep(0.0, 1.0, r);
        fragColor = vec4(vColor.rgb, vColor.a * a * a);
    } else {
        fragColor = texture(uTex, vUv) * vColor;
    }
}
)";

const char* const kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* const kLineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Interface: canvas units to clip space by one scale and offset; rounded corners from a
// signed distance to the rectangle, antialiased over one pixel.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in float aRadius;
uniform vec4 uCanvasToClip;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out float vRadius;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vRadius = aRadius;
    gl_Position = vec4(aPos * uCanvasToClip.xy + uCanvasToClip.zw, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in float vRadius;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUv) * vColor;
    if (vRadius > 0.0) {
        vec2 d = abs(vLocal) - (vHalf - vec2(vRadius));
        float dist = length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - vRadius;
        float aa = max(fwidth(dist), 1e-4);
        c.a *= 1.0 - smoothstep(-aa, aa, dist);
    }
    fragColor = c;
}
)";

namespace {

// GLSL ES 3.00 differs from 3.30 core, as far as these programs go, only in its first line
// and in wanting a default float precision.
std::string forThisGl(const char* source) {
    std::string text(source);
#ifdef __EMSCRIPTEN__
    constexpr std::string_view kDesktop = "#version 330 core\n";
    if (text.starts_with(kDesktop))
        text.replace(0, kDesktop.size(), "#version 300 es\nprecision highp float;\n");
#endif
    return text;
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    const std::string text = forThisGl(source);
    const char* code = text.c_str();
    glShaderSource(s, 1, &code, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint buildProgram(const char* vertex, const char* fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace app::frontend::shaders
