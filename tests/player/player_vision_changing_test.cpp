/*
 * Checks the colour of the disc around the hiding monster. Two things steer the system under test:
 * IsHiding, and whether the scare slider is active. Hidden with the slider off, the disc pulses
 * between the zone colours or breathes in a waiting colour; with the slider on, it fades to the
 * colour of the zone where the slider stands. The tests set up the fields, call OnInit, and then
 * step frames in which the system starts tweens and the engine advances them. The last two cover
 * the colour-blind choice, which OnInit also paints on the slider's track.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/slider.h"
#include "mobs/vision_draw_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/player_vision_changing_system.h"
#include "player/scare_screen.h"
#include "player/scare_slider.h"
#include "support/gameplay_scene.h"

namespace {

using namespace Orvane;
using host::Color;

const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

class PlayerVisionChanging : public gameplay_test::GameplayScene {
public:
    // PlayerComponent is given its HideableComponent by hand, as no loading system runs here.
    // OnInit is left to the tests, since some of them first change fields it uses or expect it to
    // throw.
    PlayerVisionChanging() {
        auto* monster = scene().createObject("Monster");
        hideable = monster->addComponent<HideableComponent>();
        auto* playerComponent = monster->addComponent<PlayerComponent>();
        playerComponent->HideableComponent = hideable;
        game->Player = playerComponent;

        auto* disc = scene().createObject("RadiusDraw", &monster->transform());
        disc->addComponent<host::render::MeshFilter>();
        renderer = disc->addComponent<host::render::MeshRenderer>();
        hideable->RadiusDraw = disc->addComponent<VisionDrawComponent>();

        auto* screenObject = scene().createObject("ScareScreen");
        auto* screen = screenObject->addComponent<ScareScreen>();
        auto* sliderObject = scene().createObject("ScareSlider", &screenObject->transform());
        slider = sliderObject->addComponent<ScareSlider>();
        slider->_sliderRT = sliderObject->addComponent<host::ui::RectTransform>();
        widget = sliderObject->addComponent<host::ui::Slider>();
        // Both halves of the track start white, so a test can tell whether OnInit has repainted
        // them.
        for (const char* part : {"Green", "Red"}) {
            auto* o = scene().createObject(part, &sliderObject->transform());
            (std::string(part) == "Green" ? slider->_greenBackground : slider->_redBackground) =
                o->addComponent<host::ui::RectTransform>();
            o->addComponent<host::ui::Image>()->color = Color::white();
        }
        // The threshold is the middle of the track: 0.5 and up is green, anything below is red.
        slider->_greenRedSlider = 0.5f;
        slider->InitializeValues();
        screen->ScareSlider = slider;
        game->ScareScreen = screen;

        system = addSystem<PlayerVisionChangingSystem>();
        // A pulse leg lasts 0.5 s, about 30 frames, and a zone fade 0.1 s, about 6. The run
        // lengths in the tests are worked out from these two.
        system->_flickeringDurations = 0.5f;
        system->_changeColorDuration = 0.1f;
        system->_greenZoneColor = kGreen;
        system->_redZoneColor = kRed;
        system->_colorBlindZones = false;
    }
    // The system's frame as the play state runs it, then the engine's.
    void frame() {
        // The system goes first so that a tween it starts is already advanced by the engine in the
        // same frame.
        system->OnUpdate();
        frames(1);
    }
    Color disc() const { return renderer->material()->color; }
    // An active slider stands for somebody in reach, so this switches the disc from pulsing to
    // following the zone.
    void showSlider(float value) {
        slider->gameObject().setActive(true);
        widget->setValue(value);
    }
    // Plays `seconds` of frames and notes each time the disc arrives at green (G) or red (R).
    std::string arrivals(float seconds) {
        // last_ lives on between calls, so a disc that rests at a colour, or returns to it without
        // reaching the other one, adds nothing. Colours part way through a fade match neither
        // constant and are skipped.
        std::string out;
        for (int i = 0; i < int(seconds * 60); ++i) {
            frame();
            char now = disc() == kGreen ? 'G' : disc() == kRed ? 'R' : '-';
            if (now != '-' && now != last_) out += now;
            if (now != '-') last_ = now;
        }
        return out;
    }

    HideableComponent* hideable = nullptr;
    host::render::MeshRenderer* renderer = nullptr;
    ScareSlider* slider = nullptr;
    host::ui::Slider* widget = nullptr;
    PlayerVisionChangingSystem* system = nullptr;

private:
    char last_ = '-';
};

TEST_F(PlayerVisionChanging, TakesTheRendererOfTheMonstersDisc) {
    system->OnInit();
    EXPECT_EQ(system->_playerVisionDrawRenderer.get(), renderer);
}

TEST_F(PlayerVisionChanging, ADiscWithoutARendererIsAnErrorAtInit) {
    auto* bare = scene().createObject("BareDisc");
    bare->addComponent<host::render::MeshFilter>();
    hideable->RadiusDraw = bare->addComponent<VisionDrawComponent>();
    EXPECT_THROW(system->OnInit(), std::runtime_error);
    // Having no disc must fail just as a disc without a renderer does.
    hideable->RadiusDraw = nullptr;
    EXPECT_THROW(system->OnInit(), std::runtime_error);
}

TEST_F(PlayerVisionChanging, WithNoMobInReachTheDiscPulsesGreenFirstThenRedAndSoOn) {
    system->OnInit();
    slider->gameObject().setActive(false);
    EXPECT_EQ(arrivals(1), "") << "nothing while the monster is out";

    hideable->IsHiding = true;
    // Four legs of 0.5 s end at about 0.5, 1, 1.5 and 2 s. The remaining 0.1 s is slack, too short
    // for a fifth.
    EXPECT_EQ(arrivals(2.1f), "GRGR");
}

TEST_F(PlayerVisionChanging, WithAWaitingColourTheDiscBreathesInItAndTheSliderStillGivesTheZone) {
    const Color waiting{0.86f, 0.82f, 1, 0.4f};
    system->_waitingColor = waiting;
    system->OnInit();
    slider->gameObject().setActive(false);
    hideable->IsHiding = true;
    std::string seen;
    for (int i = 0; i < 2.1f * 60; ++i) {
        frame();
        EXPECT_FALSE(disc() == kGreen || disc() == kRed) << "no zone colour with nobody in reach";
        // W is an exact match, while f means an alpha below 0.4 * 0.36 = 0.144. Repeats are
        // dropped on the next line, so one breath out reads Wf however many frames it takes.
        const char now = disc() == waiting ? 'W' : disc().a < waiting.a * 0.36f ? 'f' : '-';
        if (now != '-' && (seen.empty() || seen.back() != now)) seen += now;
    }
    EXPECT_EQ(seen, "WfWf") << "full, faint, full, faint";

    showSlider(0.9f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(disc(), kGreen) << "someone in reach: the zone's colour again";
}

TEST_F(PlayerVisionChanging, ALegRunningWhenTheMonsterComesOutEndsOnItsOwnAndTheNextHideGoesOn) {
    system->OnInit();
    slider->gameObject().setActive(false);
    hideable->IsHiding = true;
    arrivals(0.25f);  // half way to green
    hideable->IsHiding = false;
    EXPECT_EQ(arrivals(1), "G") << "the leg finishes; no new one starts";

    hideable->IsHiding = true;
    // Two legs fit into 1.1 s: red first, because the leg that finished outside ended at green,
    // and then green.
    EXPECT_EQ(arrivals(1.1f), "RG") << "the pulse state lives on: the next leg goes to red";
}

TEST_F(PlayerVisionChanging, WhileTheSliderShowsTheDiscFollowsItsZoneWithAFreshFadeEachFrame) {
    system->OnInit();
    hideable->IsHiding = true;
    showSlider(0.3f);  // red zone
    frame();
    const int afterOne = tweens.activeCount();
    frame();
    frame();
    // Three frames are 0.05 s and a fade takes 0.1 s, so the first fade is still running and the
    // count grows by one a frame. Comparing with afterOne keeps other running tweens out of the
    // result.
    EXPECT_EQ(tweens.activeCount(), afterOne + 2) << "earlier fades are not stopped";
    EXPECT_EQ(arrivals(0.5f), "R");

    widget->setValue(0.5f);  // the green zone begins at the threshold
    EXPECT_EQ(arrivals(0.5f), "G");
    widget->setValue(0.49f);
    EXPECT_EQ(arrivals(0.5f), "R");
    EXPECT_TRUE(system->_isFlickerDone) << "no pulse leg ran meanwhile";
}

TEST_F(PlayerVisionChanging, APulseLegRunningWhenTheSliderShowsIsNotStopped) {
    system->OnInit();
    slider->gameObject().setActive(false);
    hideable->IsHiding = true;
    arrivals(0.25f);  // a leg to green is under way
    // At 0.9 the zone is green as well, so the running leg and the new fades head for the same
    // colour and the disc arrives there once.
    showSlider(0.9f);
    EXPECT_EQ(arrivals(0.5f), "G");
    EXPECT_TRUE(system->_isFlickerDone) << "the leg ended and counted";

    slider->gameObject().setActive(false);
    // One leg of 0.5 s fits into 0.6 s, a second does not.
    EXPECT_EQ(arrivals(0.6f), "R") << "the pulse resumes with the next leg";
}

TEST_F(PlayerVisionChanging, TheColourBlindChoiceSeparatesTheZonesByBrightnessAndPattern) {
    auto stripes = std::make_shared<host::ui::Sprite>();
    // These fields have to be set before OnInit, which paints the track with them.
    system->_colorBlindZones = true;
    system->_colorBlindGreenColor = {0.6f, 1, 0.5f, 0.5f};
    system->_colorBlindRedColor = {0.45f, 0.04f, 0.1f, 0.5f};
    system->_redZonePattern = stripes;
    system->OnInit();
    // Weighs the channels by how bright they look, with the Rec. 709 factors. The two colours
    // above come to about 0.88 and 0.13, well over the 0.4 apart that is asked for.
    auto luma = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    EXPECT_GT(luma(system->GreenZoneColor()) - luma(system->RedZoneColor()), 0.4f);

    auto* green = slider->_greenBackground->getComponent<host::ui::Image>();
    auto* red = slider->_redBackground->getComponent<host::ui::Image>();
    const Color g = system->_colorBlindGreenColor, r = system->_colorBlindRedColor;
    // The zone colours have alpha 0.5, but the track takes just their red, green and blue. The
    // disc, checked at the end, takes the colour with its alpha.
    EXPECT_EQ(green->color, (Color{g.r, g.g, g.b, 1})) << "the track keeps its own opacity";
    EXPECT_EQ(red->color, (Color{r.r, r.g, r.b, 1}));
    EXPECT_EQ(red->sprite, stripes);
    EXPECT_EQ(green->sprite, nullptr);

    hideable->IsHiding = true;
    showSlider(0.8f);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(disc(), system->_colorBlindGreenColor);
}

TEST_F(PlayerVisionChanging, WithoutTheColourBlindChoiceTheTrackIsLeftAsDesigned) {
    system->OnInit();
    EXPECT_EQ(slider->_redBackground->getComponent<host::ui::Image>()->sprite, nullptr);
    EXPECT_EQ(slider->_redBackground->getComponent<host::ui::Image>()->color, Color::white());
}

}  // namespace
