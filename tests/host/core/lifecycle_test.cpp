// Component lifecycle: activation, enabling, destruction at the end of the frame, handles,
// and finding components.
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "probe.h"

namespace {

using host::Engine;
using host::GameObject;
using host::Ref;
using host::Scene;
using spook_test::addProbe;
using spook_test::Journal;
using spook_test::kFrame;
using spook_test::only;
using spook_test::Probe;

// Checks in which order component callbacks run as objects are activated, disabled and destroyed,
// and which objects the searches then see. Each test starts with a Running, hangs Probes on its
// scene and acts on them, mostly advancing with engine.step(kFrame), then compares the shared
// Journal, whole or filtered by only(). The order of lines matters as much as their presence:
// activation is expected from parent to child, destruction from child to parent. Absent is never
// added to an object, so requiring it has to fail.
struct Absent final : host::Component {
    HOST_COMPONENT(Absent)
};

// A running engine with an empty scene loaded.
struct Running {
    Engine engine;
    Journal j;
    Running() {
        // The only entry builds nothing. The list must be set before loadSceneNow(0), because
        // index 0 refers to it.
        engine.setSceneList({[](Scene&) {}});
        engine.loadSceneNow(0);
    }
    Scene& scene() { return engine.scene(); }
};

TEST(Activation, SetActiveCallsOnDisableAndOnEnableDownTheHierarchy) {
    Running r;
    Probe* parent = addProbe(r.scene(), r.j, "parent");
    Probe* child = addProbe(r.scene(), r.j, "child", 0, &parent->transform());
    r.engine.step(kFrame);
    // Drops the lines of awake, onEnable and the first frame, so the next comparison sees only
    // what setActive causes.
    r.j.clear();
    parent->gameObject().setActive(false);
    // No step lies between setActive and this check, so the callbacks must run inside the call.
    // The child keeps its own flag and is inactive only through its parent.
    EXPECT_EQ(r.j, (Journal{"parent.onDisable", "child.onDisable"}));
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());
    r.engine.step(kFrame);
    EXPECT_EQ(only(r.j, "update"), Journal{});
    r.j.clear();
    parent->gameObject().setActive(true);
    EXPECT_EQ(r.j, (Journal{"parent.onEnable", "child.onEnable"}));
    parent->gameObject().setActive(true);  // no change, no callbacks
    EXPECT_EQ(r.j.size(), 2u);
}

TEST(Activation, AnInactiveObjectsComponentsWaitForAwakeAndStartUntilActive) {
    Running r;
    GameObject* holder = r.scene().createObject("holder");
    holder->setActive(false);
    Probe* p = holder->addComponent<Probe>(&r.j, "p");
    Probe* inner = addProbe(r.scene(), r.j, "inner", 0, &holder->transform());
    // Several frames, so a callback that is merely late by a frame would show up too.
    for (int i = 0; i < 3; ++i) r.engine.step(kFrame);
    EXPECT_EQ(r.j, Journal{});
    EXPECT_EQ(r.scene().findFirst<Probe>(), nullptr);
    // Passing true includes inactive objects, which the plain findFirst above leaves out.
    EXPECT_EQ(r.scene().findAll<Probe>(true), (std::vector<Probe*>{p, inner}));
    holder->setActive(true);
    // Each component gets awake and onEnable together before the next one's turn, all within
    // setActive. The start calls wait for the next step.
    EXPECT_EQ(r.j, (Journal{"p.awake", "p.onEnable", "inner.awake", "inner.onEnable"}));
    r.engine.step(kFrame);
    EXPECT_EQ(only(r.j, "start"), (Journal{"p.start", "inner.start"}));
    EXPECT_EQ(only(r.j, "update"), (Journal{"p.update", "inner.update"}));
}

TEST(Activation, ADisabledComponentIsAwakeButStartsOnlyWhenEnabled) {
    Running r;
    GameObject* o = r.scene().createObject("o");
    o->setActive(false);
    Probe* p = o->addComponent<Probe>(&r.j, "p");
    // Disabled before the object is first activated, so activation has to run awake and leave out
    // onEnable and start.
    p->setEnabled(false);
    o->setActive(true);
    r.engine.step(kFrame);
    EXPECT_EQ(r.j, (Journal{"p.awake"}));
    EXPECT_FALSE(p->isActiveAndEnabled());
    p->setEnabled(true);
    r.engine.step(kFrame);
    // Guards the iterator range below, which would run past the end of a shorter journal. Only the
    // first three lines are compared exactly, as the rest of the frame adds more.
    ASSERT_GE(r.j.size(), 4u);
    EXPECT_EQ(Journal(r.j.begin(), r.j.begin() + 3), (Journal{"p.awake", "p.onEnable", "p.start"}));
    EXPECT_EQ(only(r.j, "update"), Journal{"p.update"});
    p->setEnabled(false);
    r.engine.step(kFrame);
    // A whole frame ran after setEnabled(false), so onDisable being last shows that no update or
    // lateUpdate followed it.
    EXPECT_EQ(r.j.back(), "p.onDisable");
}

TEST(Destroy, HappensAtTheEndOfTheFrameAndHandlesThenReadEmpty) {
    Running r;
    Probe* root = addProbe(r.scene(), r.j, "root");
    Probe* child = addProbe(r.scene(), r.j, "child", 0, &root->transform());
    Probe* other = addProbe(r.scene(), r.j, "other");
    // Refs are taken because they turn empty once their object is gone, which a plain pointer
    // cannot show.
    Ref<GameObject> rootRef = &root->gameObject();
    Ref<Probe> childRef = child;
    // Destroys from inside an update, in the middle of a frame. Probe runs this code after writing
    // the "other.update" line.
    other->on["update"] = [&](Probe& self) {
        if (rootRef) self.scene().destroy(*rootRef);
        // Still there for the rest of the frame.
        EXPECT_TRUE(rootRef);
        EXPECT_TRUE(childRef);
    };
    r.engine.step(kFrame);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rootRef.get(), nullptr);
    EXPECT_EQ(r.scene().find("root"), nullptr);
    EXPECT_EQ(r.scene().findAll<Probe>(), (std::vector<Probe*>{other}));
    EXPECT_EQ(only(r.j, "onDestroy"), (Journal{"child.onDestroy", "root.onDestroy"}));
    // The frame finished for everyone: root still had its after-frame callback.
    EXPECT_EQ(only(r.j, "lateUpdate").size(), 3u);
}

TEST(Destroy, EachComponentIsDestroyedOnceHoweverOftenItIsAskedFor) {
    Running r;
    Probe* parent = addProbe(r.scene(), r.j, "parent");
    Probe* child = addProbe(r.scene(), r.j, "child", 0, &parent->transform());
    r.engine.step(kFrame);
    // Four overlapping requests before one step: the component, its object, and twice the parent
    // above both. All of them cover the child's probe, yet it must get one onDestroy.
    r.scene().destroy(*child);
    r.scene().destroy(child->gameObject());
    r.scene().destroy(parent->gameObject());
    r.scene().destroy(parent->gameObject());
    r.engine.step(kFrame);
    EXPECT_EQ(only(r.j, "onDestroy"), (Journal{"child.onDestroy", "parent.onDestroy"}));
    EXPECT_EQ(only(r.j, "onDisable"), (Journal{"child.onDisable", "parent.onDisable"}));
    EXPECT_EQ(r.scene().objectCount(), 0u);
}

TEST(Destroy, ACallbackMayDestroyMoreAndAllOfItGoesThisFrame) {
    Running r;
    Probe* a = addProbe(r.scene(), r.j, "a");
    Probe* b = addProbe(r.scene(), r.j, "b");
    a->peer = b;
    // Asks for b's destruction while a is already being destroyed. The single step below must
    // still pick b up, after a's own line.
    a->on["onDestroy"] = [](Probe& self) { self.scene().destroy(self.peer->gameObject()); };
    r.scene().destroy(a->gameObject());
    r.engine.step(kFrame);
    EXPECT_EQ(only(r.j, "onDestroy"), (Journal{"a.onDestroy", "b.onDestroy"}));
    EXPECT_EQ(r.scene().objectCount(), 0u);
}

TEST(Destroy, OneComponentGoesAndItsObjectStays) {
    Running r;
    Probe* p = addProbe(r.scene(), r.j, "p");
    // The object is held by reference, since p must not be used to reach it once the component is
    // gone.
    GameObject& o = p->gameObject();
    Ref<Probe> ref = p;
    r.scene().destroy(*p);
    // A transform cannot be destroyed apart from its object. The refusal comes at the call, not at
    // the end of the frame.
    EXPECT_THROW(r.scene().destroy(o.transform()), std::invalid_argument);
    r.engine.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_EQ(r.scene().find("p"), &o);
}

TEST(Find, FindAllAndFindFirstGoInCreationOrderAndSkipInactiveObjects) {
    Running r;
    Probe* a = addProbe(r.scene(), r.j, "a");
    Probe* b = addProbe(r.scene(), r.j, "b");
    Probe* c = addProbe(r.scene(), r.j, "c", 0, &a->transform());
    a->gameObject().setActive(false);
    EXPECT_EQ(r.scene().findFirst<Probe>(), b);
    EXPECT_EQ(r.scene().findAll<Probe>(), (std::vector<Probe*>{b}));
    // This is creation order, not a walk of the hierarchy: c hangs under a, so a depth-first walk
    // would give a, c, b.
    EXPECT_EQ(r.scene().findAll<Probe>(true), (std::vector<Probe*>{a, b, c}));
    EXPECT_EQ(r.scene().find("c"), nullptr);
    EXPECT_EQ(r.scene().findIncludingInactive("c"), &c->gameObject());
    // Both searches begin at the object itself, so a and c find their own probes.
    EXPECT_EQ(a->gameObject().getComponentInChildren<Probe>(true), a);
    EXPECT_EQ(c->gameObject().getComponentInParent<Probe>(), c);
    EXPECT_THROW(b->gameObject().requireComponent<Absent>(), std::runtime_error);
}

namespace shapes {
struct Capsule final : host::Component {
    HOST_COMPONENT(Capsule)
};
template <class T>
struct Holder {};
}  // namespace shapes

TEST(Find, AMissingComponentIsNamedAsTheCodeNamesItNeverMangled) {
    Running r;
    GameObject* o = r.scene().createObject("Person");
    try {
        o->requireComponent<shapes::Capsule>();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "missing component Capsule on /Person");
    }
    // The outer name loses its namespaces, while the template argument keeps its own.
    EXPECT_EQ(host::readableTypeName(typeid(shapes::Holder<shapes::Capsule>)),
              "Holder<(anonymous namespace)::shapes::Capsule>");
}

TEST(GameObjectBasics, LayerOutsideZeroToThirtyOneIsAnErrorNamingTheObject) {
    Running r;
    GameObject* o = r.scene().createObject("Wardrobe");
    // 0 and 31 are the ends of the accepted range; -1 and 32 below are the nearest values outside
    // it.
    for (int ok : {0, 9, 31}) {
        o->setLayer(ok);
        EXPECT_EQ(o->layer(), ok);
    }
    for (int bad : {-1, 32}) {
        try {
            o->setLayer(bad);
            FAIL();
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("/Wardrobe"), std::string::npos);
        }
    }
}

TEST(GameObjectBasics, InstanceIdsAreUniqueAndStable) {
    Running r;
    GameObject* a = r.scene().createObject("a");
    GameObject* b = r.scene().createObject("b");
    int id = a->instanceId();
    EXPECT_NE(id, b->instanceId());
    // An object and its transform must not share an id either.
    EXPECT_NE(id, a->transform().instanceId());
    r.engine.step(kFrame);
    EXPECT_EQ(a->instanceId(), id);
}

}  // namespace
