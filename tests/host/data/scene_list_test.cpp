/*
 * Follows the scene index from its file to scenes running in the engine and to check reports.
 * writeGame lays out a small valid game, and tests then overwrite single files to break it, so it
 * has to run before those writes. sceneBuilders turns the index into what the engine loads by
 * number and lets load errors through as exceptions. checkAll and checkGameScene gather the errors
 * into a report instead.
 */
#include <gtest/gtest.h>

#include "host/data/data_fixture.h"
#include "host/data/scene_list.h"

namespace datatest {
namespace {

using host::data::checkAll;
using host::data::checkGameScene;
using host::data::readSceneIndex;
using host::data::sceneBuilders;

class SceneList : public DataFixture {
protected:
    // The totals in the reports come from these files: Spawner, Mob and Other are 3 objects,
    // t.json and pool.json are 2 assets, and mob.json counts as 1 prefab although game.json refers
    // to it twice.
    void writeGame() {
        write("scenes/index.json",
              R"({"scenes": ["scenes/game.json", "scenes/other.json"], "resources": ["Pooling"]})");
        write("scenes/game.json",
              R"({"objects": [{"name": "Spawner", "components": [{"class": "AllFields", "fields": {
            "object": {"prefab": "prefabs/mob.json"}, "tuning": {"asset": "config/t.json"}}}]}, {"name": "Mob", "prefab": "prefabs/mob.json"}]})");
        write("scenes/other.json", R"({"objects": [{"name": "Other"}]})");
        // The root is called MobTemplate and the copy in the game scene Mob, so finding "Mob"
        // shows that the copy's own name wins.
        write("prefabs/mob.json",
              R"({"root": {"name": "MobTemplate", "components": [{"class": "Mob"}]}})");
        write("config/t.json", R"({"class": "Tuning"})");
        // No scene refers to this asset; it is reached through the "Pooling" entry in the index's
        // resources.
        write("Pooling/pool.json", R"({"class": "Other"})");
    }
};

TEST_F(SceneList, BecomesTheEnginesSceneBuilders) {
    writeGame();
    engine.setSceneList(sceneBuilders(*store, readSceneIndex(*store)));
    ASSERT_EQ(engine.sceneCount(), 2u);
    engine.loadSceneNow(0);
    EXPECT_NE(engine.scene().find("Spawner"), nullptr);
    EXPECT_EQ(engine.scene().find("Mob")->getComponent<Mob>()->awakes, 1);
    // Loading the second scene must also remove the first one's objects, so Spawner is gone
    // afterwards.
    engine.loadSceneNow(1);
    EXPECT_EQ(engine.scene().find("Spawner"), nullptr);
    EXPECT_NE(engine.scene().find("Other"), nullptr);
}

TEST_F(SceneList, CheckCountsWhatIsReachableAndBuildsNoScene) {
    writeGame();
    auto report = checkAll(*store, readSceneIndex(*store));
    EXPECT_EQ(report.text(), "ok: 2 scenes, 3 objects, 1 prefab, 2 assets");
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST_F(SceneList, CheckReportsErrorsOfEveryFile) {
    writeGame();
    write("scenes/other.json",
          R"({"objects": [{"name": "Other", "components": [{"class": "Nope"}]}]})");
    write("Pooling/pool.json", R"({"class": "Other", "fields": {"count": "many"}})");
    // One bad file does not end the check: both errors land in the same report, the scene's before
    // the resource's.
    auto report = checkAll(*store, readSceneIndex(*store));
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.text(),
              "assets/scenes/other.json: /Other Nope: unknown component class\n"
              "assets/Pooling/pool.json: Other.count: expected a whole number, got \"many\"\n"
              "2 errors in the level data");
}

// What a run checks: the game scene it plays and the resources; the other scenes are checked
// when loaded.
TEST_F(SceneList, ARunChecksTheGameSceneAndTheResourcesOnly) {
    writeGame();
    write("scenes/other.json",
          R"({"objects": [{"name": "Other", "components": [{"class": "Nope"}]}]})");
    // The broken other.json is not looked at, so the totals drop to 1 scene and 2 objects.
    EXPECT_EQ(checkGameScene(*store, readSceneIndex(*store)).text(),
              "ok: 1 scene, 2 objects, 1 prefab, 2 assets");
    // The list is made without complaint although it includes the bad scene; the error is thrown
    // when scene 1 is loaded.
    engine.setSceneList(sceneBuilders(*store, readSceneIndex(*store)));
    EXPECT_EQ(errorOf([&] { engine.loadSceneNow(1); }),
              "assets/scenes/other.json: /Other Nope: unknown component class");
}

TEST_F(SceneList, ARunsCheckReportsTheGameScenesErrorsAndTheResources) {
    writeGame();
    // This version no longer refers to the prefab or t.json, so the pool asset is the only other
    // file that can add an error.
    write("scenes/game.json",
          R"({"objects": [{"name": "Spawner", "components": [{"class": "Nope"}]}]})");
    write("Pooling/pool.json", R"({"class": "Other", "fields": {"count": "many"}})");
    EXPECT_EQ(checkGameScene(*store, readSceneIndex(*store)).text(),
              "assets/scenes/game.json: /Spawner Nope: unknown component class\n"
              "assets/Pooling/pool.json: Other.count: expected a whole number, got \"many\"\n"
              "2 errors in the level data");
}

struct BadIndex {
    const char* text;
    const char* message;
};

TEST_F(SceneList, BadIndexFilesAreNamed) {
    // The game scene is the first entry of the list, which is why an empty list is refused.
    const BadIndex cases[] = {
        {R"({"scenes": []})",
         "assets/scenes/index.json: scenes: the list needs at least the game scene"},
        {R"({"scenes": [3]})", "assets/scenes/index.json: scenes[0]: expected a file name, got 3"},
        {R"({"scene": ["a.json"]})", "assets/scenes/index.json: unknown key \"scene\""},
    };
    // The same store reads the same path on each turn, so it has to see the text just written and
    // not an earlier one.
    for (const BadIndex& c : cases) {
        write("scenes/index.json", c.text);
        EXPECT_EQ(errorOf([&] { readSceneIndex(*store); }), c.message) << c.text;
    }
}

}  // namespace
}  // namespace datatest
