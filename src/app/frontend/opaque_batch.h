// OpaqueBatch: the frame's opaque meshes merged into one world-space vertex and index array,
// in runs that share their drawing state (texture, lit or unlit, normals or flat), so the
// opaque scene takes a handful of draws instead of one per mesh: on a software rasteriser
// each draw (its state change and flush) costs more than the vertices of a small mesh.
// Plain CPU work, no GL.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/render/draw_list.h"

namespace app::frontend {

// The mesh shader's vertex layout: position, normal, uv, colour.
struct BatchVertex {
    float x, y, z, nx, ny, nz, u, v, r, g, b, a;
};

struct BatchRun {
    std::shared_ptr<const host::render::Image> texture;  // null: plain white
    bool unlit = false;
    bool hasNormals = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class OpaqueBatch {
public:
    // Starts a frame seen from eye (a perspective camera) or along forward (an orthographic
    // one); the arrays keep their storage.
    void clear(host::Vec3 eye, bool orthographic, host::Vec3 forward);
    // Queues one mesh (drawn as `mesh`, the item's own or its coarse twin); meshes come front
    // to back and keep that order within their run.
    void add(const host::render::MeshItem& item, const host::render::MeshData& mesh);
    // Builds the arrays: each run's meshes in world space, the material's colour folded into
    // the vertex colours. Triangles turned away from the camera are left out (opaque meshes
    // are drawn with back faces culled, so they would never show), as are triangles naming
    // a vertex past the end.
    void finish();

    const std::vector<BatchVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // In the order of each run's nearest mesh, one draw call each.
    const std::vector<BatchRun>& runs() const { return runs_; }

private:
    struct Queued {
        const host::render::MeshItem* item;
        const host::render::MeshData* mesh;
        std::size_t run;
    };
    void append(const host::render::MeshItem& item, const host::render::MeshData& mesh);

    host::Vec3 eye_, forward_;
    bool orthographic_ = false;
    std::vector<Queued> queued_;
    std::vector<BatchVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<BatchRun> runs_;
};

}  // namespace app::frontend
