/*
 * Builds each primitive by appending vertices and index triples to a local Builder, which is then
 * turned into a new shared Mesh. Round shapes describe their outline as a bottom-to-top list of
 * rings that revolve sweeps about y, while cap adds flat ends; boxes, planes and quads place their
 * corners directly. Callers need not track winding, because the Builder compares each triangle
 * with an outward direction and flips it when needed. The make functions raise counts that are too
 * low before dividing by them, since revolve and cap do not check.
 */
#include "host/render/primitives.h"

#include <algorithm>
#include <cmath>

namespace host::render {

namespace {

// Collects vertices and triangles; each triangle is wound so it faces its outward direction.
struct Builder {
    // v, n and uv run in parallel, one entry per vertex, and t holds three indices into them per
    // triangle. Adding through add keeps the lengths equal.
    std::vector<Vec3> v;
    std::vector<Vec3> n;
    std::vector<Vec2> uv;
    std::vector<std::uint32_t> t;

    std::uint32_t add(Vec3 p, Vec3 normal, Vec2 texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<std::uint32_t>(v.size() - 1);
    }
    // Swapping b and c reverses the winding when the edge cross product points against outward, so
    // corners may arrive in either order. Only the sign matters: outward need not have unit
    // length, and a zero-area triangle keeps its order.
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
        if (Vec3::dot(Vec3::cross(v[b] - v[a], v[c] - v[a]), outward) < 0) std::swap(b, c);
        t.insert(t.end(), {a, b, c});
    }
    // Triangles are oriented by the averaged vertex normals.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Vec3 out = n[a] + n[b] + n[c] + n[d];
        // The split runs along a-c, so the corners must follow the perimeter. Each half is
        // oriented separately, so one collapsed at a pole does not affect the other.
        tri(a, b, c, out);
        tri(a, c, d, out);
    }
    std::shared_ptr<Mesh> finish(std::string name) {
        auto m = std::make_shared<Mesh>(std::move(name));
        // Degenerate quads at the poles leave zero-area triangles; harmless for drawing.
        m->setVertices(v);
        m->setTriangles(std::span<const std::uint32_t>(t));
        m->setNormals(n);
        m->setUvs(uv);
        return m;
    }
};

// A surface of revolution about y: profile(i) gives (radius, y, normal angle) for ring i.
struct Ring {
    float radius;
    float y;
    Vec2 normal;  // (outward radial, up) components
};

// Needs at least two rings, because v divides by rings.size() - 1, and a positive segment count.
// Angle 0 points along +z and grows toward +x.
void revolve(Builder& b, const std::vector<Ring>& rings, int segments) {
    const auto base = static_cast<std::uint32_t>(b.v.size());
    // The first column is repeated at the end so that u can reach 1 at the seam; sharing it would
    // squeeze the whole texture backwards into the last segment. 24 segments give 25 columns.
    const int cols = segments + 1;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * float(s) / float(segments);
            const Vec3 dir{std::sin(a), 0, std::cos(a)};
            const Ring& ring = rings[r];
            Vec3 normal = dir * ring.normal.x + Vec3::up() * ring.normal.y;
            b.add(dir * ring.radius + Vec3{0, ring.y, 0}, normal.normalized(),
                  {float(s) / float(segments), float(r) / float(rings.size() - 1)});
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // Ring r starts r * cols vertices after base, and j is the same column one ring up.
            // Starting from base lets the surface be appended to a builder that already holds
            // vertices.
            auto i = base + static_cast<std::uint32_t>(r * cols + s);
            auto j = i + static_cast<std::uint32_t>(cols);
            b.quad(i, i + 1, j + 1, j);
        }
}

// The centre and rim are new vertices even where a wall already has some at the same place,
// because the flat normal differs and sharing would smooth the edge.
void cap(Builder& b, float radius, float y, int segments, bool up) {
    const Vec3 normal = up ? Vec3::up() : Vec3::down();
    const auto centre = b.add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * float(s) / float(segments);
        b.add({std::sin(a) * radius, y, std::cos(a) * radius}, normal,
              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
    }
    // The rim begins at centre + 1 and has segments + 1 vertices, so with 12 segments the last
    // triangle uses centre + 12 and centre + 13.
    for (int s = 0; s < segments; ++s)
        b.tri(centre, centre + 1 + std::uint32_t(s), centre + 2 + std::uint32_t(s), normal);
}

}  // namespace

// Each face owns four vertices, giving 24 in all, so normals and texture coordinates stay separate
// at the edges.
std::shared_ptr<Mesh> makeBox(Vec3 size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 normal = axes[axis] * sign;
            const Vec3 u = axes[(axis + 1) % 3];
            const Vec3 w = axes[(axis + 2) % 3];
            std::uint32_t corner[4];
            const float cu[4] = {-1, 1, 1, -1}, cw[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                // p has components of -1 or 1, which h scales to the half size: the first corner
                // of the +x face of a unit box is (1, -1, -1), stored as (0.5, -0.5, -0.5).
                Vec3 p = normal + u * cu[k] + w * cw[k];
                corner[k] =
                    b.add(Vec3::scale(p, h), normal, {cu[k] * 0.5f + 0.5f, cw[k] * 0.5f + 0.5f});
            }
            b.quad(corner[0], corner[1], corner[2], corner[3]);
        }
    return b.finish("Box");
}

std::shared_ptr<Mesh> makeSphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // Two bands are the least that include an equator; with one, both rings would be poles and the
    // sphere would have no volume.
    rings = std::max(rings, 2);
    std::vector<Ring> profile;
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * float(r) / float(rings);  // 0 at the bottom pole
        const float s = std::sin(polar), c = -std::cos(polar);
        profile.push_back({radius * s, radius * c, {s, c}});
    }
    Builder b;
    revolve(b, profile, segments);
    return b.finish("Sphere");
}

std::shared_ptr<Mesh> makeCapsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // With the default radius 0.5 and height 2, half is 0.5: the equators lie at y = -0.5 and 0.5,
    // the poles at -1 and 1. A height below 2 * radius clamps to 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<Ring> profile;
    for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole to equator
        const float a = 0.5f * kPi * float(r) / float(capRings);
        profile.push_back(
            {radius * std::sin(a), -half - radius * std::cos(a), {std::sin(a), -std::cos(a)}});
    }
    // The equator is entered again at the top cap's height, and the band between the two equator
    // rings forms the straight wall. Texture v advances evenly per ring, so that wall gets one
    // step however long it is.
    for (int r = 0; r <= capRings; ++r) {  // top cap, equator to pole
        const float a = 0.5f * kPi * float(r) / float(capRings);
        profile.push_back(
            {radius * std::cos(a), half + radius * std::sin(a), {std::cos(a), std::sin(a)}});
    }
    Builder b;
    revolve(b, profile, segments);
    return b.finish("Capsule");
}

std::shared_ptr<Mesh> makeCylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    // Both rings have purely radial normals, so the wall shades as round while the caps below stay
    // flat.
    revolve(b, {{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, segments);
    cap(b, radius, h, segments, true);
    cap(b, radius, -h, segments, false);
    return b.finish("Cylinder");
}

std::shared_ptr<Mesh> makePlane(float size, int cells) {
    cells = std::max(cells, 1);
    Builder b;
    const int cols = cells + 1;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float fx = float(x) / float(cells), fz = float(z) / float(cells);
            b.add({(fx - 0.5f) * size, 0, (fz - 0.5f) * size}, Vec3::up(), {fx, fz});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Vertices are stored row by row along x: with 10 cells a row has 11, so x = 3, z = 2
            // is index 25.
            auto i = static_cast<std::uint32_t>(z * cols + x);
            auto j = i + static_cast<std::uint32_t>(cols);
            b.quad(i, i + 1, j + 1, j);
        }
    return b.finish("Plane");
}

std::shared_ptr<Mesh> makeQuad(float size) {
    Builder b;
    const float h = size * 0.5f;
    const Vec3 normal = Vec3::back();
    auto a = b.add({-h, -h, 0}, normal, {0, 0});
    auto c = b.add({h, -h, 0}, normal, {1, 0});
    auto d = b.add({h, h, 0}, normal, {1, 1});
    auto e = b.add({-h, h, 0}, normal, {0, 1});
    b.quad(a, c, d, e);
    return b.finish("Quad");
}

std::shared_ptr<Mesh> makeDisc(float radius, int segments) {
    Builder b;
    cap(b, radius, 0, std::max(segments, 3), true);
    return b.finish("Disc");
}

// Builds a new mesh on each call. The return after the switch covers a value outside the
// enumerators.
std::shared_ptr<Mesh> makePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::None:
            return nullptr;
        case PrimitiveType::Box:
            return makeBox();
        case PrimitiveType::Sphere:
            return makeSphere();
        case PrimitiveType::Capsule:
            return makeCapsule();
        case PrimitiveType::Cylinder:
            return makeCylinder();
        case PrimitiveType::Plane:
            return makePlane();
        case PrimitiveType::Quad:
            return makeQuad();
        case PrimitiveType::Disc:
            return makeDisc();
    }
    return nullptr;
}

// Sizes repeat the defaults in the header and must change with them, or the coarse mesh would
// differ in size from the full one. Halving both counts cuts the sphere from 576 triangles to 144.
std::shared_ptr<Mesh> makeCoarsePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Sphere:
            return makeSphere(0.5f, 12, 6);
        case PrimitiveType::Capsule:
            return makeCapsule(0.5f, 2, 12, 3);
        case PrimitiveType::Cylinder:
            return makeCylinder(0.5f, 2, 12);
        default:
            return nullptr;
    }
}

}  // namespace host::render
