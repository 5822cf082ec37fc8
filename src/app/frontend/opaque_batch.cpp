/*
 * Sorts meshes into runs by drawing state, then flattens them into shared arrays. The order per
 * frame is clear(), add() for each mesh, then finish() once, since finish() appends to whatever
 * the arrays hold. The queue keeps plain pointers, so items and meshes must stay alive and in
 * place until finish() returns.
 */
#include "app/frontend/opaque_batch.h"

#include "app/frontend/camera_math.h"

namespace app::frontend {

using host::render::MeshData;
using host::render::MeshItem;

void OpaqueBatch::clear(host::Vec3 eye, bool orthographic, host::Vec3 forward) {
    eye_ = eye;
    orthographic_ = orthographic;
    forward_ = forward;
    queued_.clear();
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

void OpaqueBatch::add(const MeshItem& item, const MeshData& mesh) {
    // Normals count only when there is one per vertex; append() applies the same test, so the
    // run's flag and its vertex data agree.
    const bool hasNormals = !mesh.vertices.empty() && mesh.normals.size() == mesh.vertices.size();
    std::size_t run = 0;
    while (run < runs_.size() &&
           (runs_[run].texture != item.material.texture ||
            runs_[run].unlit != item.material.unlit || runs_[run].hasNormals != hasNormals))
        ++run;
    if (run == runs_.size()) {
        BatchRun state;
        state.texture = item.material.texture;
        state.unlit = item.material.unlit;
        state.hasNormals = hasNormals;
        runs_.push_back(std::move(state));
    }
    // The run is kept as an index because runs_ may reallocate as it grows.
    queued_.push_back({&item, &mesh, run});
}

void OpaqueBatch::finish() {
    // Few runs (one per texture and shading): a pass over the queue for each keeps every
    // run's meshes front to back.
    for (std::size_t run = 0; run < runs_.size(); ++run) {
        runs_[run].firstIndex = std::uint32_t(indices_.size());
        for (const Queued& q : queued_)
            if (q.run == run) append(*q.item, *q.mesh);
        // Can be 0 when every triangle of the run was left out.
        runs_[run].indexCount = std::uint32_t(indices_.size()) - runs_[run].firstIndex;
    }
}

void OpaqueBatch::append(const MeshItem& item, const MeshData& mesh) {
    const std::size_t n = mesh.vertices.size();
    const bool normals = mesh.normals.size() == n;
    const bool uvs = mesh.uvs.size() == n;
    const bool colors = mesh.colors.size() == n;
    const host::Color tint = item.material.color;
    float nm[9];  // column-major, as the shader's normal matrix
    normalMatrix(item.world, nm);
    // Mesh indices start at 0, so they are shifted by the vertices already stored: after a
    // 10-vertex mesh, index 2 becomes 12.
    const auto base = std::uint32_t(vertices_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const host::Vec3 p = item.world.multiplyPoint(mesh.vertices[i]);
        const host::Vec3 v = normals ? mesh.normals[i] : host::Vec3{0, 1, 0};
        const host::Vec2 uv = uvs ? mesh.uvs[i] : host::Vec2{};
        const host::Color c = colors ? mesh.colors[i] : host::Color::white();
        vertices_.push_back({p.x, p.y, p.z, nm[0] * v.x + nm[3] * v.y + nm[6] * v.z,
                             nm[1] * v.x + nm[4] * v.y + nm[7] * v.z,
                             nm[2] * v.x + nm[5] * v.y + nm[8] * v.z, uv.x, uv.y, c.r * tint.r,
                             c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    const auto& t = mesh.triangles;
    // Written as k + 2 < size so that leftover indices short of a triangle are ignored and an
    // empty list does not wrap below zero.
    for (std::size_t k = 0; k + 2 < t.size(); k += 3) {
        if (t[k] >= n || t[k + 1] >= n || t[k + 2] >= n) continue;
        const BatchVertex& a = vertices_[base + t[k]];
        const BatchVertex& b = vertices_[base + t[k + 1]];
        const BatchVertex& c = vertices_[base + t[k + 2]];
        const host::Vec3 pa{a.x, a.y, a.z};
        const host::Vec3 facing =
            host::Vec3::cross(host::Vec3{b.x, b.y, b.z} - pa, host::Vec3{c.x, c.y, c.z} - pa);
        // Clockwise seen from the front in the engine's left-handed space: the cross product
        // points toward the viewer.
        const host::Vec3 toViewer = orthographic_ ? forward_ * -1.0f : eye_ - pa;
        // With the eye at (0, 0, -5), the triangle (0,0,0), (0,1,0), (1,0,0) has facing (0, 0, -1)
        // and a dot product of 5, so it stays. Edge-on and zero-area triangles give 0 and are
        // dropped. Any corner would serve for the test, as facing is perpendicular to the whole
        // triangle.
        if (host::Vec3::dot(facing, toViewer) <= 0) continue;
        indices_.push_back(base + t[k]);
        indices_.push_back(base + t[k + 1]);
        indices_.push_back(base + t[k + 2]);
    }
}

}  // namespace app::frontend
