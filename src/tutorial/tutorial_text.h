// TutorialText: the tutorial's prompt. A new text pops in (a scale punch), reports the end of
// its pop-in, then ripples gently on the unscaled clock until its showing time, counted on
// the level clock, runs out or it is stopped. A frozen game therefore keeps its prompt.
#pragma once

#include <string>

#include "framework/event.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace Orvane {

class TutorialText : public host::Component {
    HOST_COMPONENT(TutorialText)

    TutorialText() = default;

    // Takes the Text on the same object (throws when there is none) and clears it.
    void InitializeValues();
    // Shows text with a pop-in; it stays showingDuration seconds of level clock after the
    // pop-in ends (an infinite duration never times out). A text that replaces one still
    // popping in is the only one whose pop-in reports its end.
    void ShowTextForTime(const std::string& text, float showingDuration);
    // Clears a showing text; a text still popping in is left alone.
    void StopShowingText();
    bool IsAnimStopped() const { return _startShowingTime == kNoText; }

    void update() override;  // the ripple and the timeout

    static void reflect(host::data::ClassBuilder<TutorialText>& b);

    static constexpr float kNoText = -1;
    // The longest prompt the level data may give (its text fields' limit); the label keeps
    // room for it, so a prompt shown in play allocates nothing.
    static constexpr std::size_t kLongestText = 1024;

    float _appearDuration = 0;     // seconds of tween time; 0 or less: no pop-in
    host::Vec3 _appearPunch{};     // scale punch of the pop-in
    host::Vec3 _rippleMaxScale{};  // scale at the top of the ripple (its bottom is 1)
    float _rippleTimeCoeff = 0;    // radians per second of the unscaled clock
    host::Ref<host::ui::Text> _tutorialText;
    host::Ref<host::ui::Image> _plate;  // level data, may be unset: drawn only behind a text
    float _startShowingTime = kNoText;  // level clock at the end of the pop-in
    float _showingDuration = 0;         // seconds
    bool _isTextAppearedCompletly = false;
    Event<> TextAnimationStoppedEvent;

private:
    void TextAppeared();
    void ShowPlateWithText();

    double appearedUnscaledTime_ = 0;  // where the ripple starts
    int popIns_ = 0;                   // texts shown so far; the last one's pop-in counts
};

}  // namespace Orvane
