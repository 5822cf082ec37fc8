/*
 * Exercises the framework helpers from the outside, in most cases by building a small scene,
 * stepping the engine and checking what changed. The camera tests share a fixture that registers
 * lens callbacks before the scene is built, so the installer finds, reads and writes a fake camera
 * through them. The singleton, static-reset and collision tests build their own scenes, while the
 * collection, command and type repository tests run without an engine. The last test sits outside
 * the fixture and registers no callbacks, so it covers the installer working directly on the
 * renderer's camera.
 */
#include <cmath>
#include <tuple>

#include "framework/camera_installer.h"
#include "framework/collection_extensions.h"
#include "framework/collision_listener.h"
#include "framework/command_processor.h"
#include "framework/halcyne_extensions.h"
#include "framework/pooling/pooling_system.h"
#include "framework/singleton.h"
#include "framework/statics.h"
#include "framework/type_repository.h"
#include "framework/ui_manager.h"
#include "host/render/camera.h"
#include "support/framework_fixture.h"

namespace fwtest {
namespace {

using Orvane::CameraInstaller;
using Orvane::CollectionExtensions;

// Stands in for the renderer's camera.
struct FakeCamera final : host::Component {
    HOST_COMPONENT(FakeCamera)
    bool orthographic = false;
    float fov = 60;
    float size = 5;
};

// Each test calls start() once to get a scene with one camera and one installer, then changes the
// screen size or the installer's switches and reads camera->fov.
class CameraInstallerTest : public FrameworkTest {
protected:
    // The four callbacks are, in order: list the cameras of a scene, tell whether one is
    // orthographic, read its lens value and write it. They are registered in the constructor so
    // that they are in place before start() creates an installer.
    CameraInstallerTest() {
        engine.services().emplace<CameraInstaller::Lens>(CameraInstaller::Lens{
            [](host::Scene& s) {
                std::vector<host::Component*> out;
                for (auto* c : s.findAll<FakeCamera>()) out.push_back(c);
                return out;
            },
            [](const host::Component& c) { return static_cast<const FakeCamera&>(c).orthographic; },
            [](const host::Component& c) {
                // The value read here must be the one the next callback writes: size for an
                // orthographic camera, fov otherwise. If the two chose differently, a scaled value
                // would land in a field it was not computed from.
                auto& f = static_cast<const FakeCamera&>(c);
                return f.orthographic ? f.size : f.fov;
            },
            [](host::Component& c, float v) {
                auto& f = static_cast<FakeCamera&>(c);
                (f.orthographic ? f.size : f.fov) = v;
            }});
    }

    // The screen size is set before the scene is built, so the first scaling already sees it. The
    // installer pointer is filled in by the builder, which has to have run by the time run()
    // returns.
    CameraInstaller* start(int screenW, int screenH) {
        engine.setScreenSize(screenW, screenH);
        CameraInstaller* installer = nullptr;
        run([&](host::Scene& s) {
            camera = s.createObject("Camera")->addComponent<FakeCamera>();
            installer = s.createObject("Cameras")->addComponent<CameraInstaller>();
            installer->scaleFOV = true;
            installer->allCameras = true;
            installer->targetResolution = {1920, 1080};
        });
        return installer;
    }
    FakeCamera* camera = nullptr;
};

TEST_F(CameraInstallerTest, KeepsTheHorizontalAngleOfTheTargetResolution) {
    CameraInstaller* installer = start(1024, 768);  // 4:3 screen, 16:9 target
    float horizontal = 2 * std::atan(std::tan(60 * 0.017453292f / 2) * 16.0f / 9.0f);
    float expected = 2 * std::atan(std::tan(horizontal / 2) * 3.0f / 4.0f) * 57.29578f;
    EXPECT_NEAR(camera->fov, expected, 1e-3);
    EXPECT_GT(camera->fov, 60);
    // Scaling the current 75.2 degrees instead of the recorded 60 would give about 91.5 here, so
    // this second call catches any drift from repeated resizes.
    installer->Resize();  // from the recorded value again, not cumulative
    EXPECT_NEAR(camera->fov, expected, 1e-3);
    EXPECT_TRUE(log.contains("Current screen size is 1024x768. Aspect ratio is 1.3333334"));
}

// Equal aspect ratios cancel out in the formula, so the 60 degrees must come back unchanged apart
// from rounding.
TEST_F(CameraInstallerTest, OnTheTargetScreenTheValueStays) {
    start(1920, 1080);
    EXPECT_NEAR(camera->fov, 60, 1e-3);
}

TEST_F(CameraInstallerTest, KeepingTheSetUpOnWiderScreensLeavesThemTheirHeightNotAKeyhole) {
    CameraInstaller* installer = start(1920, 1080);
    installer->keepSetUpOnWiderScreens = true;
    // 2560x1080 has a ratio of about 2.37, wider than the target's 1.78. Keeping the horizontal
    // angle there would squeeze the vertical view to about 46.8 degrees, which the switch
    // prevents. 1024x768 is narrower than the target, so the switch must not affect it.
    for (auto [w, h, wider] : {std::tuple{2560, 1080, true}, std::tuple{1024, 768, false}}) {
        engine.setScreenSize(w, h);
        installer->Resize();
        if (wider)
            EXPECT_NEAR(camera->fov, 60, 1e-3) << w << "x" << h << " keeps the set-up value";
        else
            EXPECT_GT(camera->fov, 60) << w << "x" << h << " still keeps the target's width";
    }
}

TEST_F(CameraInstallerTest, AddingARecordedCameraOnlyLogs) {
    CameraInstaller* installer = start(1920, 1080);
    // Messages from the start-up resize are dropped, because the next check compares the complete
    // list of info messages.
    log.clear();
    installer->AddCamera(*camera, true);
    EXPECT_EQ(log.texts(host::log::Level::Info),
              (std::vector<std::string>{"Camera was already added"}));
    installer->scaleFOV = false;
    installer->Resize();
    EXPECT_TRUE(log.contains("Resize is disabled in Installer's settings"));
}

// Changing the screen size does nothing by itself; the installer notices during the following
// engine step. The expected portrait angle is about 122.5 degrees, since the half tangent 1.026 is
// multiplied by 16/9 again.
TEST_F(CameraInstallerTest, AResizedWindowIsResizedForOnTheNextFrameOnly) {
    CameraInstaller* installer = start(1920, 1080);
    engine.setScreenSize(1080, 1920);  // the window turned portrait
    log.clear();
    engine.step(1.0f / 60);
    float horizontal = 2 * std::atan(std::tan(60 * 0.017453292f / 2) * 16.0f / 9.0f);
    EXPECT_NEAR(camera->fov, 2 * std::atan(std::tan(horizontal / 2) * 16.0f / 9.0f) * 57.29578f,
                1e-3);
    engine.step(1.0f / 60);
    // The log was cleared before the first step and two steps have run since. A single message
    // therefore shows that the second step, with an unchanged size, did no resize.
    EXPECT_EQ(log.texts(host::log::Level::Info).size(), 1u);  // one resize, not one a frame
    const float portraitFov = camera->fov;
    // A height of zero allows no aspect ratio to be computed, so the step must leave the last
    // angle alone. The comparison is exact because nothing may be written at all.
    engine.setScreenSize(1080, 0);  // shrunk to nothing: no shape to keep
    engine.step(1.0f / 60);
    EXPECT_EQ(camera->fov, portraitFov);
    // The screen returns to the target shape, where a resize would bring the angle back to 60.
    // Staying above 60 proves that the per-frame check respects the switch too.
    installer->scaleFOV = false;
    engine.setScreenSize(1920, 1080);
    engine.step(1.0f / 60);
    EXPECT_GT(camera->fov, 60);  // switched off: left as it was
}

// The class passes itself as the template argument, so Instance() gives back an SdkStarter
// pointer.
struct SdkStarter final : Orvane::DontDestroySingleton<SdkStarter> {
    HOST_COMPONENT(SdkStarter)
};

// The scene builder makes two objects with the same singleton. The one added first wins, and the
// later one takes its whole GameObject with it, not just the component.
TEST_F(FrameworkTest, ASecondDontDestroySingletonRemovesItsOwnObject) {
    host::GameObject *first = nullptr, *second = nullptr;
    run([&](host::Scene& s) {
        first = s.createObject("First");
        first->addComponent<SdkStarter>();
        second = s.createObject("Second");
        second->addComponent<SdkStarter>();
    });
    EXPECT_EQ(SdkStarter::Instance(), first->getComponent<SdkStarter>());
    EXPECT_EQ(engine.scene().find("Second"), nullptr);
    // Reloading runs the builder again, which assigns new objects to first and second. The
    // surviving object has to be remembered under another name before that happens.
    host::GameObject* original = first;
    engine.loadScene(0);  // the reloaded scene's copies remove themselves; the first lives on
    frame();
    EXPECT_EQ(&SdkStarter::Instance()->gameObject(), original);
    EXPECT_EQ(engine.scene().findAll<SdkStarter>().size(), 1u);
}

// Fills the static state of the bootstrap, the UI manager, the pooling system and a singleton,
// then expects ResetStatics to empty all of it. State left behind would leak into the next scene
// or test.
TEST_F(FrameworkTest, ResetStaticsForgetsEverythingThatOutlivesAReload) {
    host::GameObject* bullet = nullptr;
    run([&](host::Scene& s) {
        addFramework(s, {EGamestate::Loading});
        addSystem<Probe<1>>(addState(s, EGamestate::Loading, {}), "P");
        auto* screen = s.createObject("Screen");
        s.createObject("Panel", &screen->transform());
        screen->addComponent<Orvane::UIScreen>()->type = EGamestate::Loading;
        s.createObject("UI")->addComponent<Orvane::UIManager>();
        s.createObject("Sdk")->addComponent<SdkStarter>();
        // The pooled object comes from the engine's templates rather than from the scene being
        // built, and InitPool is called with it once the scene is running.
        bullet = engine.templates().createObject("Bullet");
    });
    Orvane::Pooling::PoolingSystem::InitPool(*bullet, 1, false, 0);
    // These two checks make the later ones meaningful: if nothing had been filled in, finding
    // everything empty after the reset would prove nothing.
    ASSERT_TRUE(Orvane::Bootstrap::currentState && SdkStarter::Instance());
    ASSERT_FALSE(Orvane::UIManager::stateScreens.empty());

    Orvane::ResetStatics();
    EXPECT_FALSE(Orvane::Bootstrap::currentState);
    EXPECT_TRUE(Orvane::Bootstrap::gameStates.empty() && Orvane::Bootstrap::systems.empty());
    EXPECT_TRUE(Orvane::Bootstrap::itemsToInject.empty());
    EXPECT_FALSE(Orvane::Bootstrap::OnStateChangedEvent.hasSubscribers());
    EXPECT_EQ(Orvane::Bootstrap::engineOrNull(), nullptr);
    EXPECT_TRUE(Orvane::UIManager::stateScreens.empty() && Orvane::UIManager::uiScreens.empty());
    EXPECT_TRUE(Orvane::Pooling::PoolingSystem::poolDictionary.empty());
    EXPECT_EQ(SdkStarter::Instance(), nullptr);
    // The reset forgets references only. The object that carried the singleton is still in the
    // scene although Instance() is now null.
    EXPECT_NE(engine.scene().find("Sdk"), nullptr);  // objects stay
}

// The trigger handlers are called directly, so no physics step is needed. An exit with nobody
// subscribed must pass quietly, and an enter must hand over the very Transform it was given.
TEST_F(FrameworkTest, CollisionRelaysRaiseOnlyWithSubscribers) {
    Orvane::CollisionListener* relay = nullptr;
    host::GameObject* other = nullptr;
    run([&](host::Scene& s) {
        relay = s.createObject("Relay")->addComponent<Orvane::CollisionListener>();
        other = s.createObject("Other");
    });
    host::Transform* got = nullptr;
    relay->TriggerEnterEvent.subscribe([&](host::Transform& t) { got = &t; });
    relay->onTriggerExit(other->transform());  // no subscriber: nothing
    relay->onTriggerEnter(other->transform());
    EXPECT_EQ(got, &other->transform());
}

// One row: the list before, the limit, and the list expected after 9 has been pushed.
struct PushCase {
    std::vector<int> list;
    int maxCount;
    std::vector<int> after;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a failing row readably,
// so it must stay in the namespace of PushCase.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.list) << " max " << c.maxCount << " -> "
        << ::testing::PrintToString(c.after);
}

class Push : public ::testing::TestWithParam<PushCase> {};

TEST_P(Push, KeepsTheMostRecentItemsOldestFirst) {
    auto list = GetParam().list;
    CollectionExtensions::Push(list, 9, GetParam().maxCount);
    EXPECT_EQ(list, GetParam().after);
}

// Below the limit the item is appended. At the limit the oldest drops out, so {1, 2, 3} becomes
// {2, 3, 9}. In a list longer than the limit only the first maxCount places take part: with a
// limit of 2, {1, 2} turns into {2, 9} while 3 and 4 stay behind it.
INSTANTIATE_TEST_SUITE_P(Collections, Push,
                         ::testing::Values(PushCase{{1, 2}, 3, {1, 2, 9}},
                                           PushCase{{1, 2, 3}, 3, {2, 3, 9}},
                                           PushCase{{1, 2, 3, 4}, 2, {2, 9, 3, 4}},
                                           PushCase{{}, 1, {9}}));

TEST(CollectionExtensions, PushWithoutRoomFailsAndRandomPicksStayInRange) {
    std::vector<int> list{10, 11, 12, 13, 14};
    // With a limit of zero there is no place to put the item, and the call reports that by
    // throwing.
    EXPECT_THROW(CollectionExtensions::Push(list, 1, 0), std::out_of_range);
    host::Random random(3);
    for (int i = 0; i < 200; ++i) {
        // The index comes back through this variable. Starting at -1 makes a call that never sets
        // it fail the range check below.
        int index = -1;
        int v = CollectionExtensions::GetRandom(list, random, index, 2, 0);
        // With these arguments the five-item list may yield indexes 2 to 4 only, so 10 and 11 are
        // never picked. The returned value must also match the reported index.
        EXPECT_GE(index, 2);
        EXPECT_LT(index, 5);
        EXPECT_EQ(v, list[index]);
    }
    std::vector<int> empty;
    EXPECT_THROW(CollectionExtensions::GetRandom(empty, random), std::out_of_range);
}

struct Cmd : Orvane::ICommand {
    Cmd(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(l) {}
    void Execute() override { log.push_back(name + ".do"); }
    void Undo() override { log.push_back(name + ".undo"); }
    std::string name;
    // A reference, not a copy, so all commands write into the test's one list in the order they
    // run. That list must outlive the commands.
    std::vector<std::string>& log;
};

// Undo on an empty queue must do nothing. After A and B have run, one Undo reverts A, the oldest,
// and not B as a stack would.
TEST(CommandProcessor, UndoesOldestFirstAndIgnoresAnEmptyQueue) {
    std::vector<std::string> log;
    Orvane::CommandProcessor p(1);
    p.Undo();
    p.Process(std::make_shared<Cmd>("A", log));
    p.Process(std::make_shared<Cmd>("B", log));
    p.Undo();
    EXPECT_EQ(log, (std::vector<std::string>{"A.do", "B.do", "A.undo"}));
}

struct Value {
    virtual ~Value() = default;
};
struct Special : Value {};

// The key is the static type that the template argument is deduced to, so an entry made through a
// shared_ptr<Special> is not found under its base Value.
TEST(TypeRepository, IsKeyedByTheCallsTypeArgument) {
    Orvane::TypeRepository<Value> repo;
    auto first = std::make_shared<Special>();
    repo.TryCreateData(first);
    repo.TryCreateData(std::make_shared<Special>());  // already there: ignored
    EXPECT_EQ(repo.Get<Special>(), first);
    EXPECT_FALSE(repo.HasType<Value>());
    // The argument deduces to Value, which has no entry. Overriding replaces an existing entry but
    // never creates one.
    repo.OverrideData(std::make_shared<Value>());  // no entry under Value: nothing
    EXPECT_FALSE(repo.HasType<Value>());
    repo.Remove(first);
    EXPECT_FALSE(repo.HasType<Special>());
    EXPECT_THROW(repo.Get<Special>(), std::out_of_range);
}

TEST_F(FrameworkTest, EnumerationNamesAndMinMax) {
    using H = Orvane::HalcyneExtensions;
    EXPECT_EQ(H::GetName(EGamestate::Lose).value_or(""), "Lose");
    // 7 is not a named state, so the lookup answers with an empty optional instead of throwing.
    EXPECT_FALSE(H::GetName(EGamestate(7)).has_value());
    EXPECT_EQ(H::GetNames(std::vector{EGamestate::Game, EGamestate::Win}).at(1).value_or(""),
              "Win");
    for (int i = 0; i < 50; ++i) {
        float v = H::FromMinMax({1, 2}, engine.random());
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 2);
    }
}

}  // namespace
}  // namespace fwtest

namespace {

// No lens callbacks are registered here, so the installer must reach the renderer's camera by its
// defaults. The screen is 2400 high against a target of 1920 at the same width, which scales the
// half tangent by 1.25 and turns 60 degrees into about 71.6.
TEST(CameraInstallerBinding, ResizesTheRenderersCamerasOutOfTheBox) {
    host::log::Capture quiet;
    host::Engine engine;
    engine.setScreenSize(1080, 2400);
    host::render::Camera* cam = nullptr;
    engine.setSceneList({[&](host::Scene& s) {
        cam = s.createObject("Main Camera")->addComponent<host::render::Camera>();
        cam->fieldOfView = 60;
        auto* installer = s.createObject("Installer")->addComponent<Orvane::CameraInstaller>();
        installer->scaleFOV = true;
        installer->allCameras = true;
        installer->targetResolution = {1080, 1920};
    }});
    engine.loadScene(0);
    engine.step(1.0f / 60);
    // A taller screen than the target keeps the horizontal view by widening the vertical one.
    EXPECT_GT(cam->fieldOfView, 60.0f);
}

}  // namespace
