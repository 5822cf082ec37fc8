// Events: handlers in subscription order, dropped with their owner, safe to change while raised.
#include <gtest/gtest.h>

#include "host/core/engine.h"
#include "host/core/event.h"
#include "probe.h"

namespace {

using spook_test::Journal;
using spook_test::kFrame;

// A handler subscribed with an owner stays until that object is gone; one without an owner stays
// for the event's own life.
TEST(Event, RaisesInOrderAndDropsHandlersOfDestroyedOwners) {
    host::Engine engine;
    engine.setSceneList({[](host::Scene&) {}});
    engine.loadSceneNow(0);
    Journal j;
    host::GameObject* listener = engine.scene().createObject("listener");
    host::Event<int> touched;
    EXPECT_FALSE(touched.hasListeners());
    touched.subscribe([&](int v) { j.push_back("free " + std::to_string(v)); });
    touched.subscribe([&](int v) { j.push_back("owned " + std::to_string(v)); }, listener);
    touched.raise(1);
    engine.scene().destroy(*listener);
    // destroy() takes effect at the end of a frame, so this step has to run before raise(2) can
    // find the owned handler gone.
    engine.step(kFrame);
    touched.raise(2);
    EXPECT_EQ(j, (Journal{"free 1", "owned 1", "free 2"}));
}

TEST(Event, ChangesMadeWhileRaisingTakeEffectNextTime) {
    host::Event<> clicked;
    Journal j;
    int self = 0;
    self = clicked.subscribe([&] {
        j.push_back("once");
        // The handler goes on using its captures after removing itself, so the event must keep the
        // running function intact until it returns.
        clicked.unsubscribe(self);
        // Joins the list for the next raise: the first raise journals "once" alone, the second
        // adds "added".
        clicked.subscribe([&] { j.push_back("added"); });
    });
    clicked.raise();
    EXPECT_EQ(j, (Journal{"once"}));
    clicked.raise();
    EXPECT_EQ(j, (Journal{"once", "added"}));
    EXPECT_TRUE(clicked.hasListeners());
}

// A component whose only copy code is the implicit one.
class Bell : public host::Component {
    HOST_COMPONENT(Bell)
    int loudness = 1;
    host::Event<> RangEvent;
};

TEST(Event, AnInstantiatedCopyStartsWithNoHandlersAndTheOriginalKeepsItsOwn) {
    host::Engine engine;
    engine.setSceneList({[](host::Scene&) {}});
    engine.loadSceneNow(0);
    auto* bell = engine.scene().createObject("Bell")->addComponent<Bell>();
    bell->loudness = 3;
    int rung = 0;
    bell->RangEvent.subscribe([&] { ++rung; });
    // The implicit copy takes loudness over but must leave RangEvent empty, or the copy would ring
    // the original's listeners.
    Bell* copy = engine.scene().instantiate(bell->gameObject())->getComponent<Bell>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->loudness, 3);
    EXPECT_FALSE(copy->RangEvent.hasListeners());
    // A handler carried over would make rung 1 here.
    copy->RangEvent.raise();
    EXPECT_EQ(rung, 0);
    bell->RangEvent.raise();
    EXPECT_EQ(rung, 1);
}

}  // namespace
