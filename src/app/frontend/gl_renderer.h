// OpenGL 3.3 core renderer of a DrawList; knows nothing of the scene beyond it.
// Supports: lit and unlit meshes (one directional light plus ambient, lit per vertex; vertex
// colours, one texture, flat shading lit per fragment when normals are missing), opaque meshes
// merged into a few draws front to back (so hidden fragments fail the depth test before they are
// shaded), round primitives in fewer triangles when they are small on screen, soft blob shadows,
// transparent meshes after opaque ones sorted back to front, camera-facing billboards, debug lines,
// and the interface pass. Does not support: real shadow maps, several lights, normal maps, custom
// shaders, or images changing in place (give a changed image a new Image object). Needs a current
// GL 3.3 core context from init to shutdown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/frontend/camera_math.h"
#include "app/frontend/gl_api.h"
#include "app/frontend/gl_mesh_cache.h"
#include "app/frontend/gl_texture_cache.h"
#include "app/frontend/gl_ui_pass.h"
#include "app/frontend/opaque_batch.h"
#include "host/render/draw_list.h"

namespace app::frontend {

struct RendererConfig {
    std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

struct RenderStats {
    int drawCalls = 0;
    int opaque = 0;
    int transparent = 0;
    int billboards = 0;
    int culled = 0;                 // meshes out of view, not drawn
    std::uint64_t meshUploads = 0;  // since init
};

class GlRenderer {
public:
    GlRenderer() = default;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;
    ~GlRenderer() { shutdown(); }

    [[nodiscard]] bool init(const RendererConfig& config, std::string& error);
    // Draws one frame into the current framebuffer; width, height in drawable pixels.
    void render(const host::render::DrawList& list, int width, int height);
    const RenderStats& stats() const { return stats_; }
    void shutdown();

private:
    struct Sorted {
        const host::render::MeshItem* item;
        const host::render::MeshData* drawn;  // the item's mesh or its coarse twin
        const GpuMesh* gpu;
        float depth;  // the sort key, see render()
    };
    struct BillboardVertex {
        float x, y, z, u, v, r, g, b, a;
    };
    void drawMeshes(const std::vector<Sorted>& items);
    void drawOpaque();
    void drawShadows(const host::render::DrawList& list);
    void drawBillboards(const host::render::DrawList& list);
    void drawLines(const host::render::DrawList& list);

    bool ready_ = false;
    std::uint64_t frame_ = 0;
    RenderStats stats_;
    MeshCache meshes_;
    TextureCache textures_;
    UiPass ui_;
    host::Mat4 viewProj_;
    Frustum frustum_;  // of viewProj_
    host::Vec3 cameraPos_;
    host::Quat cameraRot_;
    bool orthographic_ = false;

    GLuint shadowProgram_ = 0, billboardProgram_ = 0, lineProgram_ = 0;
    GLuint quadVao_ = 0, quadVbo_ = 0;      // unit quad for shadows
    GLuint streamVao_ = 0, streamVbo_ = 0;  // billboards
    GLuint lineVao_ = 0, lineVbo_ = 0;
    GLuint batchVao_ = 0, batchVbo_ = 0, batchEbo_ = 0;  // the opaque scene in world space
    // The mesh programs: lit per vertex without and with a texture, and lit per fragment
    // for meshes without normals. One uniform layout; a program ignores what it lacks.
    enum class Shading { Plain, Textured, Flat };
    struct MeshProgram {
        GLuint id = 0;
        GLint viewProj, model, normalMat, color, unlit, lightDir, lightColor, ambient, cameraPos,
            tex;
        std::uint64_t frame = 0;  // the frame its per-frame uniforms were set for
    };
    static Shading shading(bool hasNormals, bool unlit, bool textured);
    // Makes the program current, setting the camera and light the first time in a frame.
    const MeshProgram& useMesh(Shading s);
    MeshProgram meshPrograms_[3];
    const MeshProgram* currentMesh_ = nullptr;
    host::render::LightData light_;
    struct {
        GLint viewProj, centre, radius, strength;
    } shadow_{};
    struct {
        GLint viewProj, dot, tex;
    } billboard_{};
    struct {
        GLint viewProj, color;
    } line_{};

    std::vector<Sorted> opaque_, transparent_;
    OpaqueBatch batch_;
    std::vector<std::size_t> billboardOrder_;
    std::vector<float> billboardDepth_;
    std::vector<BillboardVertex> billboardVertices_;
};

}  // namespace app::frontend
