#include "host/render/mesh.h"

#include <algorithm>
#include <cmath>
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
    fan_ = false;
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
    const std::size_t faces = triangles.size() / 3;
    int fan = faces > 0;  // ints: the loop has no branch
    for (std::size_t j = 0; j < faces; ++j)
        fan &= int(triangles[3 * j] == 0) & int(triangles[3 * j + 1] == j + 1) &
               int(triangles[3 * j + 2] == j + 2);
    fan_ = fan != 0;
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

// Every vertex at the first one's height, the others' offsets from it finite (so no cross
// product below meets a zero times an infinity).
bool isFlat(const std::vector<Vec3>& v) {
    int flat = 1;
    const Vec3 a = v[0];
    for (const Vec3& p : v) {
        const float dx = p.x - a.x, dz = p.z - a.z;
        // d - d is 0 for a finite d alone (an infinity or NaN gives NaN).
        flat &= int(p.y == a.y) & int(dx - dx == 0) & int(dz - dz == 0);
    }
    return flat != 0;
}

// A fan in a level plane (every y the same, a vision cone's): each face's cross product has
// only its y (x and z are products with a zero), so the sums and the normalising below are
// the general ones' on that component alone, and give the same values; only a zero's sign
// may differ (here always +0).
void flatFanNormals(const std::vector<Vec3>& v, std::vector<Vec3>& n) {
    n.resize(v.size());
    const Vec3 a = v[0];
    auto normal = [](float s) {
        // x.sqrMagnitude() > 1e-20f ? x.normalized() : Vec3::up() for x = (0, s, 0). While s * s
        // neither underflows (it is over 1e-20) nor overflows, its rounded square root is |s|
        // exactly, so the length is |s| and s over it is exactly 1 or -1.
        const float squared = s * s;
        if (!(squared > 1e-20f)) return Vec3::up();
        if (std::isfinite(squared))
            return std::fabs(s) > 1e-5f ? Vec3{0, s > 0 ? 1.0f : -1.0f, 0} : Vec3{};
        const float m = std::sqrt(squared);
        return m > 1e-5f ? Vec3{0, s / m, 0} : Vec3{};
    };
    float centre = 0;
    float previous = 0;
    const std::size_t faces = v.size() - 2;
    // Each face's second edge is the next one's first.
    float bx = v[1].x - a.x, bz = v[1].z - a.z;
    for (std::size_t j = 0; j < faces; ++j) {
        const float cx = v[j + 2].x - a.x, cz = v[j + 2].z - a.z;
        const float face = bz * cx - bx * cz;  // Vec3::cross(b, c).y
        bx = cx, bz = cz;
        centre += face;
        n[j + 1] = normal(previous + face);
        previous = 0 + face;
    }
    n[0] = normal(centre);
    n[faces + 1] = normal(previous);
}

}  // namespace

void Mesh::recalculateNormals() {
    auto& v = data_.vertices;
    auto& n = data_.normals;
    const auto& t = data_.triangles;
    const bool fan = fan_ && t.size() / 3 + 2 == v.size();
    if (fan && isFlat(v)) {
        flatFanNormals(v, n);
        changed();
        return;
    }
    if (fan) {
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
