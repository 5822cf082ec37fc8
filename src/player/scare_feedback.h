// ScareFeedback: the word on every scare, where the player is looking: "Perfect!", "Good",
// "Too early!" or "Too late!" pops up above the hide place, a bonus line under it when one
// tap scared two or more people, each with its sound; then it floats up and fades. It sits
// on an always-active object of the game screen, outside the scare screen (which the tap puts
// away), and shows, moves and hides its _panel.
#pragma once

#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "player/scare_grade.h"

namespace Orvane {

class ScareFeedback : public host::Component {
    HOST_COMPONENT(ScareFeedback)

    void start() override;  // hidden until the first scare
    // Shows grade (and the bonus line when scared is 2 or more) above the world point at,
    // with their sounds when soundOn. A new scare replaces the one showing.
    void Show(ScareGrade grade, int scared, host::Vec3 at, bool soundOn);
    // The line shown for grade, and the bonus line for `scared` people at once ("" below 2).
    const std::string& GradeText(ScareGrade grade) const;
    std::string BonusText(int scared) const;
    bool IsShowing() const { return showing_; }

    void update() override;  // the pop, the rise and the fade, on the unscaled clock

    static void reflect(host::data::ClassBuilder<ScareFeedback>& b);

    host::Ref<host::ui::RectTransform> _panel;  // level data: what moves, a child
    host::Ref<host::ui::Text> _gradeText;       // level data, in the panel
    host::Ref<host::ui::Image> _gradePlate;     // level data, may be unset
    host::Ref<host::ui::Text> _bonusText;       // level data, may be unset
    host::Ref<host::ui::Image> _bonusPlate;     // level data, may be unset
    std::string _perfectText = "Perfect!";
    std::string _goodText = "Good";
    std::string _earlyText = "Too early!";
    std::string _lateText = "Too late!";
    std::string _doubleText = "Double scare!";
    std::string _tripleText = "Triple scare!";
    std::string _manyText = "{0} at once!";  // {0}: the number of people
    host::Color _perfectColor{1, 0.85f, 0.3f, 1};
    host::Color _goodColor{0.55f, 0.95f, 0.6f, 1};
    host::Color _missColor{1, 0.55f, 0.5f, 1};
    float _heightAbove = 3.4f;        // metres above the hide place's foot, clear of heads
    float _clearance = 0.17f;         // and at least this share of the screen above it
    float _duration = 1.3f;           // seconds on screen
    float _rise = 140;                // canvas units it floats up meanwhile
    host::Vec2 _margin{0.25f, 0.2f};  // viewport fractions kept clear of the edges (and the HUD)
    float _bonusDelay = 0.25f;        // seconds after the grade's sound
    std::shared_ptr<host::audio::AudioClip> _perfectClip, _goodClip, _earlyClip, _lateClip,
        _bonusClip;  // level data, each may be unset

private:
    void SetAlpha(float a);

    bool showing_ = false;
    float elapsed_ = 0;
    bool bonusPending_ = false;
    host::Color gradeColor_;
    host::Color gradePlateColor_, bonusTextColor_, bonusPlateColor_;  // as the scene has them
    bool colorsKnown_ = false;
};

}  // namespace Orvane
