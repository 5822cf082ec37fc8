#include "app/frontend/opaque_batch.h"

#include <gtest/gtest.h>

#include <memory>

namespace app::frontend {
namespace {

using host::Vec3;
using host::render::MeshData;
using host::render::MeshItem;

// Two triangles in the plane z = 0: the first clockwise seen from -z (its front faces a
// camera looking along +z), the second the same turned round.
MeshData twoFacedMesh() {
    MeshData m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.triangles = {0, 1, 2, 0, 2, 1};
    return m;
}

MeshItem itemAt(const MeshData& mesh, Vec3 at, host::Color color) {
    MeshItem item;
    item.mesh = &mesh;
    item.world = host::Mat4::trs(at, host::Quat::identity(), Vec3::one());
    item.material.color = color;
    return item;
}

TEST(OpaqueBatch, KeepsOnlyTheFacesTurnedToTheCameraInPerspectiveAndOrthographic) {
    const MeshData mesh = twoFacedMesh();
    const MeshItem item = itemAt(mesh, {0, 0, 0}, host::Color::white());
    struct View {
        const char* name;
        Vec3 eye;
        bool orthographic;
        Vec3 forward;
        std::vector<std::uint32_t> kept;
    };
    const View views[] = {{"perspective in front", {0.2f, 0.2f, -5}, false, {0, 0, 1}, {0, 1, 2}},
                          {"perspective behind", {0.2f, 0.2f, 5}, false, {0, 0, -1}, {0, 2, 1}},
                          // Far off to the side, looking straight on: orthographic ignores the eye.
                          {"orthographic in front", {50, 0, 5}, true, {0, 0, 1}, {0, 1, 2}},
                          {"orthographic behind", {50, 0, -5}, true, {0, 0, -1}, {0, 2, 1}}};
    OpaqueBatch batch;
    for (const View& v : views) {
        batch.clear(v.eye, v.orthographic, v.forward);
        batch.add(item, mesh);
        batch.finish();
        EXPECT_EQ(batch.indices(), v.kept) << v.name;
    }
}

TEST(OpaqueBatch, GroupsByStateInOrderOfTheNearestAndBakesPlaceAndColour) {
    const MeshData mesh = twoFacedMesh();
    MeshData broken = twoFacedMesh();
    broken.triangles = {0, 1, 7};  // names a vertex that is not there
    auto texture = std::make_shared<host::render::Image>();
    MeshItem near = itemAt(mesh, {0, 0, 0}, {1, 0.5f, 0.25f, 1});
    MeshItem textured = itemAt(mesh, {0, 0, 1}, host::Color::white());
    textured.material.texture = texture;
    MeshItem far = itemAt(mesh, {3, 0, 2}, host::Color::white());
    MeshItem bad = itemAt(broken, {0, 0, 3}, host::Color::white());

    OpaqueBatch batch;
    batch.clear({0.2f, 0.2f, -5}, false, {0, 0, 1});
    for (const MeshItem* item : {&near, &textured, &far, &bad}) batch.add(*item, *item->mesh);
    batch.finish();

    ASSERT_EQ(batch.runs().size(), 2u);
    EXPECT_EQ(batch.runs()[0].texture, nullptr);
    EXPECT_EQ(batch.runs()[0].indexCount, 6u);  // near, then far; bad adds nothing
    EXPECT_EQ(batch.runs()[1].texture, texture);
    EXPECT_EQ(batch.runs()[1].firstIndex, 6u);
    EXPECT_EQ(batch.runs()[1].indexCount, 3u);
    ASSERT_EQ(batch.vertices().size(), 12u);
    // Run order: near's vertices first, then far's (moved to x = 3, z = 2), then bad's.
    const BatchVertex& farTip = batch.vertices()[5];
    EXPECT_FLOAT_EQ(farTip.x, 4);
    EXPECT_FLOAT_EQ(farTip.z, 2);
    EXPECT_FLOAT_EQ(farTip.nz, -1);
    const BatchVertex& nearFirst = batch.vertices()[0];
    EXPECT_FLOAT_EQ(nearFirst.g, 0.5f);
    EXPECT_FLOAT_EQ(nearFirst.b, 0.25f);
    EXPECT_EQ(batch.indices()[3], 3u);  // far's first triangle, after near's three vertices
}

}  // namespace
}  // namespace app::frontend
