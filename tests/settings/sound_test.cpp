// The click of every button and the music of play, heard through the audio service's trace.
#include <gtest/gtest.h>

#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"
#include "host/ui/ui_system.h"
#include "settings/button_click_sound.h"
#include "settings/music_system.h"
#include "support/trace_recorder.h"

namespace {

using namespace Orvane;

// Builds a silent clip, since resize fills the samples with zeros. At 100 samples a second, 6
// seconds take 600 samples, which keeps the buffer small.
std::shared_ptr<host::audio::AudioClip> clip(const char* name, float seconds) {
    auto c = std::make_shared<host::audio::AudioClip>();
    c->assetName = name;
    c->assetPath = std::string("sounds/") + name + ".wav";
    c->sampleRate = 100;
    c->samples.resize(std::size_t(seconds * 100));
    return c;
}

class Sounds : public ::testing::Test {
protected:
    Sounds() {
        clicker = engine.scene().createObject("ButtonClickSound")->addComponent<ButtonClickSound>();
        clicker->_clickClip = clip("click", 0.06f);
    }
    host::ui::Button& button(const char* name) {
        return *engine.scene().createObject(name)->addComponent<host::ui::Button>();
    }
    // Events without a clip field read as an empty name and are not counted.
    int plays(const char* name) const {
        int n = 0;
        for (auto& e : sounds.events) n += e.value("clip", "") == name;
        return n;
    }

    // The engine is declared first because the members after it are built on it, and it is
    // destroyed after them.
    host::Engine engine;
    host::ui::UiSystem& ui = host::ui::UiSystem::install(engine);
    host::audio::AudioService& audio = host::audio::AudioService::install(engine);
    testing_support::TraceRecorder sounds{engine, "sound"};
    ButtonClickSound* clicker = nullptr;
};

TEST_F(Sounds, EveryButtonClicksWithoutAHandlerOfItsOwn) {
    int handled = 0;
    host::ui::Button& start = button("TapToStartButton");
    host::ui::ClickBinding handler;
    handler.bind(start, [&] { ++handled; });
    start.invokeClick();
    // Puts the two clicks in different frames, so the expected two plays do not depend on how
    // clicks within one frame are counted.
    engine.step(1.0f / 60);
    button("SoundButton").invokeClick();
    EXPECT_EQ(handled, 1);
    ASSERT_EQ(plays("click"), 2);
    // The sound comes from the shared clicker object, not from the button pressed.
    EXPECT_EQ(sounds.events[0].value("object", ""), "/ButtonClickSound");
}

TEST_F(Sounds, ATapPassedOnToAnotherButtonClicksOnceAndAnInertButtonNotAtAll) {
    host::ui::Button& scare = button("ScareButton");
    host::ui::Button& tutorial = button("TutorialEventButton");
    host::ui::ClickBinding passOn;
    // The second click runs inside the first one's handler, so two invokeClick calls must give one
    // play.
    passOn.bind(tutorial, [&] { scare.invokeClick(); });
    tutorial.invokeClick();
    EXPECT_EQ(plays("click"), 1);

    // A new frame, so the silence below can only come from interactable being false.
    engine.step(1.0f / 60);
    scare.interactable = false;
    scare.invokeClick();
    EXPECT_EQ(plays("click"), 1) << "a button that takes no click makes no sound";
}

TEST_F(Sounds, WithTheClickSoundDisabledOrGoneButtonsAreSilent) {
    host::ui::Button& pause = button("PauseButton");
    clicker->setEnabled(false);
    pause.invokeClick();
    // The clicker pointer must not be used after this, as its object is gone.
    engine.scene().destroy(clicker->gameObject());
    engine.step(1.0f / 60);
    pause.invokeClick();
    EXPECT_EQ(plays("click"), 0);
}

TEST_F(Sounds, MusicStartsWithPlayAndEnteringPlayAgainKeepsItGoing) {
    auto* music = engine.scene().createObject("Music")->addComponent<MusicSystem>();
    music->_musicClip = clip("music_loop", 6);
    music->OnInit();
    // Sixty steps make one second, well inside the six-second clip, so the music is still playing.
    for (int i = 0; i < 60; ++i) engine.step(1.0f / 60);
    // The next level: a fresh scene with its own copy of the clip enters play again.
    music->_musicClip = clip("music_loop", 6);
    // The new clip is another object with the same name and path; telling clips apart by pointer
    // would restart the music and count two plays.
    music->OnInit();
    EXPECT_EQ(plays("music_loop"), 1);
    EXPECT_TRUE(audio.isMusicPlaying());
    ASSERT_EQ(sounds.events.size(), 1u);
    // The fallback values, false here and 1.0 for the volume, make a missing field fail the check.
    EXPECT_EQ(sounds.events[0].value("loop", false), true);
    EXPECT_LT(sounds.events[0].value("volume", 1.0), 0.5) << "quieter than the effects";
}

}  // namespace
