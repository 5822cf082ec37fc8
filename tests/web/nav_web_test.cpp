// The browser build's navigation backend against the desktop's on the same inputs: the same
// meshes (counts and hash), nearest polygons, paths, surface moves and obstacle cuts; the
// straight paths (and the walks that steer by them) only as far as the newer library in the
// browser moves corners at tile seams, a few centimetres.
#include <gtest/gtest.h>

#include "expect_same_answers.h"
#include "host/nav/nav_fixture.h"

namespace {

using host::Vec3;
using nav_probe::Case;
using nav_probe::expectSameAnswers;

Case fromScene(spook_test::NavScene& s) {
    return {s.surface->collectInput(), s.surface->settings()};
}

TEST(NavWeb, ARoomWithFurnitureBakesAndAnswersAlike) {
    spook_test::NavScene s;
    s.box("table", {0, 0.5f, 0}, {4, 1, 4});
    s.box("sofa", {-5, 0.4f, 5}, {3, 0.8f, 1.2f}, {0, 30, 0});
    s.box("rug", {5, 0.02f, -5}, {3, 0.04f, 2});
    s.box("wall", {3, 1.5f, 3}, {0.2f, 3, 6}, {0, -15, 0});
    expectSameAnswers(fromScene(s), 7);
}

// Many tiles, a ramp, a raised floor with a walkway under it: seams, slopes and layers.
TEST(NavWeb, ALargeLevelOfManyTilesAndLayersBakesAndAnswersAlike) {
    spook_test::NavScene s;
    s.box("floor east", {30, -0.1f, 0}, {40, 0.2f, 20});
    s.box("ramp", {-2, 0.9f, -7}, {2, 0.2f, 8}, {14, 0, 0});
    s.box("deck", {-2, 2.05f, -13}, {6, 0.2f, 5});
    for (int i = 0; i < 12; ++i)
        s.box("crate", {-8.0f + i * 3.9f, 0.5f, (i % 3 - 1) * 5.5f}, {1.2f, 1, 1.2f},
              {0, static_cast<float>(i * 25), 0});
    const Case c = fromScene(s);
    expectSameAnswers(c, 3);
    expectSameAnswers(c, 99);
}

// A tile cache short of working memory fails the bake alike in both builds, naming the tile.
TEST(NavWeb, ATileCacheShortOfWorkingMemoryFailsAlike) {
    spook_test::NavScene s;
    s.box("table", {0, 0.5f, 0}, {4, 1, 4});
    Case c = fromScene(s);
    c.tileBuildBytes = 2048;
    const nav_probe::Outcome desktop = nav_probe::runCatching(c, 1);
    const nav_probe::Outcome browser = nav_probe::runInBrowserBuild(c, 1);
    EXPECT_EQ(desktop.error,
              "navigation bake: the tile cache's working memory of 2048 bytes ran short while "
              "building tile (0, 0)");
    EXPECT_EQ(browser.error, desktop.error);
}

}  // namespace
