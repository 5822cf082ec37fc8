/*
 * Checks one hide place at a time through its life: set-up, highlighting, scare, wreck, and the
 * withdrawal of a nearby destination. Each test builds a place with the shared builder, calls
 * InitializeVariables() before the action it is about, and then reads the components directly.
 * Effects that leave no lasting state, such as sounds, vibrations and animation changes, are read
 * from trace recorders that the base fixture attaches to the engine.
 */
#include <gtest/gtest.h>

#include "hideplaces/hide_place_fixture.h"
#include "support/gameplay_scene.h"
#include "support/trace_recorder.h"

namespace {

using namespace Orvane;
using hideplace_test::HidePlaceOptions;

// Adds the recorders and their readers to the gameplay scene. Places made here share one name, so
// tests tell them apart by the returned handles.
class HidePlaceTest : public gameplay_test::GameplayScene {
public:
    hideplace_test::HidePlace make(HidePlaceOptions o = {}) {
        return hideplace_test::makeHidePlace(scene(), "Wardrobe", o);
    }
    int haptics(const std::string& kind) const {
        int n = 0;
        // The comparison gives 0 or 1 and is added to the count. An event without a kind reads as
        // an empty string, so it matches none of the kinds asked for here.
        for (auto& e : hapticTrace.events) n += e.value("kind", "") == kind;
        return n;
    }
    // Clip names in the order they were recorded, repeats included, so a test can check order and
    // number in one comparison.
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        for (auto& e : soundTrace.events) out.push_back(e.value("clip", ""));
        return out;
    }
    // The recorders are built from the base class's engine, which exists by then because bases are
    // constructed before members. They are therefore listening before a test makes its first
    // place.
    testing_support::TraceRecorder hapticTrace{engine, "haptic"};
    testing_support::TraceRecorder soundTrace{engine, "sound"};
    testing_support::TraceRecorder animTrace{engine, "anim_state"};
};

// Says where the main renderer sits, as the place must find it both on itself and on a child.
struct RendererCase {
    const char* name;
    bool onRoot;
};

void PrintTo(const RendererCase& c, std::ostream* os) {
    *os << c.name;
}

class HidePlaceSetUp : public HidePlaceTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(HidePlaceSetUp, FreezesCarvesTriggersAndFindsItsParts) {
    auto h = make({.rendererOnRoot = GetParam().onRoot});
    // The flags are raised first, so the checks below show that initialising clears them and not
    // merely that they start out false.
    h.place->IsDestroyed = h.place->ShouldBeDestroyed = h.place->IsHighlighted = true;
    h.place->InitializeVariables();

    EXPECT_FALSE(h.place->IsDestroyed);
    EXPECT_FALSE(h.place->ShouldBeDestroyed);
    EXPECT_FALSE(h.place->IsHighlighted);
    EXPECT_TRUE(h.obstacle->carving());
    EXPECT_EQ(h.place->NavMeshObstacle(), h.obstacle);
    EXPECT_EQ(h.place->RigidBody.get(), h.body);
    EXPECT_EQ(h.body->constraints, host::physics::RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(h.collider->isTrigger);
    EXPECT_EQ(h.place->Renderer(), h.bodyRenderer) << "the main body, not a piece below it";
    // The material worn at set-up is remembered, as StopHighlighting() has to put it back later.
    EXPECT_EQ(h.place->_standardMaterial, h.bodyRenderer->sharedMaterial());
    EXPECT_EQ(h.place->_scareAnim.get(), h.scareAnim);
    // The scare animation, the debris and the pointer parts start hidden, and later calls bring
    // them out. A part left active here would show on an untouched place.
    EXPECT_FALSE(h.scareAnim->gameObject().activeSelf());
    EXPECT_EQ(h.place->_audioSource.get(), h.audio);
    EXPECT_FALSE(h.garbage->gameObject().activeSelf());
    for (auto* part : h.pointerParts) EXPECT_FALSE(part->gameObject().activeSelf());
    EXPECT_FALSE(h.pointer->IsPointing());
    EXPECT_EQ(h.place->ScareSpawner(), h.exit);
}

// The last argument turns each row into a test name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Renderers, HidePlaceSetUp,
                         ::testing::Values(RendererCase{"OnAChild", false},
                                           RendererCase{"OnThePlaceItself", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both halves expect a runtime_error from set-up, so a wiring mistake shows at once and not later
// in play. The first also requires the message to name the field that is empty.
TEST_F(HidePlaceTest, APlaceWiredWronglySaysWhatIsMissing) {
    auto noGarbage = make();
    noGarbage.place->_garbage = nullptr;
    EXPECT_THROW(
        {
            try {
                noGarbage.place->InitializeVariables();
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("_garbage"), std::string::npos) << e.what();
                // Thrown on after the message is checked, because EXPECT_THROW has to see the
                // exception leave the block.
                throw;
            }
        },
        std::runtime_error);

    auto noScareAnim = make();
    scene().destroy(noScareAnim.scareAnim->gameObject());
    // Frames are run before set-up, so the result does not depend on whether destroy() removes the
    // object at once or later.
    frames();
    EXPECT_THROW(noScareAnim.place->InitializeVariables(), std::runtime_error);
}

TEST_F(HidePlaceTest, HighlightingAndStoppingActOnTheChildRenderer) {
    auto h = make();
    h.place->InitializeVariables();
    const auto own = h.bodyRenderer->sharedMaterial();
    // A separate material object, since the checks compare pointers and not colours.
    auto glow = std::make_shared<host::render::Material>(host::Color{1, 1, 0, 1});
    h.place->HighlightWithMatrial(glow);
    EXPECT_EQ(h.bodyRenderer->sharedMaterial(), glow);
    // The trim hangs below the body, and the highlight must stay on the one renderer the place
    // found.
    EXPECT_NE(h.trimRenderer->sharedMaterial(), glow);
    h.place->StopHighlighting();
    EXPECT_EQ(h.bodyRenderer->sharedMaterial(), own);
}

// Vibration and sound have separate switches, so the four rows cover each combination and show
// that neither depends on the other.
struct WreckCase {
    const char* name;
    bool vibro;
    bool sound;
};

void PrintTo(const WreckCase& c, std::ostream* os) {
    *os << c.name << ": vibration " << (c.vibro ? "on" : "off") << ", sound "
        << (c.sound ? "on" : "off");
}

class HidePlaceWreck : public HidePlaceTest, public ::testing::WithParamInterface<WreckCase> {};

TEST_P(HidePlaceWreck, TheBodyGoesTheDebrisAndDustComeWithTheSwitchesEffects) {
    const WreckCase& c = GetParam();
    auto h = make();
    h.place->InitializeVariables();
    // Raised to show at the end that wrecking leaves this request flag set, while IsDestroyed
    // records that it was carried out.
    h.place->ShouldBeDestroyed = true;
    h.place->SetVibro(c.vibro);
    h.place->SetIsSoundOn(c.sound);
    // No frame is run after this call, so what follows must have happened within it.
    h.place->DestroyPlace();

    EXPECT_FALSE(h.bodyRenderer->enabled());
    EXPECT_TRUE(h.place->IsDestroyed);
    EXPECT_TRUE(h.garbage->gameObject().activeSelf());
    EXPECT_TRUE(h.dust->isPlaying());
    // Exactly one impact or none. A plain check for presence would miss a vibration fired twice.
    EXPECT_EQ(haptics("rigidImpact"), c.vibro ? 1 : 0);
    EXPECT_EQ(clips(), c.sound ? std::vector<std::string>{"crash"} : std::vector<std::string>{});
    // What the wreck leaves alone.
    EXPECT_TRUE(h.collider->enabled());
    EXPECT_TRUE(h.obstacle->carving());
    EXPECT_TRUE(h.place->ShouldBeDestroyed);
}

INSTANTIATE_TEST_SUITE_P(Switches, HidePlaceWreck,
                         ::testing::Values(WreckCase{"BothOff", false, false},
                                           WreckCase{"VibrationOnly", true, false},
                                           WreckCase{"SoundOnly", false, true},
                                           WreckCase{"BothOn", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Frame counts on either side of the moment the debris vanishes, so a row catches both too early
// and too late.
struct DebrisCase {
    const char* name;
    float existDuration;
    int stillShownAfter;  // frames after the wreck that still show the debris
    int goneAfter;        // frames after the wreck by which debris and place are hidden
};

void PrintTo(const DebrisCase& c, std::ostream* os) {
    *os << c.name << ": " << c.existDuration << " s, shown after " << c.stillShownAfter
        << " frames, gone after " << c.goneAfter;
}

class Debris : public HidePlaceTest, public ::testing::WithParamInterface<DebrisCase> {};

TEST_P(Debris, HidesItsParentAndThenItselfAfterItsDuration) {
    const DebrisCase& c = GetParam();
    auto h = make({.existDuration = c.existDuration});
    h.place->InitializeVariables();
    // Runs before the wreck, so the frame counts that follow start from a place that has already
    // been in the running scene.
    frames();
    h.place->DestroyPlace();
    frames(c.stillShownAfter);
    EXPECT_TRUE(h.garbage->gameObject().activeSelf());
    EXPECT_TRUE(h.root->activeSelf());
    // Only the difference is stepped, so the total since the wreck is goneAfter: 29 and then 2
    // more make 31.
    frames(c.goneAfter - c.stillShownAfter);
    EXPECT_FALSE(h.garbage->gameObject().activeSelf());
    EXPECT_FALSE(h.root->activeSelf()) << "the wrecked piece goes with its debris";
}

// 60 frames a second: half a second is 30 frames, give or take the float clock's last bit.
INSTANTIATE_TEST_SUITE_P(Durations, Debris,
                         ::testing::Values(DebrisCase{"ZeroGoesAtTheFirstCheck", 0, 0, 1},
                                           DebrisCase{"HalfASecond", 0.5f, 29, 31}),
                         [](const auto& info) { return std::string(info.param.name); });

// canRemove is the expected answer: true just when there is a destination that is neither occupied
// nor blocked.
struct NearDestinationCase {
    const char* name;
    bool hasDestination;
    bool occupied;
    bool blocked;
    bool canRemove;
};

void PrintTo(const NearDestinationCase& c, std::ostream* os) {
    *os << c.name << ": " << (c.hasDestination ? "" : "no destination, ")
        << (c.occupied ? "occupied, " : "") << (c.blocked ? "blocked, " : "")
        << (c.canRemove ? "removable" : "kept");
}

class NearDestination : public HidePlaceTest,
                        public ::testing::WithParamInterface<NearDestinationCase> {};

TEST_P(NearDestination, IsWithdrawnOnlyWhenFree) {
    const NearDestinationCase& c = GetParam();
    auto h = make();
    // Stays null in the row without a destination. The removable branch can use it unchecked
    // because canRemove is true only where hasDestination is, while the refusing branch has to
    // test it.
    RandomMovementDestinationComponent* d = nullptr;
    if (c.hasDestination) {
        d = scene().createObject("SofaSpot")->addComponent<RandomMovementDestinationComponent>();
        d->_isOccupied = c.occupied;
        d->_isBlocked = c.blocked;
        h.place->_nearRandomDestination = d;
    }
    h.place->InitializeVariables();
    EXPECT_EQ(h.place->CanRemoveNearDestination(), c.canRemove);

    // Leaves out what set-up logged, so the message lists can be compared exactly.
    log.clear();
    h.place->RemoveNearRandomDestination();
    if (c.canRemove) {
        // A withdrawn destination is both blocked and inactive, so a second request to remove it
        // would be refused like the row "Blocked".
        EXPECT_TRUE(d->IsBlocked());
        EXPECT_FALSE(d->gameObject().activeSelf());
        EXPECT_EQ(log.texts(host::log::Level::Info),
                  std::vector<std::string>{"Destination SofaSpot removed."});
        EXPECT_TRUE(log.texts(host::log::Level::Error).empty());
    } else {
        EXPECT_EQ(log.texts(host::log::Level::Error),
                  std::vector<std::string>{"Cannot remove near destination."});
        if (d) {
            // A refused request must leave the destination as the row set it up, which for
            // "Blocked" means still blocked.
            EXPECT_EQ(d->IsBlocked(), c.blocked) << "nothing changes";
            EXPECT_TRUE(d->gameObject().activeSelf());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, NearDestination,
    ::testing::Values(NearDestinationCase{"None", false, false, false, false},
                      NearDestinationCase{"Free", true, false, false, true},
                      NearDestinationCase{"Occupied", true, true, false, false},
                      NearDestinationCase{"Blocked", true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The second call comes while the half-second scare is still running. The sound is played anew,
// giving two trace entries, but the animator must enter "scare" once, so the movement is not cut
// short.
TEST_F(HidePlaceTest, ScaringAgainRestartsTheScreamButNotTheAnimation) {
    auto h = make();
    h.place->InitializeVariables();
    h.place->SetIsSoundOn(true);
    h.place->StartScare();
    frames();
    h.place->StartScare();
    frames();
    EXPECT_EQ(clips(), (std::vector<std::string>{"scream", "scream"}));
    int scareEntries = 0;
    // Counts entries into the scare state. The return to "idle" has another target and is left
    // out.
    for (auto& e : animTrace.events) scareEntries += e.value("to", "") == "scare";
    EXPECT_EQ(scareEntries, 1);
    EXPECT_TRUE(h.scareAnim->IsScaring());
}

TEST_F(HidePlaceTest, ScaringWithTheSoundOffIsSilent) {
    auto h = make();
    h.place->InitializeVariables();
    h.place->SetIsSoundOn(false);
    h.place->StartScare();
    frames();
    EXPECT_TRUE(clips().empty());
    // The switch mutes the scream alone, and the scare animation must still come out.
    EXPECT_TRUE(h.scareAnim->gameObject().activeSelf());
}

}  // namespace
