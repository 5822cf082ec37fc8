/*
 * Checks which screens are visible after opening and closing them by state key, and what happens
 * to the shared background and to listed elements. Each scene creates its screens first and the
 * UIManager after them, and the static calls then act on the screens it collected. OpenScreen
 * shows one screen exclusively, while OpenScreenAdditionaly leaves the others open. The last test
 * goes through the start of a state instead of calling the manager itself.
 */
#include "framework/ui_manager.h"
#include "support/framework_fixture.h"

namespace fwtest {
namespace {

using Orvane::UIManager;
using Orvane::UIScreen;

class UIManagerTest : public FrameworkTest {
protected:
    // S lets a test add a derived screen class. type is set while the scene is built because it is
    // the key by which the manager finds the screen.
    template <class S = UIScreen>
    S* addScreen(host::Scene& s, EGamestate type) {
        auto* holder = s.createObject("Screen " + Orvane::toString(type));
        s.createObject("Panel", &holder->transform());
        auto* screen = holder->addComponent<S>();
        screen->type = type;
        return screen;
    }
    // Looks at the object in the screen field, which is what opening and closing switch on and
    // off.
    bool shown(UIScreen* s) const { return s->screen->activeSelf(); }

    host::ui::Image* background = nullptr;
    host::GameObject* joystick = nullptr;
};

TEST_F(UIManagerTest, ExclusiveOpeningClosesEveryScreenAndAppliesElementLists) {
    UIScreen *a = nullptr, *b = nullptr, *c = nullptr;
    run([&](host::Scene& s) {
        joystick = s.createObject("Joystick");
        a = addScreen(s, EGamestate::Game);
        a->elementsToShowOnHide = {joystick};
        b = addScreen(s, EGamestate::Win);
        c = addScreen(s, EGamestate::Lose);
        c->elementsToHideOnOpen = {joystick};  // applied although hideElementsOnOpen is off
        s.createObject("UI")->addComponent<UIManager>();
    });
    UIManager::OpenScreen(EGamestate::Game);
    UIManager::OpenScreenAdditionaly(EGamestate::Win);
    EXPECT_TRUE(shown(a) && shown(b) && !shown(c));
    // Closing A shows the joystick and opening C hides it. It ends up hidden, so closing has to
    // come before opening.
    UIManager::OpenScreen(EGamestate::Lose);
    EXPECT_TRUE(!shown(a) && !shown(b) && shown(c));
    EXPECT_FALSE(joystick->activeSelf());  // C's hide list wins over A's show list
    UIManager::OpenScreen(EGamestate::Game);
    EXPECT_TRUE(joystick->activeSelf());
}

TEST_F(UIManagerTest, TheBackgroundFollowsTheExclusiveScreen) {
    auto sprite = std::make_shared<host::ui::Sprite>();
    UIScreen *with = nullptr, *without = nullptr;
    run([&](host::Scene& s) {
        with = addScreen(s, EGamestate::TapToStart);
        with->useBackground = true;
        with->backgroundSprite = sprite;
        with->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        without = addScreen(s, EGamestate::Game);
        background = s.createObject("Background")->addComponent<host::ui::Image>();
        s.createObject("UI")->addComponent<UIManager>()->backgroundScreen = background;
    });
    UIManager::OpenScreen(EGamestate::TapToStart);
    EXPECT_TRUE(background->gameObject().activeSelf());
    EXPECT_EQ(background->sprite, sprite);
    EXPECT_EQ(background->color, (host::Color{0.2f, 0.3f, 0.4f, 1}));
    UIManager::OpenScreen(EGamestate::Game);
    // This screen leaves useBackground off, so the background is switched off and also loses its
    // sprite and colour, and nothing of the previous screen remains.
    EXPECT_FALSE(background->gameObject().activeSelf());
    EXPECT_EQ(background->sprite, nullptr);
    EXPECT_EQ(background->color, (host::Color{0, 0, 0, 0}));
    // A marker value: if the next call touched the background, white would be gone.
    background->color = host::Color::white();
    UIManager::OpenScreen(EGamestate::Loading);  // no such screen: all closed, background kept
    EXPECT_FALSE(shown(with) || shown(without));
    EXPECT_EQ(background->color, host::Color::white());
    // Sets the sprite directly, without any screen being opened.
    UIManager::ChangeBackground(sprite);
    EXPECT_EQ(background->sprite, sprite);
}

TEST_F(UIManagerTest, LookupsOfMissingScreensFail) {
    run([&](host::Scene& s) {
        addScreen<Orvane::TapToStartScreen>(s, EGamestate::TapToStart);
        s.createObject("UI")->addComponent<UIManager>();
    });
    // This lookup goes by the screen's class, the one further down by its key.
    EXPECT_EQ(UIManager::GetUIScreen<Orvane::TapToStartScreen>().type, EGamestate::TapToStart);
    EXPECT_EQ(UIManager::uiScreens.size(), 1u);
    EXPECT_THROW(UIManager::OpenScreenAdditionaly(EGamestate::Win), std::out_of_range);
    EXPECT_THROW(UIManager::CloseScreen(EGamestate::Win), std::out_of_range);
    EXPECT_THROW(UIManager::GetUIScreen(EGamestate::Win), std::out_of_range);
    // Unlike the three calls above, an exclusive opening accepts a key without a screen and then
    // just closes everything.
    EXPECT_NO_THROW(UIManager::OpenScreen(EGamestate::Win));
}

TEST_F(UIManagerTest, TwoScreensOfOneTypeStopTheManagersCreation) {
    run([&](host::Scene& s) {
        addScreen(s, EGamestate::Game);
        addScreen(s, EGamestate::Game);
        s.createObject("UI")->addComponent<UIManager>();
    });
    EXPECT_FALSE(log.texts(host::log::Level::Error).empty());
    // The second Game screen collides with the first on the same key. No half-filled table may
    // remain, so even the first screen is not listed.
    EXPECT_TRUE(UIManager::stateScreens.empty());
}

TEST_F(UIManagerTest, EnteringAStateOpensItsScreenThenItsAdditionalScreens) {
    UIScreen *game = nullptr, *hud = nullptr, *pause = nullptr;
    run([&](host::Scene& s) {
        joystick = s.createObject("Joystick");
        game = addScreen(s, EGamestate::Game);
        hud = addScreen(s, EGamestate::Tutorial);
        pause = addScreen(s, EGamestate::Win);
        game->elementsToHideOnOpen = {joystick};
        s.createObject("UI")->addComponent<UIManager>();
        addFramework(s, {EGamestate::Game});
        auto* st = addState(s, EGamestate::Game, {});
        st->useAdditionalScreens = true;
        // Game is listed again although it is the state's own screen. Additional screens open
        // without closing others, so the repetition does no harm and Game stays visible beside
        // Tutorial.
        st->additionalScreens = {EGamestate::Tutorial, EGamestate::Game};
        auto* other = addState(s, EGamestate::Win, {});
        other->additionalScreens = {EGamestate::Win};  // ignored: useAdditionalScreens is off
    });
    EXPECT_TRUE(shown(game) && shown(hud) && !shown(pause));
    // The hide list of the Game screen applies on this path too, not only when OpenScreen is
    // called directly.
    EXPECT_FALSE(joystick->activeSelf());
}

}  // namespace
}  // namespace fwtest
