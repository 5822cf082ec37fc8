// Mesh: geometry built at run time (the vision cones, the primitives), held by mesh holders
// and drawn by mesh renderers. Every change bumps the version so the front end re-uploads
// only what changed. Index errors throw; a half-built mesh is never drawn out of range.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/data/registry.h"
#include "host/render/draw_list.h"

namespace host::render {

class Mesh : public host::data::Asset {
public:
    Mesh() = default;
    explicit Mesh(std::string name) { assetName = std::move(name); }

    const std::string& name() const { return assetName; }
    const MeshData& data() const { return data_; }
    std::uint64_t version() const { return data_.version; }

    const std::vector<Vec3>& vertices() const { return data_.vertices; }
    const std::vector<Vec3>& normals() const { return data_.normals; }
    const std::vector<std::uint32_t>& triangles() const { return data_.triangles; }
    std::size_t vertexCount() const { return data_.vertices.size(); }
    std::size_t triangleCount() const { return data_.triangles.size() / 3; }

    // Empties every array (keeps their storage, so a mesh refilled each frame stops allocating).
    void clear();
    // Room for this many vertices (with their normals) and triangle indices, so a mesh
    // refilled each frame to a changing size allocates only here.
    void reserve(std::size_t vertices, std::size_t triangleIndices);
    // Replaces the vertices. Normals, uvs and colours of another length are dropped.
    void setVertices(std::span<const Vec3> vertices);
    // Three vertex indices per triangle, clockwise seen from the front. Throws
    // std::invalid_argument when the count is not a multiple of three or an index is out of
    // range of the current vertices; the mesh is unchanged then.
    void setTriangles(std::span<const std::uint32_t> triangles);
    void setTriangles(std::span<const int> triangles);
    // One per vertex; throws std::invalid_argument on another length.
    void setNormals(std::span<const Vec3> normals);
    void setUvs(std::span<const Vec2> uvs);
    void setColors(std::span<const Color> colors);
    // Smooth normals: the area-weighted sum of the faces around each vertex.
    void recalculateNormals();
    // Counts as changed without touching the arrays: a refill that came out the same.
    void touch() { changed(); }

    static void reflect(host::data::ClassBuilder<Mesh>&) {}

private:
    void changed() { ++data_.version; }

    MeshData data_;
    // The triangles are (0, j + 1, j + 2) for j = 0, 1, ...: a fan around vertex 0 (a vision
    // cone's), noted when they are set so the normals need not look again.
    bool fan_ = false;
};

}  // namespace host::render
