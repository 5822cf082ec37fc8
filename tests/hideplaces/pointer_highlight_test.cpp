/*
 * Runs the hide place systems for loading, pointing and highlighting against two hand-built
 * places. The fixture creates the monster and the places first and lets the loading system collect
 * them, since the other two systems work on that result. Tests then move the monster or change
 * flags, call OnUpdate by hand once for each simulated frame, and look at the pointer parts or the
 * materials.
 */
#include <gtest/gtest.h>

#include "hideplaces/hide_place_fixture.h"
#include "hideplaces/hide_place_highlighting_system.h"
#include "hideplaces/hide_place_loading_system.h"
#include "hideplaces/hide_place_pointer_system.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "support/gameplay_scene.h"

namespace {

using namespace Orvane;
using hideplace_test::HidePlaceOptions;

// The wardrobe at the origin has a pointer, while the bed stands 20 units away without one. Each
// pointer update therefore also passes a place that has nothing to show.
class HidePlaceSystems : public gameplay_test::GameplayScene {
public:
    HidePlaceSystems() {
        auto* monsterObject = scene().createObject("Monster");
        monster = monsterObject->addComponent<PlayerComponent>();
        hideable = monsterObject->addComponent<HideableComponent>();
        monster->HideableComponent = hideable;
        game->Player = monster;
        config->HighlightingMaterial =
            std::make_shared<host::render::Material>(host::Color{1, 0.9f, 0.3f, 1});
        wardrobe = hideplace_test::makeHidePlace(scene(), "Wardrobe", {.position = {0, 0, 0}});
        bed = hideplace_test::makeHidePlace(scene(), "Bed",
                                            {.position = {-20, 0, 0}, .withPointer = false});
        // Set before the loading system's OnInit, which passes the vibration switch on to the
        // places; a later change would come too late for the loading test. OnInit also needs both
        // places to exist already.
        player->IsVibroOn = true;
        addSystem<HidePlaceLoadingSystem>()->OnInit();
        pointers = addSystem<HidePlacePointerSystem>();
        highlighting = addSystem<HidePlaceHighlightingSystem>();
    }
    void monsterAt(host::Vec3 p) { monster->transform().setPosition(p); }
    // A part counts as shown only when its object is active and its animator flag is set. This is
    // not the opposite of partsHidden(): a part with just one of the two fails both checks.
    bool partsShown() const {
        for (auto* part : wardrobe.pointerParts) {
            if (!part->gameObject().activeSelf()) return false;
            if (!part->getComponent<host::anim::Animator>()->getBool("point")) return false;
        }
        return true;
    }
    bool partsHidden() const {
        for (auto* part : wardrobe.pointerParts) {
            if (part->gameObject().activeSelf()) return false;
            if (part->getComponent<host::anim::Animator>()->getBool("point")) return false;
        }
        return true;
    }

    PlayerComponent* monster = nullptr;
    HideableComponent* hideable = nullptr;
    hideplace_test::HidePlace wardrobe;
    hideplace_test::HidePlace bed;
    HidePlacePointerSystem* pointers = nullptr;
    HidePlaceHighlightingSystem* highlighting = nullptr;
};

// The list follows creation order, wardrobe before bed. OnInit ran in the fixture's constructor,
// so the test only reads the results.
TEST_F(HidePlaceSystems, LoadingListsAndReadiesEveryActivePlaceWithTheVibrationSwitch) {
    ASSERT_EQ(game->HidePlaceList.size(), 2u);
    EXPECT_EQ(game->HidePlaceList[0].get(), wardrobe.place);
    EXPECT_EQ(game->HidePlaceList[1].get(), bed.place);
    EXPECT_TRUE(wardrobe.place->_isVibroOn);
    EXPECT_TRUE(wardrobe.collider->isTrigger);
    EXPECT_TRUE(bed.obstacle->carving());
}

// One row: where the monster stands, what else is going on, and whether the wardrobe's pointer
// should show. The last flag has a default so that rows which don't need it can leave it out.
struct PointerCase {
    const char* name;
    host::Vec3 monsterAt;
    bool hiding;
    bool wrecked;
    bool shown;
    bool someoneAngry = false;  // nobody can hide then
};

void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.name << ": monster at " << c.monsterAt << (c.hiding ? ", hiding" : "")
        << (c.wrecked ? ", wrecked" : "") << (c.someoneAngry ? ", someone angry" : "") << " -> "
        << (c.shown ? "shown" : "hidden");
}

// HidePlaceSystems is already a complete fixture, so only the parameter interface is added here.
class Pointer : public HidePlaceSystems, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(Pointer, ShowsForAnIntactPlaceWithinReachWhileTheMonsterIsOutside) {
    const PointerCase& c = GetParam();
    monsterAt(c.monsterAt);
    hideable->IsHiding = c.hiding;
    if (c.wrecked) wardrobe.place->DestroyPlace();
    // A person exists in every row, angry or calm, so the rows that expect a pointer also prove
    // that a calm one does not block it. The mob is created after loading and has to be listed by
    // hand.
    auto* mob = scene().createObject("Person")->addComponent<PeacefulMobComponent>();
    mob->IsAngry = c.someoneAngry;
    game->PeacefulMobList.emplace_back(mob);
    pointers->OnUpdate();
    EXPECT_EQ(wardrobe.pointer->IsPointing(), c.shown);
    EXPECT_TRUE(c.shown ? partsShown() : partsHidden());
}

// The reach is 7 and includes the limit itself. Distance is measured in three dimensions: {0, 4,
// 5.8} is only 5.8 away on the ground, but the square root of 16 + 33.64 is about 7.05, so the
// pointer stays hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pointer,
    ::testing::Values(PointerCase{"Near", {2, 0, 1}, false, false, true},
                      PointerCase{"ExactlyAtTheDistance", {0, 0, 7}, false, false, true},
                      PointerCase{"HeightCountsToo", {0, 4, 5.8f}, false, false, false},
                      PointerCase{"JustBeyond", {0, 0, 7.01f}, false, false, false},
                      PointerCase{"WhileHiding", {1, 0, 0}, true, false, false},
                      PointerCase{"Wrecked", {1, 0, 0}, false, true, false},
                      PointerCase{"WhileSomeoneIsAngry", {1, 0, 0}, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the single-update rows above, this keeps one system going through several changes, so it
// also catches state carried wrongly from one frame to the next.
TEST_F(HidePlaceSystems, PointersFollowTheMonsterHidingAndAWreck) {
    monsterAt({1, 0, 1});
    pointers->OnUpdate();
    ASSERT_TRUE(partsShown());

    hideable->IsHiding = true;
    pointers->OnUpdate();
    EXPECT_TRUE(partsHidden()) << "off in the frame the monster hides";
    hideable->IsHiding = false;
    pointers->OnUpdate();
    EXPECT_TRUE(partsShown()) << "back once it is out";

    wardrobe.place->DestroyPlace();
    pointers->OnUpdate();
    EXPECT_TRUE(partsHidden());
    // Well within reach and not hiding, so the wreck is the only reason left for the pointer to
    // stay off.
    monsterAt({0.5f, 0, 0});
    pointers->OnUpdate();
    EXPECT_TRUE(partsHidden()) << "a wrecked place never points again";
}

// Materials are compared by pointer. Each place's own material is noted before the first update,
// because afterwards the renderer may already wear the highlight.
TEST_F(HidePlaceSystems, TheHighlightedPlaceWearsTheConfiguredMaterialOnlyWhileFlagged) {
    const auto wardrobeOwn = wardrobe.bodyRenderer->sharedMaterial();
    const auto bedOwn = bed.bodyRenderer->sharedMaterial();
    bed.place->IsHighlighted = true;
    highlighting->OnUpdate();
    EXPECT_EQ(bed.bodyRenderer->sharedMaterial(), config->HighlightingMaterial)
        << "a place without a pointer still takes part";
    EXPECT_EQ(wardrobe.bodyRenderer->sharedMaterial(), wardrobeOwn);

    bed.place->IsHighlighted = false;
    highlighting->OnUpdate();
    EXPECT_EQ(bed.bodyRenderer->sharedMaterial(), bedOwn);

    // Something else swapping the material is undone by the next frame.
    wardrobe.bodyRenderer->setMaterial(config->HighlightingMaterial);
    // The wardrobe's flag never changed, so a system that reacted only to flag changes would miss
    // this swap. It has to compare the worn material on every update.
    highlighting->OnUpdate();
    EXPECT_EQ(wardrobe.bodyRenderer->sharedMaterial(), wardrobeOwn);
}

}  // namespace
