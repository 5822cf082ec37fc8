#include "host/render/mesh.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace host::render {

namespace {
template <class T>
void checkPerVertex(const char* what, std::span<const T> values, std::size_t vertices,
                    const std::string& mesh) {
    if (values.size() != vertices)
        throw std::invalid_argument(
            fmt::format("mesh \"{}\": {} {} for {} vertices", mesh, values.size(), what, vertices));
}
}  // namespace

void Mesh::clear() {
    data_.vertices.clear();
    data_.normals.clear();
    data_.uvs.clear();
    data_.colors.clear();
    data_.triangles.clear();
    changed();
}

void Mesh::reserve(std::size_t vertices, std::size_t triangleIndices) {
    data_.vertices.reserve(vertices);
    data_.normals.reserve(vertices);
    data_.uvs.reserve(vertices);
    data_.triangles.reserve(triangleIndices);
}

void Mesh::setVertices(std::span<const Vec3> vertices) {
    data_.vertices.assign(vertices.begin(), vertices.end());
    const std::size_t n = vertices.size();
    if (data_.normals.size() != n) data_.normals.clear();
    if (data_.uvs.size() != n) data_.uvs.clear();
    if (data_.colors.size() != n) data_.colors.clear();
    changed();
}

void Mesh::setTriangles(std::span<const std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument(fmt::format(
            "mesh \"{}\": {} triangle indices is not a multiple of 3", name(), triangles.size()));
    // The largest index first (a loop without branches); the one at fault only on failure.
    std::uint32_t largest = 0;
    for (std::uint32_t index : triangles) largest = std::max(largest, index);
    if (!triangles.empty() && largest >= data_.vertices.size())
        for (std::size_t i = 0; i < triangles.size(); ++i)
            if (triangles[i] >= data_.vertices.size())
                throw std::invalid_argument(fmt::format(
                    "mesh \"{}\": triangle index {} at {} is out of range of {} vertices", name(),
                    triangles[i], i, data_.vertices.size()));
    data_.triangles.assign(triangles.begin(), triangles.end());
    changed();
}

void Mesh::setTriangles(std::span<const int> triangles) {
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0)
            throw std::invalid_argument(fmt::format("mesh \"{}\": negative triangle index {} at {}",
                                                    name(), triangles[i], i));
    std::vector<std::uint32_t> copy(triangles.begin(), triangles.end());
    setTriangles(std::span<const std::uint32_t>(copy));
}

void Mesh::setNormals(std::span<const Vec3> normals) {
    checkPerVertex("normals", normals, data_.vertices.size(), name());
    data_.normals.assign(normals.begin(), normals.end());
    changed();
}

void Mesh::setUvs(std::span<const Vec2> uvs) {
    checkPerVertex("uvs", uvs, data_.vertices.size(), name());
    data_.uvs.assign(uvs.begin(), uvs.end());
    changed();
}

void Mesh::setColors(std::span<const Color> colors) {
    checkPerVertex("colours", colors, data_.vertices.size(), name());
    data_.colors.assign(colors.begin(), colors.end());
    changed();
}

namespace {

// Triangles (0, j + 1, j + 2) for j = 0, 1, ...: a fan around vertex 0 over all vertices.
bool isFan(const std::vector<std::uint32_t>& t, std::size_t vertices) {
    const std::size_t faces = t.size() / 3;
    if (faces == 0 || t.size() % 3 != 0 || faces + 2 != vertices) return false;
    bool fan = true;
    for (std::size_t j = 0; j < faces; ++j)
        fan &= t[3 * j] == 0 && t[3 * j + 1] == j + 1 && t[3 * j + 2] == j + 2;
    return fan;
}

}  // namespace

void Mesh::recalculateNormals() {
    auto& v = data_.vertices;
    auto& n = data_.normals;
    const auto& t = data_.triangles;
    if (isFan(t, v.size())) {
        // The same sums as below, in the same order, without the scattered writes: the
        // centre takes every face in turn, vertex k the faces k - 2 and k - 1.
        n.resize(v.size());
        const Vec3 a = v[0];
        Vec3 centre = Vec3::zero();
        // The face before, as vertex k's first sum; kept as 0 + face, since the sums below
        // start from zero (which turns a -0 into +0).
        Vec3 previous = Vec3::zero();
        const std::size_t faces = t.size() / 3;
        for (std::size_t j = 0; j < faces; ++j) {
            const Vec3 face = Vec3::cross(v[j + 1] - a, v[j + 2] - a);
            centre += face;
            n[j + 1] = previous + face;
            previous = Vec3::zero() + face;
        }
        n[0] = centre;
        n[faces + 1] = previous;
    } else {
        n.assign(v.size(), Vec3::zero());
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const Vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            // Clockwise seen from the front in a left-handed frame: this cross points at the
            // viewer.
            const Vec3 face = Vec3::cross(b - a, c - a);
            n[t[i]] += face;
            n[t[i + 1]] += face;
            n[t[i + 2]] += face;
        }
    }
    for (Vec3& x : n) x = x.sqrMagnitude() > 1e-20f ? x.normalized() : Vec3::up();
    changed();
}

}  // namespace host::render
