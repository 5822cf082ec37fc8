/*
 * Checks the box a room's colliders span and that the camera is confined to it. The fixture builds
 * a floor and a back wall under a shifted level object; the first test measures them directly, the
 * second runs the camera's set-up system, which takes the same bounds once the level has a
 * navigation surface.
 */
#include <gtest/gtest.h>

#include "host/nav/navigation_agent.h"
#include "host/physics/collider.h"
#include "host/render/virtual_camera.h"
#include "level/room_bounds.h"
#include "level/virtual_camera_loading_system.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "support/gameplay_scene.h"

namespace {

using namespace Orvane;
using host::Vec3;

class CameraRoom : public gameplay_test::GameplayScene {
public:
    host::GameObject* level = scene().createObject("Level");

    // With the level shifted by 2, the floor spans x -4..8, y -0.2..0 and z -5..5, and the wall y
    // 0..2.6 and z 4.8..5.2. Together they give the bounds both tests expect.
    CameraRoom() {
        level->transform().setPosition({2, 0, 0});  // the room's bounds are in world space
        box("Floor", {0, -0.1f, 0}, {12, 0.2f, 10});
        box("BackWall", {0, 1.3f, 5}, {12, 2.6f, 0.4f});
    }
    host::physics::BoxCollider* box(const char* name, Vec3 at, Vec3 size) {
        auto* o = scene().createObject(name, &level->transform());
        o->transform().setLocalPosition(at);
        auto* c = o->addComponent<host::physics::BoxCollider>();
        c->size = size;
        return c;
    }
};

TEST_F(CameraRoom, TheRoomIsItsSolidCollidersWithoutTriggersOrWalkers) {
    // Both boxes stick out of the room, so counting either would show: the trigger would push the
    // far side to z 9.5, the person the near side to -9.5 and the bottom to -2.5.
    box("HidePlaceTrigger", {0, 0, 9}, {1, 1, 1})->isTrigger = true;
    box("Person", {0, 0, -9}, {1, 5, 1})->gameObject().addComponent<host::nav::NavigationAgent>();
    const auto room = roomBounds(*level);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->min, (Vec3{-4, -0.2f, -5}));
    EXPECT_EQ(room->max, (Vec3{8, 2.6f, 5.2f}));
    EXPECT_FALSE(roomBounds(*scene().createObject("Empty")));
}

TEST_F(CameraRoom, TheCameraSetUpKeepsTheViewOverTheBakedLevel) {
    auto* monster = scene().createObject("Monster", &level->transform());
    monster->addComponent<HideableComponent>();
    game->Player = monster->addComponent<PlayerComponent>();
    auto* camera =
        scene().createObject("VirtualCamera")->addComponent<host::render::VirtualCamera>();
    auto* setUp = addSystem<VirtualCameraLoadingSystem>();

    setUp->OnInit();  // no baked level: the camera follows as it always did
    EXPECT_FALSE(camera->confinement());

    game->NavigationSurface = level->addComponent<host::nav::NavigationSurface>();
    setUp->OnInit();
    ASSERT_TRUE(camera->confinement());
    EXPECT_EQ(camera->confinement()->min, (Vec3{-4, -0.2f, -5}));
    EXPECT_EQ(camera->follow(), &monster->transform());
    EXPECT_EQ(camera->lookAt(), &monster->transform());
}

}  // namespace
