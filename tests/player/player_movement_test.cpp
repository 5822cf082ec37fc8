/*
 * Runs the monster's movement and animation systems by hand, a frame at a time, in a small scene
 * with a floor, an agent, an animator and a joystick. The fixture builds the scene and then runs
 * the loading systems, which record what they find in the shared game data. A stick value passes
 * through the joystick to the movement system, which turns and shifts the monster and sets
 * IsMoving; the animation system then carries IsMoving to the animator's walk flag. Further tests
 * swap or restart the joystick after a hide, and check the errors for a missing template or
 * monster.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/anim/animator.h"
#include "host/anim/animator_setup.h"
#include "host/nav/navigation_agent.h"
#include "host/ui/joystick.h"
#include "player/hideable_component.h"
#include "player/joystick_loading_system.h"
#include "player/player_anim_component.h"
#include "player/player_animation_system.h"
#include "player/player_component.h"
#include "player/player_loading_system.h"
#include "player/player_movement_system.h"
#include "support/gameplay_scene.h"

namespace {

using namespace Orvane;
// Seconds in one frame, the unit of the expected offsets: a full stick at max speed 4 moves 4 /
// 60, about 0.067 metres.
constexpr float kFrame = 1.0f / 60;

class PlayerMovement : public gameplay_test::GameplayScene {
public:
    // The scene has to be complete before the three OnInit calls at the end, because loading looks
    // up the monster, its parts and the joystick's place among its siblings.
    PlayerMovement() {
        floorWithSurface()->buildNavMesh();
        monster = scene().createObject("Monster");
        // Starting at yaw 90 makes both a turn to 0 and an unwanted turn on a released stick
        // visible.
        monster->transform().setEulerAngles({0, 90, 0});
        monster->addComponent<host::nav::NavigationAgent>();
        auto* animator = monster->addComponent<host::anim::Animator>();
        // The parameter must have the same name as _walkAnimName below, since walkFlag() reads it
        // by that name.
        animator->setup = host::anim::AnimatorSetupBuilder("Monster")
                              .boolParameter("Walk")
                              .state("Idle", host::anim::ClipKind::Idle, 1, true)
                              .build();
        monster->addComponent<PlayerAnimComponent>()->_walkAnimName = "Walk";
        monster->addComponent<HideableComponent>();
        monsterComponent = monster->addComponent<PlayerComponent>();
        monsterComponent->_maxSpeed = 4;

        screen = scene().createObject("JoystickScreen");
        // With a sibling on either side the joystick has index 1, so a replacement put first or
        // appended last would be noticed.
        scene().createObject("Before", &screen->transform());
        joystick = scene()
                       .createObject("Joystick", &screen->transform())
                       ->addComponent<host::ui::Joystick>();
        scene().createObject("After", &screen->transform());

        auto* loading = addSystem<PlayerLoadingSystem>();
        auto* animLoading = addSystem<PlayerAnimationLoadingSystem>();
        auto* joystickLoading = addSystem<JoystickLoadingSystem>();
        joystickLoading->joystick = joystick;
        movement = addSystem<PlayerMovementSystem>();
        animation = addSystem<PlayerAnimationSystem>();
        frames(2);  // agents on the mesh, the level's joystick past its first frame
        loading->OnInit();
        animLoading->OnInit();
        joystickLoading->OnInit();
    }

    // The value holds until it is set again: the hide tests set it once and still expect movement
    // from it after the widget has started afresh.
    void stick(host::Vec2 v) { ui.input().setLeftStick(v); }
    // One movement frame and one animation frame, as the state would run them.
    void moveFrame() {
        // Movement goes first because the animation system reads the IsMoving it sets. The other
        // way round the walk flag would lag a frame behind.
        movement->OnUpdate();
        animation->OnUpdate();
    }
    bool walkFlag() const { return monster->getComponent<host::anim::Animator>()->getBool("Walk"); }
    float yaw() const { return monster->transform().eulerAngles().y; }

    host::GameObject* monster = nullptr;
    PlayerComponent* monsterComponent = nullptr;
    host::GameObject* screen = nullptr;
    host::ui::Joystick* joystick = nullptr;
    PlayerMovementSystem* movement = nullptr;
    PlayerAnimationSystem* animation = nullptr;
};

TEST_F(PlayerMovement, LoadingFindsTheMonsterAndItsParts) {
    EXPECT_EQ(game->Player.get(), monsterComponent);
    EXPECT_EQ(monsterComponent->HideableComponent.get(),
              monster->getComponent<HideableComponent>());
    EXPECT_EQ(monsterComponent->AnimComponent.get(), monster->getComponent<PlayerAnimComponent>());
    // The fixture sets no speed on the agent, so this 4 is _maxSpeed, carried over by the loading.
    EXPECT_FLOAT_EQ(monsterComponent->NavAgent()->speed, 4);
    EXPECT_EQ(game->Joystick.get(), joystick);
    EXPECT_EQ(game->JoystickSiblingIndex, 1);
}

struct StickCase {
    const char* name;
    host::Vec2 stick;
    float maxSpeed;
    float wantYaw;          // degrees; 90 is where the monster started
    host::Vec3 wantOffset;  // metres in one frame
    // False for a zero max speed even with the stick pushed: it tells of movement, not of input.
    bool wantMoving;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StickCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const StickCase& c, std::ostream* os) {
    *os << c.name << ": stick " << c.stick << ", max speed " << c.maxSpeed << " -> yaw "
        << c.wantYaw << ", offset " << c.wantOffset;
}

class PlayerMovementStick : public PlayerMovement,
                            public ::testing::WithParamInterface<StickCase> {};

TEST_P(PlayerMovementStick, TurnsAtOnceAndMovesByMaxSpeedTimesStickTimesFrame) {
    const StickCase& c = GetParam();
    // Set after loading has run, so the movement system must read _maxSpeed at the update itself:
    // the diagonal case moves 0.6 * 5 / 60 = 0.05 along x, where the loaded 4 would give 0.04.
    monsterComponent->_maxSpeed = c.maxSpeed;
    stick(c.stick);
    const host::Vec3 before = monster->transform().position();
    moveFrame();
    const host::Vec3 moved = monster->transform().position() - before;
    EXPECT_NEAR(yaw(), c.wantYaw, 0.01f);
    EXPECT_NEAR(moved.x, c.wantOffset.x, 1e-4f);
    EXPECT_NEAR(moved.z, c.wantOffset.z, 1e-4f);
    EXPECT_EQ(monsterComponent->IsMoving, c.wantMoving);
    EXPECT_EQ(walkFlag(), c.wantMoving);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, PlayerMovementStick,
    ::testing::Values(
        StickCase{"Released", {0, 0}, 4, 90, {0, 0, 0}, false},
        StickCase{"StraightUpWalksWorldForward", {0, 1}, 4, 0, {0, 0, 4 * kFrame}, true},
        StickCase{"HalfWayIsHalfSpeed", {0, 0.5f}, 4, 0, {0, 0, 2 * kFrame}, true},
        StickCase{"LeftFacesMinusX", {-1, 0}, 4, 270, {-4 * kFrame, 0, 0}, true},
        StickCase{
            "Diagonal", {0.6f, 0.8f}, 5, 36.87f, {0.6f * 5 * kFrame, 0, 0.8f * 5 * kFrame}, true},
        StickCase{"ZeroMaxSpeedTurnsButStays", {1, 0}, 0, 90, {0, 0, 0}, false},
        StickCase{"ZeroMaxSpeedTurnsToo", {0, -1}, 0, 180, {0, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerMovement, AHiddenMonsterKeepsItsStateAndItsJoystickReplacementWaits) {
    stick({0, 1});
    moveFrame();
    ASSERT_TRUE(monsterComponent->IsMoving);

    auto* templateRoot = engine.templates().createObject("JoystickTemplate");
    templateRoot->addComponent<host::ui::Joystick>();
    // This template's object name differs from that of the level's widget, and a new widget is
    // expected. The next test gives both the same name and expects the old widget back.
    movement->JoystickTemplate = templateRoot;
    movement->JoystickScreen = &screen->transform();

    monster->setActive(false);
    joystick->gameObject().setActive(false);
    game->ShouldReloadJoystick = true;
    const host::Vec3 hiddenAt = monster->transform().position();
    frames();
    moveFrame();
    EXPECT_EQ(game->Joystick.get(), joystick);
    EXPECT_TRUE(game->ShouldReloadJoystick);
    EXPECT_TRUE(monsterComponent->IsMoving) << "frozen while hidden";
    EXPECT_TRUE(walkFlag()) << "the walk flag follows IsMoving also while hidden";
    EXPECT_EQ(monster->transform().position(), hiddenAt);

    // Coming out: the old widget shown again does not cancel the replacement.
    monster->setActive(true);
    joystick->gameObject().setActive(true);
    frames();
    moveFrame();
    host::ui::Joystick* fresh = game->Joystick.get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, joystick);
    EXPECT_FALSE(game->ShouldReloadJoystick);
    EXPECT_EQ(fresh->transform().parent(), &screen->transform());
    EXPECT_EQ(fresh->transform().siblingIndex(), 1);
    EXPECT_FALSE(monsterComponent->IsMoving) << "a fresh widget reads no input in its first frame";
    EXPECT_EQ(monster->transform().position(), hiddenAt);

    frames();  // the old widget is destroyed at the end of the frame
    // Before, the new joystick and After: the old widget has left and the new one holds its slot.
    EXPECT_EQ(screen->transform().childCount(), 3);
    moveFrame();
    EXPECT_TRUE(monsterComponent->IsMoving);
    EXPECT_GT(monster->transform().position().z, hiddenAt.z);
}

TEST_F(PlayerMovement, AJoystickOfTheTemplatesMakeIsStartedAfreshInItsPlace) {
    auto* templateRoot = engine.templates().createObject("Joystick");
    templateRoot->addComponent<host::ui::Joystick>();
    movement->JoystickTemplate = templateRoot;
    movement->JoystickScreen = &screen->transform();
    stick({0, 1});
    moveFrame();
    ASSERT_TRUE(monsterComponent->IsMoving);

    monster->setActive(false);
    joystick->gameObject().setActive(false);
    game->ShouldReloadJoystick = true;
    frames();
    // The joystick stays switched off here, so it is the movement system that has to turn it on
    // again in moveFrame().
    monster->setActive(true);
    frames();
    moveFrame();
    EXPECT_EQ(game->Joystick.get(), joystick) << "the same widget, no new objects";
    EXPECT_TRUE(joystick->gameObject().activeSelf());
    EXPECT_FALSE(game->ShouldReloadJoystick);
    EXPECT_EQ(joystick->transform().siblingIndex(), 1);
    EXPECT_FALSE(monsterComponent->IsMoving) << "it reads no input in its first frame";
    frames();
    EXPECT_EQ(screen->transform().childCount(), 3);
    moveFrame();
    EXPECT_TRUE(monsterComponent->IsMoving);
}

TEST_F(PlayerMovement, AReplacementWithoutATemplateSaysWhatIsMissing) {
    game->ShouldReloadJoystick = true;
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked as well.
    try {
        movement->OnUpdate();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("JoystickTemplate"), std::string::npos) << e.what();
    }
}

// Built without the fixture, whose constructor would put a monster in the scene. The system
// therefore gets its GameData through an explicit Inject before OnInit.
TEST(PlayerLoading, ALevelWithoutAMonsterIsAClearError) {
    gameplay_test::registerOnce();
    host::log::Capture log;
    host::Engine engine;
    auto* system = engine.scene().createObject("Loading")->addComponent<PlayerLoadingSystem>();
    auto game = std::make_shared<GameData>();
    InjectionsInstaller::Inject({system}, {game});
    EXPECT_THROW(system->OnInit(), std::runtime_error);
}

}  // namespace
