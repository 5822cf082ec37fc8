#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/physics/physics_fixture.h"
#include "host/physics/rigid_body.h"

namespace {

using host::Vec3;
using spook_test::PhysicsScene;

// Writes "<own object> enter|exit <other object>" for each contact callback.
struct ContactLog final : host::Component {
    HOST_COMPONENT(ContactLog)
    std::vector<std::string>* out = nullptr;
    // Trigger and solid contacts get different words, so a pair reported through the wrong kind of
    // callback fails the comparison.
    void onTriggerEnter(host::Component& other) override { add("enter", other); }
    void onTriggerExit(host::Component& other) override { add("exit", other); }
    void onCollisionEnter(host::Component& other) override { add("hit", other); }
    void onCollisionExit(host::Component& other) override { add("unhit", other); }
    // Dereferences out unchecked, so out must be set before the first step that can bring a
    // contact.
    void add(const char* what, host::Component& other) {
        out->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

// The place spans -1 to 1 on each axis and the monster has radius 0.5, so on the x axis they
// overlap while the monster's centre is nearer than 1.5 to the origin. It starts at x = 5, well
// outside.
struct TriggerScene : PhysicsScene {
    std::vector<std::string> log;
    host::physics::BoxCollider* place;
    host::physics::SphereCollider* monster;

    TriggerScene() {
        place = box("place", {0, 0, 0}, {2, 2, 2});
        place->isTrigger = true;
        place->gameObject().addComponent<ContactLog>()->out = &log;
        monster = sphere("monster", {5, 0, 0}, 0.5f);
        monster->gameObject().addComponent<ContactLog>()->out = &log;
    }
    void moveMonster(Vec3 p) {
        monster->transform().setPosition(p);
        engine.step(0.02f);  // exactly one physics step
    }
};

TEST(TriggerContacts, EnterAndLeaveReachBothObjectsOnceEach) {
    TriggerScene s;
    s.moveMonster({3, 0, 0});
    EXPECT_TRUE(s.log.empty());
    // The near side of the sphere is at 1.4 - 0.5 = 0.9, just inside the face at x = 1; from x = 3
    // it only reached 2.5.
    s.moveMonster({1.4f, 0, 0});
    EXPECT_EQ(s.log, (std::vector<std::string>{"place enter monster", "monster enter place"}));
    s.moveMonster({0, 0, 0});
    s.moveMonster({-1, 0, 0});
    // Two more steps inside the box add nothing: enter comes once per contact, not once per step.
    EXPECT_EQ(s.log.size(), 2u);
    s.moveMonster({-3, 0, 0});
    EXPECT_EQ(s.log, (std::vector<std::string>{"place enter monster", "monster enter place",
                                               "place exit monster", "monster exit place"}));
}

TEST(TriggerContacts, NoContactsArriveWhileTimeStandsStill) {
    TriggerScene s;
    s.engine.setTimeScale(0);
    s.monster->transform().setPosition({0, 0, 0});
    // At time scale 0 the 0.1 s add no simulated time, so the overlap goes unnoticed until the
    // first step after the scale returns to 1.
    s.engine.step(0.1f);
    EXPECT_TRUE(s.log.empty());
    s.engine.setTimeScale(1);
    s.engine.step(0.02f);
    EXPECT_EQ(s.log.size(), 2u);
}

TEST(TriggerContacts, DeactivationDropsTheContactSilentlyAndReturnStartsItAgain) {
    TriggerScene s;
    s.moveMonster({0, 0, 0});
    // Clears the enter lines, so whatever the log holds next comes from the deactivation.
    s.log.clear();
    s.monster->gameObject().setActive(false);
    s.moveMonster({0, 0, 0});
    EXPECT_TRUE(s.log.empty());
    s.monster->gameObject().setActive(true);
    // The position is the same as before, yet enter arrives again: the dropped contact is
    // forgotten, not resumed.
    s.moveMonster({0, 0, 0});
    EXPECT_EQ(s.log, (std::vector<std::string>{"place enter monster", "monster enter place"}));
}

TEST(TriggerContacts, ADisabledColliderDropsItsContactsSilently) {
    TriggerScene s;
    s.moveMonster({0, 0, 0});
    s.log.clear();
    s.place->setEnabled(false);
    // The monster really leaves while the place is disabled, and even that yields no exit line.
    s.moveMonster({5, 0, 0});
    EXPECT_TRUE(s.log.empty());
    s.place->setEnabled(true);
    s.moveMonster({0, 0, 0});
    EXPECT_EQ(s.log.size(), 2u);
}

// The monster hides itself (deactivates) in its own enter callback: the place hears
// nothing more about it, and no leave callback follows.
struct HideOnEnter final : host::Component {
    HOST_COMPONENT(HideOnEnter)
    void onTriggerEnter(host::Component&) override { gameObject().setActive(false); }
};

TEST(TriggerContacts, AnObjectDeactivatedInsideItsCallbackGetsNoLeave) {
    TriggerScene s;
    // Joins the ContactLog already on the monster, so the same enter callback is both logged and
    // answered by hiding.
    s.monster->gameObject().addComponent<HideOnEnter>();
    s.moveMonster({0, 0, 0});
    EXPECT_EQ(s.log, (std::vector<std::string>{"place enter monster", "monster enter place"}));
    s.moveMonster({0, 0, 0});
    EXPECT_EQ(s.log.size(), 2u);
}

TEST(TriggerContacts, SolidPairsReportCollisionsOnlyWithARigidBody) {
    PhysicsScene s;
    std::vector<std::string> log;
    auto* a = s.box("a", {0, 0, 0}, {1, 1, 1});
    a->gameObject().addComponent<ContactLog>()->out = &log;
    // a spans -0.5 to 0.5 and b spans 0 to 1 along x, so they overlap from the start; the log
    // stays empty only because neither has a rigid body.
    auto* b = s.box("b", {0.5f, 0, 0}, {1, 1, 1});
    b->gameObject().addComponent<ContactLog>()->out = &log;
    s.engine.step(0.02f);
    EXPECT_TRUE(log.empty());
    // One body in the pair is enough, and a kinematic one will do. The overlap is old, but it is
    // reported as new at the next step.
    b->gameObject().addComponent<host::physics::RigidBody>()->isKinematic = true;
    s.engine.step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"a hit b", "b hit a"}));
    b->transform().setPosition({3, 0, 0});
    s.engine.step(0.02f);
    // Looks at the last line only, which is b's, as a is told first.
    EXPECT_EQ(log.back(), "b unhit a");
}

// A collider's contacts follow what changes without moving it as well as its moves: the
// trigger flag, its size, and both sides moving in one step.
TEST(TriggerContacts, ChangesInPlaceStartAndEndContacts) {
    TriggerScene s;
    s.moveMonster({2, 0, 0});  // 0.5 m from the place
    EXPECT_TRUE(s.log.empty());
    s.place->size = {3.2f, 3.2f, 3.2f};  // grows to reach it
    s.engine.step(0.02f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"place enter monster", "monster enter place"}));
    s.place->isTrigger = false;  // two solids without a RigidBody report nothing
    s.engine.step(0.02f);
    EXPECT_EQ(s.log.size(), 4u);
    EXPECT_EQ(s.log.back(), "monster exit place");
    s.place->isTrigger = true;
    s.engine.step(0.02f);
    EXPECT_EQ(s.log.size(), 6u);
    s.place->size = {2, 2, 2};
    s.place->transform().setPosition({0, 0, 0.1f});
    s.monster->transform().setPosition({-0.5f, 0, 0});  // both move, and still meet
    s.engine.step(0.02f);
    EXPECT_EQ(s.log.size(), 6u);
    s.place->transform().setPosition({-5, 0, 0});
    s.monster->transform().setPosition({5, 0, 0});
    s.engine.step(0.02f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"place enter monster", "monster enter place",
                                               "place exit monster", "monster exit place",
                                               "place enter monster", "monster enter place",
                                               "place exit monster", "monster exit place"}));
}

// A collider on a child object follows its parent's moves, though its own transform is never
// set.
TEST(TriggerContacts, AColliderFollowsItsParentsMoves) {
    TriggerScene s;
    host::GameObject* carrier = s.object("carrier", {5, 0, 0});
    s.monster->transform().setParent(&carrier->transform(), false);
    s.monster->transform().setLocalPosition({0, 0, 0});
    s.engine.step(0.02f);
    EXPECT_TRUE(s.log.empty());
    carrier->transform().setPosition({0.5f, 0, 0});
    s.engine.step(0.02f);
    EXPECT_EQ(s.log, (std::vector<std::string>{"place enter monster", "monster enter place"}));
    // Shrunk with its carrier, at 1.5 m it no longer reaches the place's face at 1 m, which
    // the whole sphere would just touch.
    carrier->transform().setLocalScale({0.2f, 0.2f, 0.2f});
    carrier->transform().setPosition({1.5f, 0, 0});
    s.engine.step(0.02f);
    EXPECT_EQ(s.log.size(), 4u);
}

}  // namespace
