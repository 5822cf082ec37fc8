/*
 * Runs one prompt through pop-in, ripple and timeout. ShowTextForTime sets the text and starts the
 * punch, TextAppeared stamps the clocks when it ends, and update then scales the label and stops
 * it when its time is up. _startShowingTime doubles as the state: kNoText means update has nothing
 * to do. InitializeValues must come first, since the rest writes through _tutorialText.
 */
#include "tutorial/tutorial_text.h"

#include <algorithm>
#include <cmath>

#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/tween/tween_service.h"

namespace Orvane {

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kVibrato = 10;
constexpr float kElasticity = 1;
}  // namespace

void TutorialText::InitializeValues() {
    _tutorialText = &gameObject().requireComponent<host::ui::Text>();
    _tutorialText->text.clear();
    _tutorialText->text.reserve(kLongestText);
    _startShowingTime = kNoText;
    _isTextAppearedCompletly = false;
    // Comes after the clear, because the plate's visibility follows from whether the text is
    // empty.
    ShowPlateWithText();
}

void TutorialText::ShowPlateWithText() {
    // An empty plate would read as a prompt the player cannot see.
    if (_plate) _plate->setEnabled(!_tutorialText->text.empty());
}

void TutorialText::ShowTextForTime(const std::string& text, float showingDuration) {
    _showingDuration = showingDuration;
    _tutorialText->text = text;
    ShowPlateWithText();
    auto& tweens = engine().services().get<host::tween::TweenService>();
    tweens.setTimeScale(1);
    // Keeps update from writing the ripple's scale while the punch is animating the same
    // transform.
    _isTextAppearedCompletly = false;
    if (_appearDuration <= 0) {
        // Counted even without a pop-in, so an earlier text's pop-in that is still running can't
        // report its end later.
        ++popIns_;
        TextAppeared();
        return;
    }
    // Only the latest text's pop-in reports its end: a text replaced while it popped in has
    // no end to report, and reporting it would freeze the game with the new text still
    // popping in (or again, after the tutorial's tap lifted the freeze).
    const int popIn = ++popIns_;
    tweens.punchScale(transform(), _appearPunch, _appearDuration, kVibrato, kElasticity)
        .setOwner(*this)
        .onComplete([this, popIn] {
            // If text A took number 1 and text B then took 2, A's end compares 1 with 2 and stays
            // silent, while B's matches.
            if (popIn == popIns_) TextAppeared();
        });
}

void TutorialText::TextAppeared() {
    // Two clocks are stamped: level time for the timeout, unscaled time for the ripple.
    _startShowingTime = static_cast<float>(engine().time().levelTime);
    appearedUnscaledTime_ = engine().time().unscaledTime;
    if (TextAnimationStoppedEvent.hasSubscribers()) TextAnimationStoppedEvent.raise();
    _isTextAppearedCompletly = true;
}

void TutorialText::StopShowingText() {
    if (_startShowingTime == kNoText) return;
    _startShowingTime = kNoText;
    _tutorialText->text.clear();
    ShowPlateWithText();
}

void TutorialText::update() {
    if (_startShowingTime == kNoText) return;
    if (_isTextAppearedCompletly) {
        // Subtracted as doubles and narrowed afterwards, so a long-running clock costs the ripple
        // no precision.
        const auto delta = static_cast<float>(engine().time().unscaledTime - appearedUnscaledTime_);
        // The quarter-turn shift makes the ripple start at its bottom, so the scale doesn't jump.
        // With a coefficient of 2, k is 0 at the start, 1 after about 1.57 seconds and 0 again
        // after about 3.14.
        const float k =
            std::clamp((std::sin(delta * _rippleTimeCoeff - kHalfPi) + 1) * 0.5f, 0.0f, 1.0f);
        const host::Vec3 one = host::Vec3::one();
        transform().setLocalScale(one + (_rippleMaxScale - one) * k);
    }
    const auto shown = static_cast<float>(engine().time().levelTime) - _startShowingTime;
    // Shown at level time 10 for 2 seconds, a text goes at the first update where the clock reads
    // 12 or more.
    if (shown >= _showingDuration) StopShowingText();
}

void TutorialText::reflect(host::data::ClassBuilder<TutorialText>& b) {
    b.needs<host::ui::Text>();
    b.field("_appearDuration", &TutorialText::_appearDuration)
        .field("_appearPunch", &TutorialText::_appearPunch)
        .field("_rippleMaxScale", &TutorialText::_rippleMaxScale)
        .field("_rippleTimeCoeff", &TutorialText::_rippleTimeCoeff)
        .field("_tutorialText", &TutorialText::_tutorialText)
        .state()
        .field("_plate", &TutorialText::_plate)
        .field("_startShowingTime", &TutorialText::_startShowingTime)
        .state()
        .field("_showingDuration", &TutorialText::_showingDuration)
        .state()
        .field("_isTextAppearedCompletly", &TutorialText::_isTextAppearedCompletly)
        .state();
}

}  // namespace Orvane
