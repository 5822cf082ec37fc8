/*
 * Draws a DrawList in a fixed order: opaque meshes, blob shadows, transparent meshes, billboards,
 * debug lines, interface. init() must succeed before render() does anything. render() computes the
 * camera values and frustum, culls and sorts the meshes, and sets the blend, depth and cull state
 * that the draw helpers rely on, so the helpers cannot be reordered freely. frame_ marks cached
 * meshes and textures as used and tells whether a mesh program already has its per-frame uniforms.
 * The GL context must be current throughout, including shutdown().
 */
#include "app/frontend/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "app/frontend/camera_math.h"
#include "app/frontend/gl_shaders.h"

namespace app::frontend {

using host::render::DrawList;

namespace {

constexpr float kShadowStrength = 0.5f;
constexpr float kShadowLift = 0.015f;  // metres above the lowest point, against z-fighting
// A round primitive's coarse twin (12 segments) stays within half a pixel of the round shape
// up to this radius on screen.
constexpr float kCoarseBelowPixels = 14;

// The box's half size along each of its axes in world metres.
host::Vec3 worldHalfSize(const host::Mat4& m, host::Vec3 half) {
    // Elements 0-2, 4-6 and 8-10 are the matrix's axis columns, and their lengths are the scale. A
    // half size of 0.08 under scale 1.5, 2.1, 1 becomes 0.12, 0.168, 0.08.
    return {half.x * host::Vec3{m.m[0], m.m[1], m.m[2]}.magnitude(),
            half.y * host::Vec3{m.m[4], m.m[5], m.m[6]}.magnitude(),
            half.z * host::Vec3{m.m[8], m.m[9], m.m[10]}.magnitude()};
}

// The radius of a round shape's curve: the middle of its three half sizes (a sphere's
// radius, and a capsule's or a cylinder's when it is longer than wide).
float roundness(host::Vec3 h) {
    // For 0.38, 0.775, 0.38 the inner results are 0.38 and 0.38, so the long axis drops out.
    return std::max(std::min(h.x, h.y), std::min(std::max(h.x, h.y), h.z));
}

}  // namespace

// Stops at the first failure and returns false. ready_ is set only after the last step, and
// whatever was created before a failure is left for shutdown() to release.
bool GlRenderer::init(const RendererConfig& config, std::string& error) {
    using namespace shaders;
    // The order must match the Shading values, which useMesh() uses as indices.
    const char* const sources[3][2] = {{kMeshVertex, kMeshFragment},
                                       {kMeshVertex, kMeshTexturedFragment},
                                       {kMeshFlatVertex, kMeshFlatFragment}};
    for (int i = 0; i < 3; ++i)
        if (!(meshPrograms_[i].id = buildProgram(sources[i][0], sources[i][1], error)))
            return false;
    // Each program is built only if the one before it succeeded, so the error of the first failure
    // is kept and one test of lineProgram_ covers all three, provided it started at 0.
    shadowProgram_ = buildProgram(kShadowVertex, kShadowFragment, error);
    if (shadowProgram_)
        billboardProgram_ = buildProgram(kBillboardVertex, kBillboardFragment, error);
    if (billboardProgram_) lineProgram_ = buildProgram(kLineVertex, kLineFragment, error);
    if (!lineProgram_) return false;

    auto u = [](GLuint p, const char* name) { return glGetUniformLocation(p, name); };
    for (MeshProgram& m : meshPrograms_) {
        const GLuint p = m.id;
        // A uniform that a program lacks gets location -1, which GL ignores when set. The final 0
        // is the frame stamp: render() raises frame_ before drawing, so a new program receives its
        // uniforms on first use.
        m = {p,
             u(p, "uViewProj"),
             u(p, "uModel"),
             u(p, "uNormalMat"),
             u(p, "uColor"),
             u(p, "uUnlit"),
             u(p, "uLightDir"),
             u(p, "uLightColor"),
             u(p, "uAmbient"),
             u(p, "uCameraPos"),
             u(p, "uTex"),
             0};
    }
    shadow_ = {u(shadowProgram_, "uViewProj"), u(shadowProgram_, "uCentre"),
               u(shadowProgram_, "uRadius"), u(shadowProgram_, "uStrength")};
    billboard_ = {u(billboardProgram_, "uViewProj"), u(billboardProgram_, "uDot"),
                  u(billboardProgram_, "uTex")};
    line_ = {u(lineProgram_, "uViewProj"), u(lineProgram_, "uColor")};

    // Two triangles covering -1 to 1 on both axes; drawShadows() draws these six vertices once per
    // shadow.
    const float quad[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    const GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, r)));

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchEbo_);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    // Bound while batchVao_ is current, so the vertex array remembers it and drawOpaque() need not
    // bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchEbo_);
    const int batchSizes[] = {3, 3, 2, 4};  // position, normal, uv, colour
    std::size_t batchOffset = 0;
    // The same attribute numbers and sizes as in MeshCache, so the same programs draw both batches
    // and single meshes. BatchVertex must be 12 packed floats in this order.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, batchSizes[i], GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                              reinterpret_cast<const void*>(batchOffset * sizeof(float)));
        batchOffset += std::size_t(batchSizes[i]);
    }

    glGenVertexArrays(1, &lineVao_);
    glGenBuffers(1, &lineVbo_);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(host::Vec3), nullptr);

    textures_.init();
    if (!ui_.init(config.regularFont, config.boldFont, error)) return false;
    ready_ = true;
    return true;
}

void GlRenderer::render(const DrawList& list, int width, int height) {
    // A window without area skips the frame entirely: frame_ does not advance and stats_ keeps its
    // previous values.
    if (!ready_ || width <= 0 || height <= 0) return;
    ++frame_;
    stats_ = RenderStats{};
    const auto& cam = list.camera;
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so depth writing must be on before the clear.
    glDepthMask(GL_TRUE);
    glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    viewProj_ = projectionMatrix(cam, float(width) / float(height)) * viewMatrix(cam);
    cameraPos_ = cam.position;
    cameraRot_ = cam.rotation.normalized();
    orthographic_ = cam.orthographic;

    opaque_.clear();
    transparent_.clear();
    // Pixels per metre at unit distance (perspective) or anywhere (orthographic).
    const float pixelsPerMetre =
        cam.orthographic ? float(height) * 0.5f / std::max(cam.orthographicSize, 1e-4f)
                         : float(height) * 0.5f /
                               std::tan(std::max(cam.fieldOfViewDeg, 1.0f) * 0.5f * host::kDeg2Rad);
    frustum_ = Frustum(viewProj_);
    for (const auto& item : list.meshes) {
        if (!item.mesh || item.mesh->triangles.empty()) continue;
        const host::render::MeshData* drawn = item.mesh;
        // Keeping this pointer works because cache entries do not move when more meshes are added
        // and collect() runs only after the drawing.
        const GpuMesh* gpu = &meshes_.get(*item.mesh, frame_);
        // The upload may have dropped every triangle for bad indices.
        if (gpu->indexCount == 0) continue;
        const host::Vec3 centre = item.world.multiplyPoint(gpu->centre);
        const host::Vec3 half = worldHalfSize(item.world, gpu->halfSize);
        // The box's half diagonal, a sphere around the whole mesh. It overestimates the size, so
        // culling errs toward drawing.
        const float radius = half.magnitude();
        // Half of a large level's meshes are out of view; the GL would process them all.
        if (frustum_.outside(centre, radius)) {
            ++stats_.culled;
            continue;
        }
        const float distance = (centre - cameraPos_).magnitude();
        if (item.coarse && !item.coarse->triangles.empty()) {
            const float round = roundness(half);
            // For a 1000 pixel high view at 50 degrees, pixelsPerMetre is about 1072, so a radius
            // of 0.08 at 19 metres covers about 4.5 pixels and qualifies for the coarse mesh. With
            // the camera inside the bounds the value equals the limit, which fails the test below,
            // so the full mesh stays and no tiny distance is divided by.
            const float onScreen = cam.orthographic    ? round * pixelsPerMetre
                                   : distance > radius ? round / distance * pixelsPerMetre
                                                       : kCoarseBelowPixels;
            if (onScreen < kCoarseBelowPixels) {
                const GpuMesh& coarse = meshes_.get(*item.coarse, frame_);
                // Both must change together: gpu is used for direct draws, drawn for batching.
                if (coarse.indexCount > 0) gpu = &coarse, drawn = item.coarse;
            }
        }
        if (item.material.transparent) {
            // Elements 12-14 are the translation, so transparent meshes sort by their origin, not
            // by the centre of their bounds. The squared distance gives the same order without a
            // square root.
            host::Vec3 at{item.world.m[12], item.world.m[13], item.world.m[14]};
            transparent_.push_back({&item, drawn, gpu, (at - cameraPos_).sqrMagnitude()});
            continue;
        }
        // Front to back by the far side of the bounds: small near pieces first, the
        // floor and the walls that everything stands on or against last, so the depth test
        // rejects most of their hidden fragments before the lighting runs.
        opaque_.push_back({&item, drawn, gpu, distance + radius});
    }
    std::sort(opaque_.begin(), opaque_.end(),
              [](const Sorted& a, const Sorted& b) { return a.depth < b.depth; });
    // Far to near, because blending needs whatever lies behind to be drawn already. depth is a
    // squared distance here but plain metres in opaque_, so the two lists cannot be merged by it.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });

    light_ = list.light;
    // Other passes bind their own programs, so the one left from the previous frame cannot be
    // assumed.
    currentMesh_ = nullptr;
    glActiveTexture(GL_TEXTURE0);

    // Opaque: depth written, back faces culled (engine fronts are clockwise on screen).
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    drawOpaque();
    stats_.opaque = int(opaque_.size());

    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: 0.5 over 1
    // gives 0.5 + 0.5 = 1, while the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque meshes hide what is behind them, but blended surfaces do
    // not cut each other off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    drawShadows(list);

    // Transparent fans and discs are often seen from both sides.
    currentMesh_ = nullptr;  // the shadows changed the program
    drawMeshes(transparent_);
    stats_.transparent = int(transparent_.size());

    drawBillboards(list);
    drawLines(list);
    glDepthMask(GL_TRUE);

    stats_.drawCalls += ui_.draw(list, width, height, textures_, frame_);
    // Has to follow the drawing: opaque_ and transparent_ point into the cache, and their entries
    // may dangle from here until the next render() clears them.
    meshes_.collect(frame_);
    textures_.collect(frame_);
    // The running total since the cache was made, unlike the per-frame draw counts.
    stats_.meshUploads = meshes_.uploads();
    glBindVertexArray(0);
}

// A lit mesh without normals gets Flat even if it has a texture. An unlit one needs no normals, so
// only its texture decides.
GlRenderer::Shading GlRenderer::shading(bool hasNormals, bool unlit, bool textured) {
    if (!hasNormals && !unlit) return Shading::Flat;
    return textured ? Shading::Textured : Shading::Plain;
}

const GlRenderer::MeshProgram& GlRenderer::useMesh(Shading s) {
    MeshProgram& m = meshPrograms_[int(s)];
    // Any code that binds another program must set currentMesh_ to null, or this shortcut would
    // leave the wrong program active.
    if (currentMesh_ == &m) return m;
    glUseProgram(m.id);
    currentMesh_ = &m;
    // Uniform values stay with their program, so camera and light are sent once per program and
    // frame, however often the program is bound again.
    if (m.frame != frame_) {
        m.frame = frame_;
        glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, viewProj_.m);
        glUniform3f(m.lightDir, light_.direction.x, light_.direction.y, light_.direction.z);
        glUniform3f(m.lightColor, light_.color.r, light_.color.g, light_.color.b);
        glUniform3f(m.ambient, light_.ambient.r, light_.ambient.g, light_.ambient.b);
        glUniform3f(m.cameraPos, cameraPos_.x, cameraPos_.y, cameraPos_.z);
        glUniform1i(m.tex, 0);
    }
    return m;
}

// One draw call per mesh, in the order given; transparent meshes depend on that order.
void GlRenderer::drawMeshes(const std::vector<Sorted>& items) {
    float normal[9];
    GLuint boundTexture = 0;
    for (const Sorted& s : items) {
        const auto& item = *s.item;
        const GpuMesh& gpu = *s.gpu;
        const auto& m = item.material;
        const MeshProgram& p = useMesh(shading(gpu.hasNormals, m.unlit, m.texture != nullptr));
        normalMatrix(item.world, normal);
        glUniformMatrix4fv(p.model, 1, GL_FALSE, item.world.m);
        glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, normal);
        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform1i(p.unlit, int(m.unlit));
        const GLuint texture = textures_.get(m.texture, frame_);
        // The first item always binds: boundTexture starts as 0, which says nothing about what GL
        // has bound.
        if (texture != boundTexture || &s == items.data())
            glBindTexture(GL_TEXTURE_2D, boundTexture = texture);
        glBindVertexArray(gpu.vao);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
}

// Copies the opaque meshes into one vertex and index buffer and draws it in runs. The vertices
// come from s.drawn in main memory; the cached GPU copies have served only for bounds, culling and
// the choice of the coarse mesh.
void GlRenderer::drawOpaque() {
    batch_.clear(cameraPos_, orthographic_, cameraRot_ * host::Vec3::forward());
    for (const Sorted& s : opaque_) batch_.add(*s.item, *s.drawn);
    batch_.finish();
    if (batch_.indices().empty()) return;
    // Also brings in batchEbo_, which the index upload below writes to.
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.vertices().size() * sizeof(BatchVertex)),
                 batch_.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 GLsizeiptr(batch_.indices().size() * sizeof(std::uint32_t)),
                 batch_.indices().data(), GL_STREAM_DRAW);
    // Already in world space, with the material colours in the vertices.
    const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (const BatchRun& run : batch_.runs()) {
        const MeshProgram& p = useMesh(shading(run.hasNormals, run.unlit, run.texture != nullptr));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, host::Mat4::identity().m);
        glUniformMatrix3fv(p.normalMat, 1, GL_FALSE, identity3);
        glUniform4f(p.color, 1, 1, 1, 1);
        glUniform1i(p.unlit, run.unlit);
        glBindTexture(GL_TEXTURE_2D, textures_.get(run.texture, frame_));
        // The last argument is a byte offset into the element buffer: firstIndex 300 becomes 1200.
        glDrawElements(
            GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::size_t(run.firstIndex) * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
}

void GlRenderer::drawShadows(const DrawList& list) {
    bool any = false;
    // Goes through the whole list, not the culled one, because a shadow can be in view when its
    // mesh is not.
    for (const auto& item : list.meshes) {
        if (!item.castsBlobShadow || !item.mesh || item.mesh->vertices.empty()) continue;
        // State is set up at the first caster, so a list without shadows costs no GL calls here.
        if (!any) {
            glUseProgram(shadowProgram_);
            glUniformMatrix4fv(shadow_.viewProj, 1, GL_FALSE, viewProj_.m);
            glUniform1f(shadow_.strength, kShadowStrength);
            glBindVertexArray(quadVao_);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pulls the quads slightly toward the camera in depth, in addition to kShadowLift, so
            // that they win against the floor.
            glPolygonOffset(-1, -1);
            any = true;
        }
        const GpuMesh& gpu = meshes_.get(*item.mesh, frame_);
        // The shadow lies at the mesh's own lowest point, below its origin; no floor is looked up,
        // so it rises with a hovering mesh.
        host::Vec3 feet = item.world.multiplyPoint({0, gpu.minY, 0});
        // The factor is just above the square root of 2, the distance from the centre to a corner.
        if (frustum_.outside(feet, item.shadowRadius * 1.415f)) continue;  // the quad's corner
        glUniform3f(shadow_.centre, feet.x, feet.y + kShadowLift, feet.z);
        glUniform1f(shadow_.radius, item.shadowRadius);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        ++stats_.drawCalls;
    }
    if (any) glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::drawBillboards(const DrawList& list) {
    const auto& boards = list.billboards;
    stats_.billboards = int(boards.size());
    if (boards.empty()) return;
    // Sorts indices, not the items, as the list is const. Depths are computed beforehand so that
    // comparisons only read them.
    billboardOrder_.resize(boards.size());
    billboardDepth_.resize(boards.size());
    for (std::size_t i = 0; i < boards.size(); ++i) {
        billboardOrder_[i] = i;
        billboardDepth_[i] = (boards[i].position - cameraPos_).sqrMagnitude();
    }
    std::sort(billboardOrder_.begin(), billboardOrder_.end(), [&](std::size_t a, std::size_t b) {
        return billboardDepth_[a] > billboardDepth_[b];
    });

    // Using the camera's own right and up axes keeps each billboard parallel to the screen.
    host::Vec3 right = cameraRot_ * host::Vec3::right();
    host::Vec3 up = cameraRot_ * host::Vec3::up();
    billboardVertices_.clear();
    for (std::size_t i : billboardOrder_) {
        const auto& b = boards[i];
        float rad = b.rotationDeg * host::kDeg2Rad;
        float c = std::cos(rad), s = std::sin(rad);
        auto corner = [&](float qx, float qy) {
            float lx = (qx - 0.5f) * b.size.x, ly = (qy - 0.5f) * b.size.y;
            // Turns the corner within the screen plane before placing it: at 90 degrees an offset
            // of 0.5 to the right becomes 0.5 up.
            host::Vec3 p = b.position + right * (lx * c - ly * s) + up * (lx * s + ly * c);
            float u = b.uvRect.x + qx * b.uvRect.z;
            // Flips v for images: with a uvRect of 0, 0, 1, 1 the bottom edge gets v = 1 and the
            // top edge 0.
            float v = b.image ? 1 - (b.uvRect.y + qy * b.uvRect.w) : qy;
            billboardVertices_.push_back(
                {p.x, p.y, p.z, u, v, b.color.r, b.color.g, b.color.b, b.color.a});
        };
        // Two triangles, six vertices per billboard; the run offsets below depend on that count.
        corner(0, 0), corner(0, 1), corner(1, 1), corner(0, 0), corner(1, 1), corner(1, 0);
    }
    glUseProgram(billboardProgram_);
    glUniformMatrix4fv(billboard_.viewProj, 1, GL_FALSE, viewProj_.m);
    glUniform1i(billboard_.tex, 0);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboardVertices_.size() * sizeof(BillboardVertex)),
                 billboardVertices_.data(), GL_STREAM_DRAW);
    // One draw per run of billboards sharing an image, in back-to-front order.
    std::size_t run = 0;
    // Goes one past the end so that the last run is drawn too. For images A, A, B the first draw
    // at k = 2 covers vertices 0-11, the second at k = 3 covers 12-17.
    for (std::size_t k = 1; k <= billboardOrder_.size(); ++k) {
        const auto& first = boards[billboardOrder_[run]];
        if (k < billboardOrder_.size() && boards[billboardOrder_[k]].image == first.image) continue;
        glUniform1i(billboard_.dot, first.image == nullptr);
        glBindTexture(GL_TEXTURE_2D, textures_.get(first.image, frame_));
        glDrawArrays(GL_TRIANGLES, GLint(run * 6), GLsizei((k - run) * 6));
        ++stats_.drawCalls;
        run = k;
    }
}

void GlRenderer::drawLines(const DrawList& list) {
    if (list.debugLines.size() < 2) return;
    glDisable(GL_DEPTH_TEST);  // an overlay: always visible
    glUseProgram(lineProgram_);
    glUniformMatrix4fv(line_.viewProj, 1, GL_FALSE, viewProj_.m);
    const auto& c = list.debugColor;
    glUniform4f(line_.color, c.r, c.g, c.b, c.a);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.debugLines.size() * sizeof(host::Vec3)),
                 list.debugLines.data(), GL_STREAM_DRAW);
    // Rounds down to whole pairs: 5 points draw 2 lines from the first 4.
    glDrawArrays(GL_LINES, 0, GLsizei(list.debugLines.size() / 2 * 2));
    ++stats_.drawCalls;
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::shutdown() {
    // The first mesh program is the first thing init() creates, so without it there is nothing to
    // release. Ids are zeroed below, which makes a second call return here, while a partly
    // completed init() is still cleaned up.
    if (!meshPrograms_[0].id && !ready_) return;
    ui_.shutdown();
    meshes_.clear();
    textures_.clear();
    for (GLuint* vao : {&quadVao_, &streamVao_, &lineVao_, &batchVao_})
        if (*vao) glDeleteVertexArrays(1, vao), *vao = 0;
    for (GLuint* vbo : {&quadVbo_, &streamVbo_, &lineVbo_, &batchVbo_, &batchEbo_})
        if (*vbo) glDeleteBuffers(1, vbo), *vbo = 0;
    for (GLuint* p : {&meshPrograms_[0].id, &meshPrograms_[1].id, &meshPrograms_[2].id,
                      &shadowProgram_, &billboardProgram_, &lineProgram_})
        if (*p) glDeleteProgram(*p), *p = 0;
    ready_ = false;
}

}  // namespace app::frontend
