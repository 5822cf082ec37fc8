// Transforms: local and world pose, parenting with and without keeping the world pose,
// world-to-local points, sibling order and paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>

#include "host/core/engine.h"

namespace {

using host::Quat;
using host::Scene;
using host::Transform;
using host::Vec3;

// Checks that positions, rotations and scales read correctly through a chain of parents, and stay
// correct when something in the chain changes. Each test builds its own Fixture, whose Room is
// moved, turned and doubled so that confusing local with world values changes the numbers.
// throughChain recomputes a point from local poses alone, as a reference for the matrices that
// transforms keep. Marks from seeWorldPose are later handed to worldPoseChangedSince to learn
// whether the pose has changed since.
void expectNear(Vec3 got, Vec3 want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Room's pose sends a local point (x, y, z) to (10 + 2z, 2y, -2x) in the world, which gives the
// expected numbers in the tests below. Members are initialised in the order declared, so engine
// must come before s, and s before room and bed.
struct Fixture {
    host::Engine engine;
    Scene& s = engine.templates();  // no callbacks needed
    Transform& room = s.createObject("Room")->transform();
    Transform& bed = s.createObject("Bed")->transform();
    Fixture() {
        room.setPosition({10, 0, 0});
        room.setRotation(Quat::euler(0, 90, 0));
        room.setLocalScale({2, 2, 2});
        bed.setPosition({10, 0, 2});
    }
};

TEST(Transform, WorldPoseComposesTheParentChain) {
    Fixture f;
    Transform& lamp = f.s.createObject("Lamp", &f.room)->transform();
    lamp.setLocalPosition({0, 1, 1});
    expectNear(lamp.position(), {12, 2, 0});  // scaled by 2, +z turned to +x
    expectNear(lamp.forward(), {1, 0, 0});
    expectNear(lamp.lossyScale(), {2, 2, 2});
    expectNear(f.room.inverseTransformPoint({12, 2, 0}), {0, 1, 1});
    expectNear(f.room.transformPoint({0, 1, 1}), {12, 2, 0});
    // Relative to Room this is (0, 4, 0), which halved by the scale of 2 gives the local (0, 2,
    // 0).
    lamp.setPosition({10, 4, 0});
    expectNear(lamp.localPosition(), {0, 2, 0});
}

// A point through every local pose up the chain, read afresh.
Vec3 throughChain(const Transform& t, Vec3 p) {
    // Starts with the transform's own local pose and works outward to the root. It reads no world
    // matrix, so a stale one cannot hide in the expected value.
    for (const Transform* x = &t; x; x = x->parent())
        p = host::Mat4::trs(x->localPosition(), x->localRotation(), x->localScale())
                .multiplyPoint(p);
    return p;
}

// The world matrix is kept between reads: every change up the chain must still show.
TEST(Transform, KeptWorldMatrixFollowsEveryChangeUpTheChain) {
    Fixture f;
    Transform& lamp = f.s.createObject("Lamp", &f.room)->transform();
    Transform& bulb = f.s.createObject("Bulb", &lamp)->transform();
    bulb.setLocalPosition({0, 1, 0});
    // A point off the origin also shows errors in rotation and scale, which position() alone could
    // miss.
    const Vec3 p{0.5f, 0, 0};
    auto check = [&](const Transform& t) {
        expectNear(t.transformPoint(p), throughChain(t, p));
        expectNear(t.position(), throughChain(t, {}));
    };
    // Reading before the first change gives the transforms a chance to keep a matrix that the next
    // line must make out of date.
    check(bulb);
    f.room.setLocalPosition({0, 3, 0});  // the grandparent moves
    check(bulb);
    lamp.setLocalEulerAngles({0, 0, 90});  // the parent turns
    check(bulb);
    f.room.setLocalScale({1, 3, 1});
    check(bulb);
    f.room.setRotation(Quat::euler(30, 0, 0));
    check(bulb);
    // From here on Room is no longer above bulb, and the changes to bed must show instead.
    bulb.setParent(&f.bed, false);  // a new parent, local pose kept
    check(bulb);
    f.bed.setPosition({0, 0, 0});
    check(bulb);
    lamp.setParent(&f.bed, true);  // the world pose kept
    check(lamp);
    // bed now has bulb and lamp as children, so the copy has a Bulb of its own. Moving the copy
    // must move that one and leave the original where it was.
    Transform& copy = f.s.instantiate(f.bed.gameObject())->transform();
    copy.setLocalPosition({5, 0, 0});
    check(*copy.find("Bulb"));
    check(bulb);
}

// A reader that saw the world pose (a collider's shape) learns of every change up the chain,
// however others read the pose meanwhile, and of nothing else.
TEST(Transform, ASeenWorldPoseReadsChangedAfterEveryChangeUpTheChain) {
    Fixture f;
    Transform& lamp = f.s.createObject("Lamp", &f.room)->transform();
    Transform& bulb = f.s.createObject("Bulb", &lamp)->transform();
    std::uint64_t mark = bulb.seeWorldPose();
    (void)bulb.position();
    (void)f.room.localToWorldMatrix();
    (void)f.bed.seeWorldPose();
    EXPECT_FALSE(bulb.worldPoseChangedSince(mark)) << "reads change nothing";
    // The order counts: bed becomes an ancestor of bulb only when lamp is moved under it, so the
    // turn of bed has to come after that.
    const std::function<void()> changes[] = {
        [&] {
            f.room.setLocalPosition({0, 3, 0});
        },  // the grandparent moves
        [&] {
            lamp.setLocalEulerAngles({0, 0, 90});
        },
        [&] {
            f.room.setLocalScale({1, 3, 1});
        },
        [&] {
            bulb.setLocalPosition({0, 1, 0});
        },
        [&] {
            bulb.setLocalPosition({0, 1, 0});
        },  // set to what it was: still a change
        [&] { lamp.setParent(&f.bed); },
        [&] { f.bed.setRotation(Quat::euler(0, 45, 0)); },  // the new grandparent turns
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // A fresh mark for each round, so the result depends on this change and not on an earlier
        // one.
        mark = bulb.seeWorldPose();
        (void)lamp.position();  // the parent read, not cleaned
        changes[i]();
        EXPECT_TRUE(bulb.worldPoseChangedSince(mark)) << "change " << i;
        (void)bulb.localToWorldMatrix();  // another reader takes the new matrix
        // Writes to Room once more after another reader has taken the matrix. The mark must still
        // read changed, since reads by others must not clear it.
        f.room.setLocalPosition(f.room.localPosition());
        EXPECT_TRUE(bulb.worldPoseChangedSince(mark)) << "change " << i << ", read elsewhere";
    }
    mark = bulb.seeWorldPose();
    f.room.setLocalPosition({1, 1, 1});
    f.bed.setLocalPosition({2, 2, 2});  // the chain's top, now that the lamp hangs on the bed
    // Room has left the chain by now, so this has to come from moving bed. Below, only Room moves
    // and the mark stays unchanged.
    EXPECT_TRUE(bulb.worldPoseChangedSince(mark));
    mark = bulb.seeWorldPose();
    f.room.setLocalPosition({4, 4, 4});  // no longer up the chain
    EXPECT_FALSE(bulb.worldPoseChangedSince(mark));
}

struct ParentCase {
    bool worldPositionStays;
    Vec3 position;  // world, after parenting
    Vec3 localPosition;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in failure
// messages, so it must stay in the namespace of ParentCase.
void PrintTo(const ParentCase& c, std::ostream* os) {
    *os << (c.worldPositionStays ? "world pose stays" : "local pose stays") << ": position "
        << c.position << ", local " << c.localPosition;
}

class SetParentTest : public ::testing::TestWithParam<ParentCase> {};

TEST_P(SetParentTest, KeepsTheWorldPoseOrTheLocalPoseAsAsked) {
    Fixture f;
    const ParentCase c = GetParam();
    f.bed.setParent(&f.room, c.worldPositionStays);
    EXPECT_EQ(f.bed.parent(), &f.room);
    expectNear(f.bed.position(), c.position);
    expectNear(f.bed.localPosition(), c.localPosition);
    if (c.worldPositionStays) {
        // Room is scaled by 2, so keeping a world scale of 1 means that bed's local scale has to
        // shrink to a half.
        expectNear(f.bed.lossyScale(), {1, 1, 1});
        expectNear(f.bed.forward(), Vec3::forward());
    }
    // Leaving the parent with the world pose kept must not move bed, whichever way it was
    // attached.
    f.bed.setParent(nullptr, true);
    expectNear(f.bed.position(), c.position);
}

// Keeping the world pose, bed is (0, 0, 2) from Room, which is (-1, 0, 0) locally since world z is
// -2x. Keeping the local (10, 0, 2) puts it at (10 + 4, 0, -20) in the world.
INSTANTIATE_TEST_SUITE_P(Modes, SetParentTest,
                         ::testing::Values(ParentCase{true, {10, 0, 2}, {-1, 0, 0}},
                                           ParentCase{false, {14, 0, -20}, {10, 0, 2}}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaced text of PrintTo would not do.
                             return std::string(info.param.worldPositionStays ? "KeepWorld"
                                                                              : "KeepLocal");
                         });

TEST(Transform, ParentingUnderItsOwnDescendantIsAnError) {
    Fixture f;
    Transform& child = f.s.createObject("Child", &f.room)->transform();
    EXPECT_THROW(f.room.setParent(&child), std::invalid_argument);
    EXPECT_THROW(f.room.setParent(&f.room), std::invalid_argument);
    // The refused calls must leave the hierarchy as it was.
    EXPECT_EQ(f.room.parent(), nullptr);
}

TEST(Transform, SiblingIndexReadsAndMovesAmongChildrenAndRoots) {
    Fixture f;
    Transform* kids[3];
    for (int i = 0; i < 3; ++i)
        kids[i] = &f.s.createObject("k" + std::to_string(i), &f.room)->transform();
    EXPECT_EQ(kids[2]->siblingIndex(), 2);
    // The order becomes k2, k0, k1, which puts k0 at index 1.
    kids[2]->setSiblingIndex(0);
    EXPECT_EQ(f.room.child(0), kids[2]);
    EXPECT_EQ(kids[0]->siblingIndex(), 1);
    kids[2]->setSiblingIndex(99);  // clamped: last
    EXPECT_EQ(f.room.child(2), kids[2]);
    // Reading a child out of range throws, whereas setting an index out of range is clamped.
    EXPECT_THROW(f.room.child(3), std::out_of_range);
    // Roots have an order among themselves too: Room was created first, and moving bed to 0 pushes
    // it to 1.
    EXPECT_EQ(f.room.siblingIndex(), 0);
    f.bed.setSiblingIndex(0);
    EXPECT_EQ(f.bed.siblingIndex(), 0);
    EXPECT_EQ(f.room.siblingIndex(), 1);
}

TEST(Transform, FindWalksAPathOfChildNames) {
    Fixture f;
    Transform& a = f.s.createObject("A", &f.room)->transform();
    Transform& b = f.s.createObject("B", &a)->transform();
    EXPECT_EQ(f.room.find("A/B"), &b);
    EXPECT_EQ(f.room.find("A"), &a);
    // Each part of the path names a direct child, so the grandchild B is not found without A.
    EXPECT_EQ(f.room.find("B"), nullptr);
    EXPECT_EQ(f.room.find("A/C"), nullptr);
    // path() starts with a slash and the root's name, while find() takes names relative to the
    // transform it is called on.
    EXPECT_EQ(b.gameObject().path(), "/Room/A/B");
    EXPECT_TRUE(b.isChildOf(f.room));
    EXPECT_FALSE(f.room.isChildOf(b));
    EXPECT_EQ(b.root(), &f.room);
}

TEST(Transform, EulerAnglesReadInZeroTo360) {
    Fixture f;
    f.bed.setEulerAngles({0, -90, 0});
    expectNear(f.bed.eulerAngles(), {0, 270, 0}, 1e-3f);
    f.bed.setParent(&f.room, true);
    // The world yaw of 270 less Room's 90 leaves a local yaw of 180.
    expectNear(f.bed.localEulerAngles(), {0, 180, 0}, 1e-3f);
    // The target is a world point, so bed must face world back although its parent is turned.
    f.bed.lookAt(f.bed.position() + Vec3{0, 0, -5});
    expectNear(f.bed.forward(), Vec3::back());
}

}  // namespace
