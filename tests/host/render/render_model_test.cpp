/*
 * Steps an engine frame by frame and checks what the render model puts into its draw list. Most
 * tests build objects in the scene, call step and then read the list, because a change to a
 * component shows up there only at the next fill. Items point at mesh data owned elsewhere, so
 * several tests watch meshes and images through weak pointers to see how long they are held.
 * Others ask components directly for a mesh, a material or a camera projection, without stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/core/engine.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/register.h"
#include "host/render/render_model.h"

using namespace host;
using namespace host::render;

namespace {

constexpr float kFrame = 1.0f / 60;

struct RenderFixture : ::testing::Test {
    Engine engine;
    // Declared after the engine because members are initialised in order and install needs a
    // constructed engine.
    RenderModel& model = RenderModel::install(engine);

    // Puts the filter and the renderer on one object, which is where the tests look up the mesh.
    // Without a material argument the renderer's material is null.
    MeshRenderer* addBox(const char* name, std::shared_ptr<Material> mat = nullptr) {
        auto* o = engine.scene().createObject(name);
        o->addComponent<MeshFilter>()->setMesh(makeBox());
        auto* r = o->addComponent<MeshRenderer>();
        r->setMaterial(std::move(mat));
        return r;
    }
};

TEST_F(RenderFixture, DrawListHoldsEnabledRenderersOnActiveObjectsOnly) {
    auto* shown = addBox("Shown");
    auto* disabled = addBox("Disabled");
    auto* hidden = addBox("Hidden");
    shown->transform().setPosition({1, 2, 3});
    disabled->setEnabled(false);
    hidden->gameObject().setActive(false);
    engine.step(kFrame);

    ASSERT_EQ(model.drawList().meshes.size(), 1u);
    const MeshItem& item = model.drawList().meshes[0];
    EXPECT_EQ(item.world.multiplyPoint({0, 0, 0}), (Vec3{1, 2, 3}));
    // Compares addresses: the item must point at the filter's own mesh data, not at a copy.
    EXPECT_EQ(item.mesh, &shown->getComponent<MeshFilter>()->mesh()->data());

    // Reverses both switches, so the single item must now come from the object that was hidden,
    // while the one shown before drops out.
    hidden->gameObject().setActive(true);
    shown->setEnabled(false);
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 1u);
    EXPECT_EQ(model.drawList().meshes[0].mesh, &hidden->getComponent<MeshFilter>()->mesh()->data());
}

TEST_F(RenderFixture, RendererWithoutMeshOrMaterialIsSkippedOrDrawnWhite) {
    engine.scene().createObject("NoFilter")->addComponent<MeshRenderer>();
    auto* plain = addBox("Plain");
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 1u);
    EXPECT_EQ(model.drawList().meshes[0].material.color, Color::white());
    // White is used for drawing only; the fill must not store a default material on the renderer.
    EXPECT_EQ(plain->sharedMaterial(), nullptr);
}

TEST_F(RenderFixture, ColourChangeOnOneRendererDoesNotLeakToOthersSharingTheMaterial) {
    auto shared = std::make_shared<Material>(Color{0, 0, 1, 1});
    auto* a = addBox("A", shared);
    auto* b = addBox("B", shared);
    // Asking for material() gives this renderer a copy of its own to change, while
    // sharedMaterial() on the other still returns the object both were given.
    a->material()->color = Color::red();
    engine.step(kFrame);

    EXPECT_EQ(shared->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(b->sharedMaterial(), shared);
    ASSERT_EQ(model.drawList().meshes.size(), 2u);
    EXPECT_EQ(model.drawList().meshes[0].material.color, Color::red());
    EXPECT_EQ(model.drawList().meshes[1].material.color, (Color{0, 0, 1, 1}));
}

TEST_F(RenderFixture, SwappingMaterialsAndBackKeepsTheRenderersOwnCopy) {
    auto standard = std::make_shared<Material>(Color::green());
    auto highlight = std::make_shared<Material>(Color::red());
    auto* r = addBox("Place", standard);
    auto own = r->material();  // captured as the place's standard material
    r->setMaterial(highlight);
    EXPECT_EQ(r->sharedMaterial(), highlight);
    r->setMaterial(own);
    // The renderer must recognise its own copy when it is set again. Copying once more would break
    // the identity that code holding the earlier pointer relies on.
    EXPECT_EQ(r->material(), own);  // no fresh copy once it is back
    r->setMaterial(highlight);
    // The highlight was set from outside, so this call has to copy it first, and turning the copy
    // black leaves the original red.
    r->material()->color = Color::black();
    EXPECT_EQ(highlight->color, Color::red());
}

TEST_F(RenderFixture, TransparentAndUnlitReachTheDrawList) {
    // Only the alpha of 0.5 asks for transparency here; no flag is set for it, unlike unlit.
    auto glass = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
    glass->unlit = true;
    addBox("Glass", glass);
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 1u);
    EXPECT_TRUE(model.drawList().meshes[0].material.transparent);
    EXPECT_TRUE(model.drawList().meshes[0].material.unlit);
}

TEST_F(RenderFixture, PrimitiveNamedInLevelDataIsBuiltOnFirstDraw) {
    static data::Registry registry;  // lives as long as the enum descriptions it filled
    // The comma expression runs the registration once per process, even if the test is repeated,
    // and then yields true.
    static bool registered = (registerClasses(registry), true);
    (void)registered;
    auto* o = engine.scene().createObject("Ball");
    auto* f = o->addComponent<MeshFilter>();
    o->addComponent<MeshRenderer>();
    const data::ClassDesc* desc = registry.find<MeshFilter>();
    ASSERT_TRUE(desc);
    const data::FieldDesc* field = desc->findField("primitive");
    ASSERT_TRUE(field && field->type->enumDesc);
    int value = 0;
    ASSERT_TRUE(field->type->enumDesc->parse("Sphere", value));
    // Writes the enum through the field description, as a loader would, so setMesh is never called
    // and the filter has to build the mesh from the value alone.
    field->type->setEnum(field->address(desc->selfOfComponent(f)), value);

    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 1u);
    EXPECT_EQ(f->mesh()->name(), "Sphere");
    // With its coarse twin for small sizes on screen: the same ball in fewer triangles.
    const MeshItem& item = model.drawList().meshes[0];
    ASSERT_TRUE(item.coarse);
    // Demands less than a third of the full triangle count, not merely fewer.
    EXPECT_LT(item.coarse->triangles.size() * 3, item.mesh->triangles.size());
    // Distance of the farthest vertex from the origin, which for a ball is its radius. Both
    // versions must agree, or the ball would change size when one replaces the other.
    auto reach = [](const MeshData& m) {
        float most = 0;
        for (const Vec3& v : m.vertices) most = std::max(most, v.magnitude());
        return most;
    };
    EXPECT_NEAR(reach(*item.coarse), reach(*item.mesh), 1e-5f);
    // A mesh given in its place has no twin.
    f->setMesh(makeBox());
    engine.step(kFrame);
    EXPECT_EQ(model.drawList().meshes[0].coarse, nullptr);
}

// Filters of one primitive share its mesh and twin, a copy made before any draw included,
// and the mesh goes once the last of them lets go.
TEST_F(RenderFixture, FiltersOfOnePrimitiveShareItsMeshWhileAnyHoldsIt) {
    static data::Registry registry;
    static bool registered = (registerClasses(registry), true);
    (void)registered;
    const data::ClassDesc* desc = registry.find<MeshFilter>();
    const data::FieldDesc* field = desc->findField("primitive");
    // The assertion inside returns from the lambda only, which is allowed because the lambda
    // returns nothing.
    auto capsule = [&](MeshFilter* f) {
        int value = 0;
        ASSERT_TRUE(field->type->enumDesc->parse("Capsule", value));
        field->type->setEnum(field->address(desc->selfOfComponent(f)), value);
    };
    auto* stored = engine.templates().createObject("Pill");
    capsule(stored->addComponent<MeshFilter>());
    // Copied before anything has asked the stored filter for its mesh, so sharing can't depend on
    // the copies receiving a pointer that was already built.
    auto* a = engine.scene().instantiate(*stored)->getComponent<MeshFilter>();
    auto* b = engine.scene().instantiate(*stored)->getComponent<MeshFilter>();
    auto* c = engine.scene().createObject("Other pill")->addComponent<MeshFilter>();
    capsule(c);
    // No frame has been stepped, so the request itself has to produce the mesh.
    ASSERT_TRUE(a->mesh());
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_EQ(a->mesh(), c->mesh());
    EXPECT_EQ(a->coarseMesh(), c->coarseMesh());
    EXPECT_EQ(a->mesh()->name(), "Capsule");

    // Held weakly so that the test doesn't keep the mesh alive. The next two lines give all four
    // filters something else, after which nothing may hold it, not even the store that lets
    // filters share.
    std::weak_ptr<Mesh> shared = a->mesh();
    for (MeshFilter* f : {a, b, c}) f->setMesh(makeBox());
    stored->getComponent<MeshFilter>()->setMesh(nullptr);
    EXPECT_TRUE(shared.expired());
}

TEST_F(RenderFixture, MainCameraFeedsTheDrawListAndIsTheFirstMarkedMain) {
    auto* ui = engine.scene().createObject("UiCam")->addComponent<Camera>();
    // Created first but not marked, so picking simply the first camera would return the wrong one.
    ui->isMain = false;
    auto* cam = engine.scene().createObject("Main")->addComponent<Camera>();
    cam->fieldOfView = 40;
    cam->transform().setPosition({0, 5, -5});
    cam->transform().setEulerAngles({45, 0, 0});
    engine.step(kFrame);

    EXPECT_EQ(Camera::main(engine.scene()), cam);
    const CameraData& d = model.drawList().camera;
    EXPECT_EQ(d.position, (Vec3{0, 5, -5}));
    EXPECT_FLOAT_EQ(d.fieldOfViewDeg, 40);
    // Tilting by 45 degrees about x turns forward from (0,0,1) to (0, -sin 45, cos 45), looking
    // down at the ground.
    EXPECT_LT((cam->forward() - Vec3{0, -0.70710677f, 0.70710677f}).magnitude(), 1e-4f);

    cam->gameObject().setActive(false);
    // The other camera is still active but not marked main, and it must not step in.
    EXPECT_EQ(Camera::main(engine.scene()), nullptr);
}

TEST_F(RenderFixture, WorldToScreenPutsTheViewCentreMidScreen) {
    auto* cam = engine.scene().createObject("Main")->addComponent<Camera>();
    // The camera stands at the origin looking along z, so the point lies on its axis. The expected
    // 540 and 960 are half of a 1080 by 1920 screen, and z is the distance in front of the camera.
    Vec3 centre = cam->worldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 540, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-5);
    // The top edge of a 60-degree view at 10 m is tan(30 deg) * 10 up.
    EXPECT_NEAR(cam->worldToScreenPoint({0, 5.7735f, 10}).y, 1920, 0.5);
}

TEST_F(RenderFixture, LightComesFromTheFirstLightOrDefaults) {
    engine.step(kFrame);
    // With no light in the scene the list carries the defaults of LightData.
    EXPECT_EQ(model.drawList().light.direction, LightData{}.direction);
    auto* l = engine.scene().createObject("Sun")->addComponent<Light>();
    // The direction is where the light's forward axis points: a turn of 90 degrees about x takes
    // it from z to straight down.
    l->transform().setEulerAngles({90, 0, 0});
    engine.step(kFrame);
    EXPECT_LT((model.drawList().light.direction - Vec3::down()).magnitude(), 1e-4f);
}

TEST_F(RenderFixture, BlobShadowFlagsReachTheDrawList) {
    auto* r = addBox("Mob");
    r->castsBlobShadow = true;
    r->shadowRadius = 0.8f;
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 1u);
    EXPECT_TRUE(model.drawList().meshes[0].castsBlobShadow);
    EXPECT_FLOAT_EQ(model.drawList().meshes[0].shadowRadius, 0.8f);
}

TEST_F(RenderFixture, MeshOfAnObjectDestroyedThisFrameStaysValidUntilTheNextFill) {
    auto* r = addBox("Doomed");
    std::weak_ptr<Mesh> mesh = r->getComponent<MeshFilter>()->mesh();
    engine.scene().destroy(r->gameObject());
    engine.step(kFrame);  // drawn, then destroyed at the end of the frame
    // The object is gone, but its item still points at the mesh data, so something must hold the
    // mesh until the next fill replaces that item.
    EXPECT_FALSE(mesh.expired());
    EXPECT_EQ(model.drawList().meshes.size(), 1u);
    engine.step(kFrame);
    EXPECT_TRUE(mesh.expired());
    EXPECT_TRUE(model.drawList().meshes.empty());
}

// The fill rewrites last frame's items in place: nothing of an earlier frame's item (its
// texture, flags, mesh) may stay behind on the renderer that takes its slot.
TEST_F(RenderFixture, ItemsRewrittenEachFrameKeepNothingOfTheFrameBefore) {
    auto image = std::make_shared<Image>();
    std::weak_ptr<const Image> imageSeen = image;
    auto textured = std::make_shared<Material>(Color{1, 0, 0, 0.5f});
    textured->texture = std::make_shared<Texture>();
    // Moved, so the test keeps no strong reference; otherwise the image could never expire in the
    // last check.
    textured->texture->image = std::move(image);
    auto* first = addBox("First", textured);
    first->castsBlobShadow = true;
    first->shadowRadius = 2;
    auto* second = addBox("Second");
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 2u);
    // The item refers to the image itself and not to the Texture around it.
    EXPECT_EQ(model.drawList().meshes[0].material.texture, imageSeen.lock());
    EXPECT_TRUE(model.drawList().meshes[0].material.transparent);

    // The second renderer moves into the first one's slot.
    first->setEnabled(false);
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 1u);
    const MeshItem& item = model.drawList().meshes[0];
    EXPECT_EQ(item.mesh, &second->getComponent<MeshFilter>()->mesh()->data());
    EXPECT_EQ(item.material.texture, nullptr);
    EXPECT_EQ(item.material.color, Color::white());
    EXPECT_FALSE(item.material.transparent);
    EXPECT_FALSE(item.castsBlobShadow);
    // The second renderer's own default, not the 2 left in this slot by the first.
    EXPECT_EQ(item.shadowRadius, 0.5f);

    // A texture taken off, a mesh swapped: the list lets go of both at the next fill. The
    // first renderer signs in again after the second.
    first->setEnabled(true);
    engine.step(kFrame);
    std::weak_ptr<Mesh> oldMesh = second->getComponent<MeshFilter>()->mesh();
    second->getComponent<MeshFilter>()->setMesh(makeSphere());
    // Changes the material in place without calling setMaterial, so the fill has to read the
    // material again every frame to notice.
    textured->texture.reset();
    engine.step(kFrame);
    ASSERT_EQ(model.drawList().meshes.size(), 2u);
    // The order is now reversed, as re-enabling put the first renderer behind the second.
    EXPECT_EQ(model.drawList().meshes[0].mesh, &second->getComponent<MeshFilter>()->mesh()->data());
    EXPECT_EQ(model.drawList().meshes[1].material.texture, nullptr);
    EXPECT_EQ(model.drawList().meshes[1].material.color, (Color{1, 0, 0, 0.5f}));
    // Neither the material nor the rewritten item may still hold the image.
    EXPECT_TRUE(imageSeen.expired());
    EXPECT_TRUE(oldMesh.expired());
}

TEST_F(RenderFixture, UiItemsFilledByOthersAreLeftAlone) {
    // Ordered one after the world fill, so the item is added to a list already filled for this
    // frame.
    engine.addHook(
        FramePhase::Render, [&] { model.drawList().ui.push_back(UiItem{}); },
        RenderModel::kWorldFillOrder + 1);
    engine.step(kFrame);
    // A second fill by hand doesn't run the hook again, so the count stays 1 only if fill neither
    // clears nor repeats the UI items.
    model.fill();
    EXPECT_EQ(model.drawList().ui.size(), 1u);
}

}  // namespace
