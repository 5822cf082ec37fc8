#include <gtest/gtest.h>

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
    ASSERT_EQ(n.size(), v.size());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        Vec3 face = Vec3::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (face.sqrMagnitude() < 1e-12f) continue;  // pole slivers
        Vec3 avg = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
        EXPECT_GT(Vec3::dot(face, avg), 0) << m.name() << " triangle " << i / 3;
    }
}

TEST(Mesh, RebuildReplacesArraysRecomputesNormalsAndBumpsTheVersion) {
    Mesh m("Vision Mesh");
    std::vector<Vec3> fan{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}};
    m.setVertices(fan);
    m.setTriangles(std::vector<int>{0, 1, 2, 0, 2, 3});
    m.recalculateNormals();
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
    std::vector<Vec3> one{{0, 0, 0}};
    m.setVertices(one);
    EXPECT_TRUE(m.normals().empty());
}

TEST(Mesh, BadTrianglesAreRejectedAndLeaveTheMeshAsItWas) {
    struct Case {
        const char* what;
        std::vector<int> triangles;
    };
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
        try {
            m.setTriangles(c.triangles);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("Cone"), std::string::npos) << e.what();
        }
        EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2})) << c.what;
    }
}

TEST(Mesh, EmptyMeshRecalculatesToNothing) {
    Mesh m;
    m.recalculateNormals();
    EXPECT_TRUE(m.normals().empty());
    EXPECT_EQ(m.triangleCount(), 0u);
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
    EXPECT_EQ(host::render::makePrimitive(PrimitiveType::None), nullptr);
}

TEST(Primitives, HaveTheirDocumentedExtents) {
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vec3 min, max;
    };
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
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi = lo * -1.0f;
        for (Vec3 p : c.mesh->vertices()) lo = Vec3::min(lo, p), hi = Vec3::max(hi, p);
        EXPECT_LT((lo - c.min).magnitude(), 1e-4f) << c.mesh->name();
        EXPECT_LT((hi - c.max).magnitude(), 1e-4f) << c.mesh->name();
    }
}

TEST(Primitives, QuadFacesACameraLookingAlongZ) {
    auto q = host::render::makeQuad();
    for (Vec3 n : q->normals()) EXPECT_EQ(n, Vec3::back());
}

}  // namespace
