/*
 * Checks the changes an object may make to its copy of a prefab through "overrides", a map from a
 * path inside the prefab to a component class to field values. SetUp writes one wardrobe prefab
 * for each test; the tests copy it into levels and scenes, change some fields, and compare the
 * results with the values the prefab file gives. A table of faulty overrides then checks the
 * refusal messages.
 */
#include <gtest/gtest.h>

#include "host/data/data_fixture.h"

namespace datatest {
namespace {

using host::GameObject;

// A piece of furniture: a mob on the root, a holder on a child and one on a grandchild that
// points back at the root's mob.
constexpr const char* kWardrobe =
    R"({"root": {"name": "Wardrobe", "components": [{"class": "Mob", "fields": {"_runningSpeed": 6}}],
    "children": [
        {"name": "Body", "transform": {"position": [0, 1, 0], "scale": [2, 2, 1]},
         "components": [{"class": "AllFields", "fields": {"count": 3}}],
         "children": [{"name": "Head", "components": [
             {"class": "AllFields", "fields": {"text": "hat", "mob": {"path": "/Wardrobe"}}}]}]}
    ]}})";

// The path is relative to root. Nothing is checked for null, so the object must exist and carry an
// AllFields component.
AllFields& fieldsAt(const GameObject& root, const char* path) {
    return *root.transform().find(path)->gameObject().getComponent<AllFields>();
}

class PrefabOverrides : public DataFixture {
protected:
    // Runs after the fixture's constructor has made the store and before each test body, also for
    // BadOverrides, which derives from this class.
    void SetUp() override {
        write("prefabs/wardrobe.json", kWardrobe);
        write("config/tuning.json", R"({"class": "Tuning", "fields": {"speed": 9}})");
    }
};

TEST_F(PrefabOverrides, SetFieldsOnTheirOwnCopyAndLeaveTheTemplateAsItIs) {
    write("levels/level.json", R"({"root": {"name": "Level", "children": [
        {"name": "Lamp", "id": "lamp"},
        {"name": "Left", "prefab": "prefabs/wardrobe.json",
         "transform": {"position": [-3, 0, 0], "rotation": [0, 90, 0]},
         "overrides": {
            "": {"Mob": {"_runningSpeed": 8, "_walkingSpeed": 1}},
            "Body": {"Transform": {"scale": [3, 2, 1]}},
            "Body/Head": {"AllFields": {"text": "crown", "v3": [1, 2, 3], "object": {"ref": "lamp"},
                                        "tuning": {"asset": "config/tuning.json"}}}}},
        {"name": "Right", "prefab": "prefabs/wardrobe.json", "transform": {"position": [3, 0, 0]},
         "overrides": {"Body": {"AllFields": {"count": 5}}}}
    ]}})");
    // The level is itself loaded as a prefab and then copied into the scene, so references set by
    // its overrides must end up pointing into this copy and not into the level's template.
    GameObject& level = store->instantiate("levels/level.json", engine.scene());
    GameObject& left = level.transform().find("Left")->gameObject();
    GameObject& right = level.transform().find("Right")->gameObject();

    // The root's pose comes from the instance, a child's from its override, the rest from the
    // prefab.
    EXPECT_FLOAT_EQ(left.transform().localPosition().x, -3);
    EXPECT_NEAR(left.transform().localEulerAngles().y, 90, 1e-4);
    host::Transform& leftBody = *left.transform().find("Body");
    // The prefab has scale [2, 2, 1] and the override [3, 2, 1]; position is not named in the
    // override, so y stays 1.
    EXPECT_FLOAT_EQ(leftBody.localScale().x, 3);
    EXPECT_FLOAT_EQ(leftBody.localPosition().y, 1);

    EXPECT_FLOAT_EQ(left.getComponent<Mob>()->_runningSpeed, 8);
    EXPECT_FLOAT_EQ(left.getComponent<Mob>()->_walkingSpeed, 1);
    AllFields& leftHead = fieldsAt(left, "Body/Head");
    EXPECT_EQ(leftHead.text, "crown");
    EXPECT_FLOAT_EQ(leftHead.v3.z, 3);
    // An id inside an override is looked up in the level file that writes the override, not in the
    // prefab: lamp is the level's Lamp object.
    EXPECT_EQ(leftHead.object.get(), &level.transform().find("Lamp")->gameObject());
    // Stops the test here if the asset is missing, since the next line dereferences the pointer.
    ASSERT_TRUE(leftHead.tuning);
    EXPECT_FLOAT_EQ(leftHead.tuning->speed, 9);
    // Fields not named keep the prefab's values, references into the copy included.
    EXPECT_EQ(leftHead.mob.get(), left.getComponent<Mob>());
    EXPECT_EQ(fieldsAt(left, "Body").count, 3);

    // The other instance has only its own change.
    EXPECT_FLOAT_EQ(right.getComponent<Mob>()->_runningSpeed, 6);
    EXPECT_EQ(fieldsAt(right, "Body").count, 5);
    EXPECT_EQ(fieldsAt(right, "Body/Head").text, "hat");
    EXPECT_EQ(fieldsAt(right, "Body/Head").mob.get(), right.getComponent<Mob>());
    EXPECT_FLOAT_EQ(right.transform().find("Body")->localScale().x, 2);

    // The template is fetched after both copies were made, to show that no override was written
    // through to it.
    GameObject& prefab = store->prefab("prefabs/wardrobe.json");
    EXPECT_FLOAT_EQ(prefab.getComponent<Mob>()->_runningSpeed, 6);
    EXPECT_EQ(fieldsAt(prefab, "Body").count, 3);
    EXPECT_EQ(fieldsAt(prefab, "Body/Head").text, "hat");
    // The prefab does not set object; a value here would mean the Left copy's link to Lamp had
    // leaked into the template.
    EXPECT_FALSE(fieldsAt(prefab, "Body/Head").object);
    EXPECT_FLOAT_EQ(prefab.transform().find("Body")->localScale().x, 2);
}

TEST_F(PrefabOverrides, AreInPlaceWhenTheCopysCreationCallbacksRun) {
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "W", "prefab": "prefabs/wardrobe.json", "overrides": {"": {"Mob": {"_runningSpeed": 2}}}}
    ]})",
                         "scenes/test.json");
    Mob* mob = engine.scene().find("W")->getComponent<Mob>();
    EXPECT_EQ(mob->awakes, 1);
    // The prefab says 6, so 2 means the override was already in place when the callback recorded
    // the speed. Applying it afterwards would be too late for code that reads its fields on
    // waking.
    EXPECT_FLOAT_EQ(mob->runningSpeedAtAwake, 2);
}

TEST_F(PrefabOverrides, OfAPrefabMadeFromAnotherArePassedOnToItsCopies) {
    write("prefabs/tall_wardrobe.json",
          R"({"root": {"name": "TallWardrobe", "prefab": "prefabs/wardrobe.json",
        "overrides": {"Body": {"Transform": {"scale": [2, 4, 1]}, "AllFields": {"count": 4}}}}})");
    // Overrides stack: Body gets scale y 4 and count 4 from tall_wardrobe.json, and the scene adds
    // only the head's text on top.
    store->loadSceneText(engine.scene(), R"({"objects": [
        {"name": "W", "prefab": "prefabs/tall_wardrobe.json", "overrides": {"Body/Head": {"AllFields": {"text": "cap"}}}}
    ]})",
                         "scenes/test.json");
    GameObject& w = *engine.scene().find("W");
    EXPECT_FLOAT_EQ(w.transform().find("Body")->localScale().y, 4);
    EXPECT_EQ(fieldsAt(w, "Body").count, 4);
    EXPECT_EQ(fieldsAt(w, "Body/Head").text, "cap");
    // Two prefabs lie between the wardrobe's definition and this object, and the reference must
    // still end at this copy's own mob.
    EXPECT_EQ(fieldsAt(w, "Body/Head").mob.get(), w.getComponent<Mob>());
}

struct BadOverride {
    const char* what;
    const char* overrides;  // the instance's "overrides" value
    const char* message;
};

void PrintTo(const BadOverride& c, std::ostream* os) {
    *os << c.what;
}

// Each message gives the instance's path in the level, then overrides["path"].Class.field down to
// the part that is wrong; an empty path stands for the prefab's root. Classes are checked even
// when no field is given, as with "Ghost": {}. A class that exists but is absent from the target
// object gets its own message, which names the prefab file as well. The root's Transform is
// refused because the instance's own "transform" is where that pose is set.
const BadOverride kBadOverrides[] = {
    {"unknown path", R"({"Body/Hat": {"AllFields": {"count": 1}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body/Hat\"]: no object at this path in "
     "assets/prefabs/wardrobe.json"},
    {"unknown component class", R"({"Body": {"Ghost": {}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].Ghost: unknown component class"},
    {"component not on that object", R"({"Body": {"Mob": {"_runningSpeed": 1}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].Mob: /Wardrobe/Body in "
     "assets/prefabs/wardrobe.json has no Mob"},
    {"asset class", R"({"Body": {"Tuning": {}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].Tuning: is not a component class"},
    {"unknown field", R"({"": {"Mob": {"_speed": 1}}})",
     "assets/levels/bad.json: /Level/W overrides[\"\"].Mob._speed: no such field in Mob"},
    {"wrong type", R"({"Body/Head": {"AllFields": {"count": "many"}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body/Head\"].AllFields.count: expected a whole "
     "number, got \"many\""},
    {"dangling reference", R"({"Body": {"AllFields": {"object": {"ref": "ghost"}}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].AllFields.object: no object with id "
     "\"ghost\" in this file"},
    {"fields not an object", R"({"Body": {"AllFields": 3}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].AllFields: expected an object of field "
     "values, got 3"},
    {"transform of the wrong type", R"({"Body": {"Transform": {"position": [1, 2]}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].Transform.position: expected an array "
     "of 3 numbers, got an array of 2"},
    {"unknown transform part", R"({"Body": {"Transform": {"size": [1, 1, 1]}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].Transform.size: no such field in "
     "Transform (it takes position, rotation and scale)"},
    {"lower-case transform", R"({"Body": {"transform": {"scale": [1, 1, 1]}}})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"].transform: unknown component class "
     "(the transform is \"Transform\")"},
    {"transform of the root", R"({"": {"Transform": {"scale": [1, 1, 1]}}})",
     "assets/levels/bad.json: /Level/W overrides[\"\"].Transform: the root's pose is the "
     "instance's own \"transform\""},
    {"classes not an object", R"({"Body": ["AllFields"]})",
     "assets/levels/bad.json: /Level/W overrides[\"Body\"]: expected {\"ComponentClass\": {field: "
     "value}}, got an array of 1"},
    {"not an object", R"([{"path": "Body"}])",
     "assets/levels/bad.json: /Level/W overrides: expected {\"path in the prefab\": "
     "{\"ComponentClass\": {field: value}}}, got an array of 1"},
};

class BadOverrides : public PrefabOverrides, public ::testing::WithParamInterface<BadOverride> {};

TEST_P(BadOverrides, AreRefusedNamingTheFileTheInstanceAndTheField) {
    write("levels/bad.json", std::string(R"({"root": {"name": "Level", "children": [
              {"name": "W", "prefab": "prefabs/wardrobe.json", "overrides": )") +
                                 GetParam().overrides + "}]}}");
    // Loading the level as a prefab is enough to get the error; nothing has to be instantiated.
    EXPECT_EQ(errorOf([&] { store->prefab("levels/bad.json"); }), GetParam().message);
    // The prefab itself is fine and unchanged.
    EXPECT_EQ(fieldsAt(store->prefab("prefabs/wardrobe.json"), "Body").count, 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, BadOverrides, ::testing::ValuesIn(kBadOverrides),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// An empty overrides object would change nothing, but without a prefab key beside it the key is
// refused all the same, like any unknown one.
TEST_F(PrefabOverrides, OnAnObjectThatIsNoCopyAreAMisspeltKey) {
    EXPECT_EQ(errorOf([&] {
                  store->loadSceneText(engine.scene(),
                                       R"({"objects": [{"name": "A", "overrides": {}}]})",
                                       "scenes/bad.json");
              }),
              "assets/scenes/bad.json: /A: unknown key \"overrides\"");
}

}  // namespace
}  // namespace datatest
