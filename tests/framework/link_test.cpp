/*
 * Checks where an Orvane::Link points after its owner's tree is copied and after its target is
 * destroyed. The fixture gives one sitter a link into its own tree and one to a chair elsewhere;
 * the tests then copy or destroy objects in the engine's template scene and read the links again.
 */
#include <gtest/gtest.h>

#include "framework/link.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"

namespace {

struct Chair final : host::Component {
    HOST_COMPONENT(Chair)
};

struct Sitter final : host::Component {
    HOST_COMPONENT(Sitter)
    Orvane::Link<Chair> inside;   // a chair of the same tree
    Orvane::Link<Chair> outside;  // a chair elsewhere
};

class LinkTest : public ::testing::Test {
protected:
    LinkTest() {
        // The chair is created below the room, so copying the room copies it too; the hall stands
        // apart and stays single.
        room = store.createObject("Room");
        chair = store.createObject("Chair", &room->transform())->addComponent<Chair>();
        sitter = room->addComponent<Sitter>();
        sitter->inside = chair;
        hall = store.createObject("Hall")->addComponent<Chair>();
        sitter->outside = hall;
    }

    host::Engine engine;
    host::Scene& store = engine.templates();
    host::GameObject* room = nullptr;
    Chair* chair = nullptr;
    Chair* hall = nullptr;
    Sitter* sitter = nullptr;
};

TEST_F(LinkTest, ACopiedTreesLinkPointsIntoTheCopyAndOutsideLinksStay) {
    host::GameObject* copy = store.instantiate(*room);
    auto* copied = copy->getComponent<Sitter>();
    // Child 0 is the copied chair, the room's only child.
    Chair* copiedChair = copy->transform().child(0)->gameObject().getComponent<Chair>();
    ASSERT_NE(copiedChair, chair);
    EXPECT_EQ(copied->inside.get(), copiedChair);
    EXPECT_EQ(copied->outside.get(), hall);

    store.destroy(*room);  // the original goes: the copy's own link must not follow it
    EXPECT_EQ(copied->inside.get(), copiedChair);
    EXPECT_TRUE(copied->inside);
    store.destroy(hall->gameObject());
    EXPECT_FALSE(copied->outside);
    EXPECT_EQ(copied->outside.get(), nullptr);
}

TEST_F(LinkTest, ReadsEmptyOnceItsTargetIsDestroyed) {
    EXPECT_TRUE(sitter->inside == chair);
    store.destroy(chair->gameObject());
    EXPECT_FALSE(sitter->inside);
    // An emptied link gives null here instead of throwing.
    EXPECT_EQ(sitter->inside.operator->(), nullptr);
    sitter->inside = nullptr;
    EXPECT_FALSE(sitter->inside);
}

}  // namespace
