/*
 * Loads scene JSON into the fixture's engine and checks the objects that come out: field values,
 * defaults, tree, references, creation callbacks and errors. Most tests pass the text straight to
 * loadSceneText together with a file name, which serves as the prefix of error messages; the last
 * one goes through a real file. The component classes they fill are the small ones from the test
 * class header, whose initial values are what a field left out of the JSON must keep.
 */
#include <gtest/gtest.h>

#include "host/data/data_fixture.h"

namespace datatest {
namespace {

using host::GameObject;

class SceneLoading : public DataFixture {
protected:
    // Inactive objects are searched too, so that "Off" can be looked up. The result is
    // dereferenced at once, so the name must exist in the loaded scene.
    GameObject& object(const char* name) { return *engine.scene().findIncludingInactive(name); }
};

TEST_F(SceneLoading, FillsEveryValueFieldTypeAndKeepsDefaultsOfTheRest) {
    // Written before the scene is loaded, because object A refers to it by path. It leaves out
    // label, which must then keep the value from the class.
    write("config/fast.json", R"({"class": "Tuning", "fields": {"speed": 9}})");
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "A", "components": [{"class": "AllFields", "fields": {
            "flag": true, "count": -3, "ratio": 2, "text": "hi", "v2": [1, 2], "v3": [1, 2, 3],
            "v4": [1, 2, 3, 4], "color": "#ff000080", "mode": "Hide", "numbers": [4, 5],
            "words": ["x", "y"], "tuning": {"asset": "config/fast.json"}}}]},
        {"name": "B", "components": [{"class": "AllFields", "fields": {"color": [0, 0.5, 1]}}]}
    ]})",
                         "scenes/test.json");
    auto* a = object("A").getComponent<AllFields>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->count, -3);
    // The JSON holds the whole number 2, which a float field must accept.
    EXPECT_FLOAT_EQ(a->ratio, 2);
    EXPECT_EQ(a->text, "hi");
    EXPECT_FLOAT_EQ(a->v2.y, 2);
    EXPECT_FLOAT_EQ(a->v3.z, 3);
    EXPECT_FLOAT_EQ(a->v4.w, 4);
    EXPECT_FLOAT_EQ(a->color.r, 1);
    EXPECT_FLOAT_EQ(a->color.g, 0);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(a->color.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a->mode, EMode::Hide);
    EXPECT_EQ(a->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(a->words, (std::vector<std::string>{"x", "y"}));
    ASSERT_TRUE(a->tuning);
    EXPECT_FLOAT_EQ(a->tuning->speed, 9);
    EXPECT_EQ(a->tuning->label, "default");

    auto* b = object("B").getComponent<AllFields>();
    EXPECT_FLOAT_EQ(b->color.b, 1);
    // B's color lists three numbers only, so alpha has to come out as 1, fully opaque.
    EXPECT_FLOAT_EQ(b->color.a, 1);
    // The values from here on are the member initializers of AllFields, as B names no field but
    // color.
    EXPECT_EQ(b->count, 7);
    EXPECT_EQ(b->text, "none");
    EXPECT_EQ(b->mode, EMode::Idle);
}

TEST_F(SceneLoading, InheritedFieldsAndConstructorDefaults) {
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "Mob", "components": [{"class": "Mob", "fields": {"_walkingSpeed": 1, "_runningSpeed": 8}}]}
    ]})",
                         "scenes/test.json");
    auto* mob = object("Mob").getComponent<Mob>();
    // This field is declared in MobBase but set under class Mob, so the lookup has to go on into
    // the registered base class.
    EXPECT_FLOAT_EQ(mob->_walkingSpeed, 1);
    EXPECT_FLOAT_EQ(mob->_runningSpeed, 8);
    EXPECT_FLOAT_EQ(mob->_roundnessMistake, 0.01f);
}

TEST_F(SceneLoading, BuildsTheTreeWithTransformsFlagsAndLayers) {
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "Level", "layer": 3, "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "children": [
            {"name": "Off", "active": false, "components": [{"class": "Mob"}]},
            {"name": "Quiet", "components": [{"class": "Mob", "enabled": false}]}
         ]}
    ]})",
                         "scenes/test.json");
    GameObject& level = object("Level");
    EXPECT_EQ(level.layer(), 3);
    EXPECT_FLOAT_EQ(level.transform().localPosition().z, 3);
    EXPECT_NEAR(level.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_FLOAT_EQ(level.transform().localScale().x, 2);
    ASSERT_EQ(level.transform().childCount(), 2);
    EXPECT_EQ(level.transform().child(0)->gameObject().path(), "/Level/Off");
    EXPECT_FALSE(object("Off").activeSelf());
    // An inactive object does not run awake while the scene loads, whereas a disabled component on
    // an active object does, as Quiet shows below.
    EXPECT_EQ(object("Off").getComponent<Mob>()->awakes, 0);
    EXPECT_FALSE(object("Quiet").getComponent<Mob>()->enabled());
    EXPECT_EQ(object("Quiet").getComponent<Mob>()->awakes, 1);
}

TEST_F(SceneLoading, ResolvesReferencesByIdAndPathIncludingLaterObjects) {
    // Holder stands before Group in the file, so its references point at objects that come later.
    // They can be filled in only once those objects exist.
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "Holder", "components": [{"class": "AllFields", "fields": {
            "object": {"ref": "target"}, "mob": {"path": "/Group/Target"},
            "point": {"ref": "target"}, "objects": [{"path": "/Group"}, null, {"ref": "target"}]}}]},
        {"name": "Group", "children": [{"name": "Target", "id": "target", "components": [{"class": "Mob"}]}]}
    ]})",
                         "scenes/test.json");
    auto* f = object("Holder").getComponent<AllFields>();
    GameObject& target = object("Target");
    // One id serves three field types: "target" gives the object itself, its Mob component or its
    // transform, depending on what the field holds.
    EXPECT_EQ(f->object.get(), &target);
    EXPECT_EQ(f->mob.get(), target.getComponent<Mob>());
    EXPECT_EQ(f->point.get(), &target.transform());
    ASSERT_EQ(f->objects.size(), 3u);
    EXPECT_EQ(f->objects[0].get(), &object("Group"));
    // A null entry keeps its place in the list as an empty reference, so the entries after it do
    // not move up.
    EXPECT_FALSE(f->objects[1]);
    EXPECT_EQ(f->objects[2].get(), &target);
}

TEST_F(SceneLoading, CreationCallbacksRunOnceAfterTheWholeSceneIsBuilt) {
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "Holder", "components": [{"class": "AllFields", "fields": {"mob": {"ref": "m"}}}]},
        {"name": "M", "id": "m", "components": [{"class": "Mob"}]}
    ]})",
                         "scenes/test.json");
    // Holder's reference to M must not lead to a second awake; the count is exactly one for each
    // component.
    EXPECT_EQ(object("M").getComponent<Mob>()->awakes, 1);
}

TEST_F(SceneLoading, AFileWithErrorsBuildsNothingAndRunsNothing) {
    std::string error = errorOf([&] {
        store->loadSceneText(engine.scene(), R"({"objects": [
            {"name": "Good", "components": [{"class": "Mob"}]},
            {"name": "Bad", "components": [{"class": "Mob", "fields": {"_runningSpeed": "fast"}}]},
            {"name": "Worse", "components": [{"class": "Nope"}]}
        ]})",
                             "levels/level_02.json");
    });
    // Loading goes on after the first bad entry and collects all errors, one per line in file
    // order, so a level can be corrected in one go.
    EXPECT_EQ(
        error,
        "assets/levels/level_02.json: /Bad Mob._runningSpeed: expected a number, got \"fast\"\n"
        "assets/levels/level_02.json: /Worse Nope: unknown component class");
    // Even the valid object "Good" is not created. A load that fails leaves the scene as empty as
    // it was.
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST_F(SceneLoading, LoadsFromAFile) {
    write("scenes/game.json", R"({"objects": [{"name": "Root", "children": [{"name": "Leaf"}]}]})");
    store->loadScene(engine.scene(), "scenes/game.json");
    EXPECT_EQ(object("Leaf").path(), "/Root/Leaf");
}

}  // namespace
}  // namespace datatest
