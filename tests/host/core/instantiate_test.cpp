// Instantiating templates: a deep copy whose inner references point into the copy.
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "probe.h"

namespace {

using host::Engine;
using host::GameObject;
using host::Ref;
using host::Scene;
using host::Vec3;
using spook_test::Journal;
using spook_test::kFrame;
using spook_test::only;
using spook_test::Probe;

// Something a component can point at through an interface.
struct Named {
    virtual ~Named() = default;
    virtual std::string label() const = 0;
};

// Named is a second base, so a Named pointer to a Holder need not hold the same address as the
// Holder pointer. Remapping a reference has to convert it to the right type, not just swap
// addresses.
class Holder final : public host::Component, public Named {
    HOST_COMPONENT(Holder)
    std::string label() const override { return gameObject().name(); }

    Ref<GameObject> object;
    Ref<Probe> probe;
    Ref<Named> named;
    // References inside a container have to be remapped as well, one element at a time.
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

// A template "Mob" with children "Body" and "Body/Eye", each with a Probe, and a Holder on
// the root; plus an object "Elsewhere" outside the template.
struct Fixture {
    Engine engine;
    Journal j;
    GameObject* mob;
    GameObject* body;
    GameObject* eye;
    GameObject* elsewhere;
    Holder* holder;
    // Builds the template in engine.templates() and the outside object in the live scene, after a
    // load so that there is a current scene to copy into.
    Fixture() {
        engine.setSceneList({[](Scene&) {}});
        engine.loadSceneNow(0);
        Scene& t = engine.templates();
        mob = t.createObject("Mob");
        body = t.createObject("Body", &mob->transform());
        eye = t.createObject("Eye", &body->transform());
        // The probes keep a pointer to the fixture's journal and the name as their tag. Copies
        // inherit both, so their callbacks show up in f.j under the template's names.
        for (GameObject* o : {mob, body, eye}) o->addComponent<Probe>(&j, o->name());
        holder = mob->addComponent<Holder>();
        holder->value = 7;
        elsewhere = engine.scene().createObject("Elsewhere");
        // An offset on two axes, so that both a lost local position and a wrong rotation show in
        // the copy.
        eye->transform().setLocalPosition({0, 1.5f, 0.2f});
        body->setLayer(9);
    }
};

// Which object a reference is set to in the template, and where it must point in the copy.
enum class Target { Root, Child, Grandchild, Outside, None };

struct RemapCase {
    const char* name;
    Target target;
};

void PrintTo(const RemapCase& c, std::ostream* os) {
    *os << "points at " << c.name;
}

class RemapTest : public ::testing::TestWithParam<RemapCase> {};

// Sets the references in the template, makes a copy and compares each with the matching object
// there. Null has to stay null.
TEST_P(RemapTest, ReferencesIntoTheTemplatePointIntoTheCopyOthersAreKept) {
    Fixture f;
    // Called twice with the same target: with the template's objects to set the references, then
    // with the copy's to get the expected result. Outside and None ignore the objects passed, so
    // they give the same answer both times.
    auto pick = [&](Target t, GameObject* root, GameObject* child,
                    GameObject* grandchild) -> GameObject* {
        switch (t) {
            case Target::Root:
                return root;
            case Target::Child:
                return child;
            case Target::Grandchild:
                return grandchild;
            case Target::Outside:
                return f.elsewhere;
            case Target::None:
                return nullptr;
        }
        return nullptr;
    };
    const Target target = GetParam().target;
    GameObject* inTemplate = pick(target, f.mob, f.body, f.eye);
    f.holder->object = inTemplate;
    f.holder->probe = inTemplate ? inTemplate->getComponent<Probe>() : nullptr;
    // The Holder on the root is the one component that implements Named, so this reference is set
    // for the Root case alone.
    f.holder->named = target == Target::Root ? f.holder : nullptr;
    // The second element points outside in each case and must be kept, even when the one beside it
    // is remapped.
    f.holder->list = {inTemplate, f.elsewhere};

    GameObject* copy = f.engine.scene().instantiate(*f.mob);
    GameObject* copyBody =
        copy->transform().find("Body") ? &copy->transform().find("Body")->gameObject() : nullptr;
    GameObject* copyEye = copy->transform().find("Body/Eye")
                              ? &copy->transform().find("Body/Eye")->gameObject()
                              : nullptr;
    // The copied children must exist before they are used to work out the expected target;
    // otherwise a null expectation could match a lost reference.
    ASSERT_NE(copyBody, nullptr);
    ASSERT_NE(copyEye, nullptr);
    GameObject* want = pick(target, copy, copyBody, copyEye);

    Holder* h = copy->getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->object.get(), want);
    EXPECT_EQ(h->probe.get(), want ? want->getComponent<Probe>() : nullptr);
    if (target == Target::Root) {
        // The cast yields the Named part of the copied Holder, the address that a correctly
        // remapped interface reference holds.
        EXPECT_EQ(h->named.get(), static_cast<Named*>(h));
    }
    ASSERT_EQ(h->list.size(), 2u);
    EXPECT_EQ(h->list[0].get(), want);
    EXPECT_EQ(h->list[1].get(), f.elsewhere);
    // The template itself is untouched.
    EXPECT_EQ(f.holder->object.get(), inTemplate);
}

INSTANTIATE_TEST_SUITE_P(Targets, RemapTest,
                         ::testing::Values(RemapCase{"Root", Target::Root},
                                           RemapCase{"Child", Target::Child},
                                           RemapCase{"Grandchild", Target::Grandchild},
                                           RemapCase{"Outside", Target::Outside},
                                           RemapCase{"None", Target::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Instantiate, CopiesTheHierarchyWithSettingsAndNewIdentities) {
    Fixture f;
    GameObject* copy =
        f.engine.scene().instantiate(*f.mob, Vec3{3, 0, 4}, host::Quat::euler(0, 90, 0));
    EXPECT_EQ(copy->name(), "Mob");
    EXPECT_NE(copy->instanceId(), f.mob->instanceId());
    EXPECT_EQ(copy->transform().position(), (Vec3{3, 0, 4}));
    host::Transform* eye = copy->transform().find("Body/Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->localPosition(), (Vec3{0, 1.5f, 0.2f}));
    // The offset (0, 1.5, 0.2) becomes (0.2, 1.5, 0) and is added to the root at (3, 0, 4), giving
    // (3.2, 1.5, 4).
    EXPECT_EQ(eye->position(), (Vec3{3 + 0.2f, 1.5f, 4}));  // turned 90 degrees: +z becomes +x
    // Eye's parent is the copied Body, so this checks the layer and the link between the two at
    // once.
    EXPECT_EQ(eye->parent()->gameObject().layer(), 9);
    EXPECT_EQ(copy->getComponent<Holder>()->value, 7);
    // The template scene never runs callbacks; the copy in the live scene does, at once.
    EXPECT_EQ(f.j, (Journal{"Mob.awake", "Mob.onEnable", "Body.awake", "Body.onEnable", "Eye.awake",
                            "Eye.onEnable"}));
    f.engine.step(kFrame);
    EXPECT_EQ(only(f.j, "start"), (Journal{"Mob.start", "Body.start", "Eye.start"}));
    // The template scene still holds its own three probes; the copies went to the live scene.
    EXPECT_EQ(f.engine.templates().findAll<Probe>(true).size(), 3u);
}

TEST(Instantiate, AnInactiveTemplateChildStaysInactiveAndAsleep) {
    Fixture f;
    // Changed on the template before copying, so the copy has to take over the inactive state.
    f.body->setActive(false);
    GameObject* copy = f.engine.scene().instantiate(*f.mob, &f.elsewhere->transform());
    EXPECT_EQ(copy->transform().parent(), &f.elsewhere->transform());
    host::Transform* body = copy->transform().find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->gameObject().activeSelf());
    EXPECT_FALSE(body->gameObject().activeInHierarchy());
    // Eye is active itself but sits under the inactive Body, so it gets no callbacks either.
    EXPECT_EQ(f.j, (Journal{"Mob.awake", "Mob.onEnable"}));
    body->gameObject().setActive(true);
    // Activation makes up for what was held back: awake and onEnable for Body and for Eye, four
    // lines on top of the two from Mob.
    EXPECT_EQ(f.j.size(), 6u);
}

TEST(Instantiate, DestroyingTheCopyLeavesTheTemplateAndEmptiesRefsToTheCopy) {
    Fixture f;
    GameObject* copy = f.engine.scene().instantiate(*f.mob);
    // Held as a Ref because the component is gone after the step below, when a plain pointer could
    // no longer be tested.
    Ref<Holder> h = copy->getComponent<Holder>();
    f.engine.scene().destroy(*copy);
    f.engine.step(kFrame);
    EXPECT_FALSE(h);
    EXPECT_TRUE(f.mob->alive());
    GameObject* again = f.engine.scene().instantiate(*f.mob);
    EXPECT_NE(again->getComponent<Holder>(), nullptr);
}

TEST(Instantiate, ACopyMadeInsideAnUpdateIsAwakeAtOnceAndStartsNextFrame) {
    Fixture f;
    Probe* spawner = f.engine.scene().createObject("Spawner")->addComponent<Probe>(&f.j, "Spawner");
    GameObject* made = nullptr;
    spawner->on["update"] = [&](Probe& self) {
        // Copies once; without the check each later frame would add another Mob and more journal
        // lines.
        if (!made) made = self.scene().instantiate(*f.mob);
    };
    f.engine.step(kFrame);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(only(f.j, "awake"),
              (Journal{"Spawner.awake", "Mob.awake", "Body.awake", "Eye.awake"}));
    // The start steps of this frame were over when the update pass made the copy, so the three
    // wait for the next one.
    EXPECT_EQ(only(f.j, "start"), (Journal{"Spawner.start"}));
    f.engine.step(kFrame);
    EXPECT_EQ(only(f.j, "start"),
              (Journal{"Spawner.start", "Mob.start", "Body.start", "Eye.start"}));
}

}  // namespace
