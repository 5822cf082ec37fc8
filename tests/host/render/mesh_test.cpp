/*
 * Checks how a mesh takes vertices and triangles, derives its normals and refuses bad indices,
 * then checks the meshes that the primitive builders return. Wherever a mesh is filled the order
 * is vertices, triangles, normals, because indices are judged against the vertices already set and
 * normals need both. Two helpers work on the raw arrays: one compares each face's direction with
 * the stored normals, the other sums normals on its own as a reference. The primitive tests only
 * read finished meshes, looking at winding, index range and extents.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/render/mesh.h"
#include "host/render/primitives.h"

using host::Vec3;
using host::render::Mesh;

namespace {

// Every triangle's winding agrees with the stored normals (clockwise seen from the front).
void expectFacesAgreeWithNormals(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& n = m.normals();
    const auto& t = m.triangles();
    // Normals are indexed by vertex number below, so a length mismatch has to end the helper here.
    // The assertion leaves only this function, not the calling test.
    ASSERT_EQ(n.size(), v.size());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The order of the two edges sets the sign: for (0,0,0), (0,0,1), (1,0,0) the product of
        // (0,0,1) and (1,0,0) is (0,1,0), so that order of corners faces up. Swapping two corners
        // would flip it.
        Vec3 face = Vec3::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (face.sqrMagnitude() < 1e-12f) continue;  // pole slivers
        // The sum is left undivided, since only the sign of the dot product is tested.
        Vec3 avg = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        EXPECT_GT(Vec3::dot(face, avg), 0) << m.name() << " triangle " << i / 3;
    }
}

TEST(Mesh, RebuildReplacesArraysRecomputesNormalsAndBumpsTheVersion) {
    Mesh m("Vision Mesh");
    // Both faces of this fan lie in the ground plane and wind the same way, so each sum points
    // straight up and the normals can be compared exactly.
    std::vector<Vec3> fan{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
    m.setVertices(fan);
    m.setTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    m.recalculateNormals();
    // Taken after a complete fill, so the later check needs only a larger number and doesn't
    // depend on how many steps one refill adds.
    const auto first = m.version();
    ASSERT_EQ(m.triangleCount(), 2u);
    for (Vec3 n : m.normals()) EXPECT_EQ(n, Vec3::up());

    // Refill as the vision cone does every frame: clear, vertices, triangles, normals.
    m.clear();
    std::vector<Vec3> single{{0, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
    m.setVertices(single);
    m.setTriangles(std::vector<std::uint32_t>{0, 1, 2});
    m.recalculateNormals();
    EXPECT_EQ(m.vertices(), single);
    EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    ASSERT_EQ(m.normals().size(), 3u);
    EXPECT_GT(m.version(), first);
}

TEST(Mesh, NewVerticesDropPerVertexArraysOfAnotherLength) {
    Mesh m;
    std::vector<Vec3> three{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    m.setVertices(three);
    m.setTriangles(std::vector<int>{0, 1, 2});
    m.recalculateNormals();
    // Three normals can't belong to one vertex, so the mesh has to drop them rather than keep an
    // array of the wrong length.
    std::vector<Vec3> one{{0, 0, 0}};
    m.setVertices(one);
    EXPECT_TRUE(m.normals().empty());
}

TEST(Mesh, BadTrianglesAreRejectedAndLeaveTheMeshAsItWas) {
    struct Case {
        const char* what;
        std::vector<int> triangles;
    };
    // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
    const std::vector<Case> cases{
        {"not a multiple of 3", {0, 1}},
        {"index past the vertices", {0, 1, 3}},
        {"negative index", {0, -1, 2}},
    };
    for (const auto& c : cases) {
        Mesh m("Cone");
        std::vector<Vec3> v{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
        m.setVertices(v);
        m.setTriangles(std::vector<int>{0, 1, 2});
        // Caught by hand instead of with EXPECT_THROW so that the message can be read: it must
        // name the mesh.
        try {
            m.setTriangles(c.triangles);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Cone"), std::string::npos) << e.what();
        }
        // Valid triangles were set before the bad ones, so this shows that a refused call changes
        // nothing, not even part of the list.
        EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2})) << c.what;
    }
}

TEST(Mesh, EmptyMeshRecalculatesToNothing) {
    Mesh m;
    m.recalculateNormals();
    EXPECT_TRUE(m.normals().empty());
    EXPECT_EQ(m.triangleCount(), 0u);
}

// Smooth normals summed face by face into each corner, as the mesh documents them.
std::vector<Vec3> scatteredNormals(const std::vector<Vec3>& v,
                                   const std::vector<std::uint32_t>& t) {
    // Sums start from zero, which affects the sign of a zero result: 0.0 + -0.0 is 0.0, while
    // copying the first face directly would keep -0.0.
    std::vector<Vec3> n(v.size(), Vec3::zero());
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec3 face = Vec3::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // Faces are added unnormalised, so larger ones weigh more. They go in triangle order,
        // because float addition in another order can round differently.
        for (int k = 0; k < 3; ++k) n[t[i + k]] += face;
    }
    // A vertex whose sum is close to zero, such as one that no face uses, gets up instead of a
    // division by almost nothing.
    for (Vec3& x : n) x = x.sqrMagnitude() > 1e-20f ? x.normalized() : Vec3::up();
    return n;
}

struct NormalsCase {
    const char* name;
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;
};

// Fans around vertex 0 (the cone meshes) take a shorter way to their normals; every bit of
// the result must be what summing face by face gives, fan or not.
TEST(Mesh, FanNormalsAreBitForBitTheFaceByFaceSums) {
    // In the case with a face of no area, vertices 1 and 2 coincide, so the first cross product is
    // zero. Vertex 1 belongs to no other face and must end as up. The last case breaks the fan
    // because its second triangle starts at 2, not 0.
    const std::vector<NormalsCase> cases{
        {"flat fan with signed zeros",
         {{0, 0, 0}, {-0.0f, 0, 1}, {0.5f, -0.0f, 0.9f}, {1, 0, 0.2f}, {0.7f, 0, -0.7f}},
         {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        {"flat fan above the ground, one face too small to normalise, one the other way",
         {{1, 2, 1}, {1, 2, 1.00001f}, {1.00001f, 2, 1}, {3, 2, -1}, {4, 2, 3}, {-1, 2, 4}},
         {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}},
        {"tilted fan",
         {{0.1f, 0.3f, -0.2f}, {1.3f, 0.7f, 2.1f}, {2.9f, -0.4f, 1.7f}, {3.3f, 1.1f, -0.6f}},
         {0, 1, 2, 0, 2, 3}},
        {"one face", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}},
        {"fan with a face of no area",
         {{0, 0, 0}, {0, 0, 2}, {0, 0, 2}, {2, 0, 0}},
         {0, 1, 2, 0, 2, 3}},
        {"fan with a vertex no face uses", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {5, 5, 5}}, {0, 1, 2}},
        {"not a fan", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}}, {0, 1, 2, 2, 1, 3}},
    };
    for (const NormalsCase& c : cases)
        for (const bool wasFan : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (wasFan ? ", on a mesh that was a fan" : ""));
            Mesh m;
            m.setVertices(c.vertices);
            if (wasFan) {  // what the mesh knows of its last triangles must not outlive them
                std::vector<std::uint32_t> fan;
                // Covers all the vertices with triangles around vertex 0: four vertices give 0,1,2
                // and 0,2,3.
                for (std::uint32_t j = 0; j + 2 < c.vertices.size(); ++j)
                    fan.insert(fan.end(), {0, j + 1, j + 2});
                m.setTriangles(std::span<const std::uint32_t>(fan));
                m.recalculateNormals();
            }
            m.setTriangles(std::span<const std::uint32_t>(c.triangles));
            m.recalculateNormals();
            const std::vector<Vec3> want = scatteredNormals(c.vertices, c.triangles);
            ASSERT_EQ(m.normals().size(), want.size());
            for (std::size_t i = 0; i < want.size(); ++i) {
                // Compared as bits because == takes 0.0 and -0.0 for equal and would hide a
                // difference in sign.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(m.normals()[i].x),
                          std::bit_cast<std::uint32_t>(want[i].x))
                    << i;
                EXPECT_EQ(std::bit_cast<std::uint32_t>(m.normals()[i].y),
                          std::bit_cast<std::uint32_t>(want[i].y))
                    << i;
                EXPECT_EQ(std::bit_cast<std::uint32_t>(m.normals()[i].z),
                          std::bit_cast<std::uint32_t>(want[i].z))
                    << i;
            }
        }
}

TEST(Primitives, AreClosedOrFlatWithOutwardFacesAndIndicesInRange) {
    using host::render::PrimitiveType;
    for (auto type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                      PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad,
                      PrimitiveType::Disc}) {
        auto m = host::render::makePrimitive(type);
        ASSERT_TRUE(m);
        SCOPED_TRACE(m->name());
        EXPECT_GT(m->triangleCount(), 0u);
        for (auto i : m->triangles()) EXPECT_LT(i, m->vertexCount());
        expectFacesAgreeWithNormals(*m);
    }
    // None yields a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(host::render::makePrimitive(PrimitiveType::None), nullptr);
}

TEST(Primitives, HaveTheirDocumentedExtents) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vec3 min, max;
    };
    // Box, plane and quad take full side lengths, while sphere and disc take a radius. The
    // capsule's height includes its caps: radius 0.5 and height 3 reach from -1.5 to 1.5.
    const std::vector<Case> cases{
        {host::render::makeBox({2, 4, 6}), {-1, -2, -3}, {1, 2, 3}},
        {host::render::makeSphere(1), {-1, -1, -1}, {1, 1, 1}},
        {host::render::makeCapsule(0.5f, 3), {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {host::render::makeCylinder(1, 2), {-1, -1, -1}, {1, 1, 1}},
        {host::render::makePlane(10), {-5, 0, -5}, {5, 0, 5}},
        {host::render::makeQuad(2), {-1, -1, 0}, {1, 1, 0}},
        {host::render::makeDisc(2), {-2, 0, -2}, {2, 0, 2}},
    };
    for (const auto& c : cases) {
        // Starts inside out, so the first vertex replaces both bounds, and a mesh without vertices
        // would fail the checks below.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi = lo * -1.0f;
        for (Vec3 p : c.mesh->vertices()) lo = Vec3::min(lo, p), hi = Vec3::max(hi, p);
        EXPECT_LT((lo - c.min).magnitude(), 1e-4f) << c.mesh->name();
        EXPECT_LT((hi - c.max).magnitude(), 1e-4f) << c.mesh->name();
    }
}

TEST(Primitives, QuadFacesACameraLookingAlongZ) {
    auto q = host::render::makeQuad();
    // The normal points against the viewing direction, back towards the camera.
    for (Vec3 n : q->normals()) EXPECT_EQ(n, Vec3::back());
}

}  // namespace
