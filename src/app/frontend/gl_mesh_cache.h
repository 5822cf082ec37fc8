// GPU copies of MeshData, re-uploaded only when a mesh's version (or size) changes and
// dropped when a mesh has not been drawn for a while.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/frontend/gl_api.h"
#include "host/render/draw_list.h"

namespace app::frontend {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    bool hasNormals = false;
    float minY = 0;  // lowest vertex in local space, for blob shadows
    // Bounding box in local space (centre and half size), for draw order and detail.
    host::Vec3 centre;
    host::Vec3 halfSize;
    std::uint64_t version = 0;
    std::size_t vertexCount = 0;
    std::size_t sourceIndexCount = 0;
    std::uint64_t lastUsed = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache() { clear(); }

    const GpuMesh& get(const host::render::MeshData& mesh, std::uint64_t frame);
    // Frees meshes unused for more than keepFrames frames.
    void collect(std::uint64_t frame, std::uint64_t keepFrames = 120);
    void clear();
    std::uint64_t uploads() const { return uploads_; }

private:
    void upload(const host::render::MeshData& mesh, GpuMesh& gpu);

    std::unordered_map<const host::render::MeshData*, GpuMesh> meshes_;
    std::vector<float> scratch_;
    std::uint64_t uploads_ = 0;
};

}  // namespace app::frontend
