/*
 * Keeps one set of GL buffers per mesh address. get() compares the stored version and sizes with
 * the mesh and calls upload() when they differ; upload() interleaves the attributes, fills in
 * missing ones and records local bounds. The frame number given to get() marks an entry as used,
 * and collect() frees those whose mark is too old. The GL context must be current for this work,
 * also when the destructor frees entries.
 */
#include "app/frontend/gl_mesh_cache.h"

#include <algorithm>

namespace app::frontend {

namespace {
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}

// The returned reference survives later insertions, since unordered_map does not move its
// elements; collect() or clear() can end it. Editing a mesh in place without a new version or size
// goes unnoticed.
const GpuMesh& MeshCache::get(const host::render::MeshData& mesh, std::uint64_t frame) {
    GpuMesh& gpu = meshes_[&mesh];
    // A freed mesh's address can be reused by a new one, so the size is checked too.
    if (!gpu.vao || gpu.version != mesh.version || gpu.vertexCount != mesh.vertices.size() ||
        gpu.sourceIndexCount != mesh.triangles.size())
        upload(mesh, gpu);
    gpu.lastUsed = frame;
    return gpu;
}

void MeshCache::upload(const host::render::MeshData& mesh, GpuMesh& gpu) {
    // Done once per entry: the vertex array remembers the attribute layout and the element buffer,
    // so later uploads only replace data.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[] = {3, 3, 2, 4};
        std::size_t offset = 0;
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += sizes[i];
        }
    }
    const std::size_t n = mesh.vertices.size();
    // An array whose length differs from the vertex count is ignored as a whole; the loop then
    // uses an up normal, zero uv or white.
    const bool normals = mesh.normals.size() == n;
    const bool uvs = mesh.uvs.size() == n;
    const bool colors = mesh.colors.size() == n;
    scratch_.resize(n * kFloatsPerVertex);
    host::Vec3 lo = n ? mesh.vertices[0] : host::Vec3{}, hi = lo;
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloatsPerVertex];
        const host::Vec3& p = mesh.vertices[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        host::Vec3 nn = normals ? mesh.normals[i] : host::Vec3{0, 1, 0};
        host::Vec2 uv = uvs ? mesh.uvs[i] : host::Vec2{};
        host::Color c = colors ? mesh.colors[i] : host::Color::white();
        const float values[kFloatsPerVertex] = {p.x,  p.y,  p.z, nn.x, nn.y, nn.z,
                                                uv.x, uv.y, c.r, c.g,  c.b,  c.a};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    // Indices past the vertex array would read out of bounds on the GPU: drop the triangle.
    std::vector<std::uint32_t> safe;
    const std::vector<std::uint32_t>* indices = &mesh.triangles;
    if (std::any_of(mesh.triangles.begin(), mesh.triangles.end(),
                    [n](std::uint32_t i) { return i >= n; }) ||
        mesh.triangles.size() % 3 != 0) {
        // Stopping at t + 2 also drops a trailing partial triangle: of 7 indices, the last is left
        // out.
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
            if (mesh.triangles[t] < n && mesh.triangles[t + 1] < n && mesh.triangles[t + 2] < n)
                safe.insert(safe.end(), &mesh.triangles[t], &mesh.triangles[t] + 3);
        indices = &safe;
    }
    // Must come before the index upload: the element buffer binding belongs to the vertex array,
    // and gpu.ebo is not bound separately here.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices->size() * sizeof(std::uint32_t)),
                 indices->data(), GL_STATIC_DRAW);
    gpu.indexCount = GLsizei(indices->size());
    gpu.hasNormals = normals;
    gpu.minY = lo.y;
    gpu.centre = (lo + hi) * 0.5f;
    gpu.halfSize = (hi - lo) * 0.5f;
    gpu.version = mesh.version;
    gpu.vertexCount = n;
    // Stores the mesh's own count, not the filtered one; otherwise a mesh with dropped triangles
    // would look changed to get() and upload again on each call.
    gpu.sourceIndexCount = mesh.triangles.size();
    ++uploads_;
}

void MeshCache::collect(std::uint64_t frame, std::uint64_t keepFrames) {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // Unsigned arithmetic, so frame must not be behind lastUsed. With keepFrames 120, an entry
        // last used in frame 10 stays through 130 and goes at 131.
        if (frame - it->second.lastUsed > keepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::clear() {
    for (auto& [key, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    meshes_.clear();
}

}  // namespace app::frontend
