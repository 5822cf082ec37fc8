/*
 * Checks that a prefab file becomes one template object, kept apart from the running scene, and
 * that copies made from it stand on their own. One small mob prefab with references into itself
 * serves most tests, which load it, copy it or place it through scene text, and then compare
 * object addresses to tell template and copies apart.
 */
#include <gtest/gtest.h>

#include "host/data/data_fixture.h"

namespace datatest {
namespace {

using host::GameObject;

// A mob whose holder points at its own child and at the mob on its root.
constexpr const char* kMobPrefab =
    R"({"root": {"name": "MobTemplate", "components": [{"class": "Mob"}],
    "children": [
        {"name": "Eyes", "id": "eyes"},
        {"name": "Brain", "components": [{"class": "AllFields", "fields": {
            "object": {"ref": "eyes"}, "mob": {"path": "/MobTemplate"}, "count": 3}}]}
    ]}})";

class Prefabs : public DataFixture {};

TEST_F(Prefabs, LiveInTheTemplateStoreAndLoadOnce) {
    write("prefabs/mob.json", kMobPrefab);
    GameObject& first = store->prefab("prefabs/mob.json");
    // The ./ drops out of the path, so both spellings lead to one template.
    EXPECT_EQ(&store->prefab("prefabs/./mob.json"), &first);
    EXPECT_EQ(&first.scene(), &engine.templates());
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    // Loading a template does not wake its components; a copy placed in the scene is woken once,
    // as the next test checks.
    EXPECT_EQ(first.getComponent<Mob>()->awakes, 0);
}

TEST_F(Prefabs, TwoCopiesAreIndependentAndPointIntoThemselves) {
    write("prefabs/mob.json", kMobPrefab);
    GameObject& a = store->instantiate("prefabs/mob.json", engine.scene());
    GameObject& b = store->instantiate("prefabs/mob.json", engine.scene());
    auto* brainA = a.transform().find("Brain")->gameObject().getComponent<AllFields>();
    auto* brainB = b.transform().find("Brain")->gameObject().getComponent<AllFields>();
    // The prefab file names its own child by id, and in each copy the reference must lead to that
    // copy's child, not to the template's.
    EXPECT_EQ(brainA->object.get(), &a.transform().find("Eyes")->gameObject());
    EXPECT_EQ(brainB->object.get(), &b.transform().find("Eyes")->gameObject());
    EXPECT_EQ(brainA->mob.get(), a.getComponent<Mob>());
    EXPECT_EQ(brainB->mob.get(), b.getComponent<Mob>());
    // Changing one copy has to leave both the other copy and the template at 3.
    brainA->count = 99;
    EXPECT_EQ(brainB->count, 3);
    EXPECT_EQ(store->prefab("prefabs/mob.json")
                  .transform()
                  .find("Brain")
                  ->gameObject()
                  .getComponent<AllFields>()
                  ->count,
              3);
    EXPECT_EQ(a.getComponent<Mob>()->awakes, 1);
}

TEST_F(Prefabs, SceneObjectsMadeFromAPrefabTakeTheirOwnNameAndPose) {
    write("prefabs/mob.json", kMobPrefab);
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "Mob1", "id": "m1", "prefab": "prefabs/mob.json", "transform": {"position": [4, 0, 0]}},
        {"name": "Mob2", "prefab": "prefabs/mob.json", "active": false},
        {"name": "Watcher", "components": [{"class": "AllFields", "fields": {
            "mob": {"ref": "m1"}, "object": {"prefab": "prefabs/mob.json"}, "point": {"ref": "m1"}}}]}
    ]})",
                         "scenes/test.json");
    GameObject* m1 = engine.scene().find("Mob1");
    // Mob2 is switched off in the scene text, so it needs the search that covers inactive objects.
    GameObject* m2 = engine.scene().findIncludingInactive("Mob2");
    ASSERT_TRUE(m1 && m2);
    EXPECT_FLOAT_EQ(m1->transform().localPosition().x, 4);
    EXPECT_FALSE(m2->activeSelf());
    EXPECT_NE(m1->transform().find("Eyes"), nullptr);
    auto* w = engine.scene().find("Watcher")->getComponent<AllFields>();
    // The same id m1 gives a Mob here and a Transform on the next line: the field's type decides
    // which part of the object is taken.
    EXPECT_EQ(w->mob.get(), m1->getComponent<Mob>());
    EXPECT_EQ(w->point.get(), &m1->transform());
    // A prefab reference yields the template itself and makes no copy.
    EXPECT_EQ(w->object.get(), &store->prefab("prefabs/mob.json"));
}

TEST_F(Prefabs, ComponentsOfAPrefabRootCanBeReferredToByTheirBaseClass) {
    write("prefabs/mob.json", kMobPrefab);
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "W", "components": [{"class": "AllFields", "fields": {"mob": {"prefab": "prefabs/mob.json", "component": "MobBase"}}}]}
    ]})",
                         "scenes/test.json");
    // The file asks for MobBase, and the Mob on the template's root answers for it.
    EXPECT_EQ(engine.scene().find("W")->getComponent<AllFields>()->mob.get(),
              store->prefab("prefabs/mob.json").getComponent<Mob>());
}

TEST_F(Prefabs, FromTextAreKeptUnderTheirName) {
    GameObject& root =
        store->addPrefabText("prefabs/generated.json", R"({"root": {"name": "Gen"}})");
    EXPECT_EQ(&store->prefab("prefabs/generated.json"), &root);
    // errorOf returns an empty string on success, so any text means that a second prefab under a
    // name in use is refused, even with identical content.
    EXPECT_NE(errorOf([&] {
                  store->addPrefabText("prefabs/generated.json", R"({"root": {"name": "Gen"}})");
              }),
              "");
}

}  // namespace
}  // namespace datatest
