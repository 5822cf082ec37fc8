/*
 * Puts a short-lived line of feedback on the screen. Show() picks the texts, colours and sounds,
 * places the panel over a world point and restarts the clock. From then on update() drives the
 * pop, the rise, the fade and the delayed bonus sound, until _duration has passed and it hides the
 * panel. Both set colours through SetAlpha(), which works from stored colours and not from those
 * on screen.
 */
#include "player/scare_feedback.h"

#include <algorithm>

#include "framework/errors.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/render/camera.h"
#include "level/text_slots.h"

namespace Orvane {

namespace {
constexpr float kPopSeconds = 0.18f;  // the line lands from a larger size
constexpr float kPopScale = 1.4f;
constexpr float kFadeFrom = 0.6f;  // the share of the time it stays fully drawn
}  // namespace

void ScareFeedback::reflect(host::data::ClassBuilder<ScareFeedback>& b) {
    b.field("_panel", &ScareFeedback::_panel)
        .required()
        .field("_gradeText", &ScareFeedback::_gradeText)
        .required()
        .field("_gradePlate", &ScareFeedback::_gradePlate)
        .field("_bonusText", &ScareFeedback::_bonusText)
        .field("_bonusPlate", &ScareFeedback::_bonusPlate)
        .field("_perfectText", &ScareFeedback::_perfectText)
        .field("_goodText", &ScareFeedback::_goodText)
        .field("_earlyText", &ScareFeedback::_earlyText)
        .field("_lateText", &ScareFeedback::_lateText)
        .field("_doubleText", &ScareFeedback::_doubleText)
        .field("_tripleText", &ScareFeedback::_tripleText)
        .field("_manyText", &ScareFeedback::_manyText)
        .field("_perfectColor", &ScareFeedback::_perfectColor)
        .field("_goodColor", &ScareFeedback::_goodColor)
        .field("_missColor", &ScareFeedback::_missColor)
        .field("_heightAbove", &ScareFeedback::_heightAbove)
        .field("_duration", &ScareFeedback::_duration)
        .field("_rise", &ScareFeedback::_rise)
        .field("_clearance", &ScareFeedback::_clearance)
        .field("_margin", &ScareFeedback::_margin)
        .field("_bonusDelay", &ScareFeedback::_bonusDelay)
        .field("_perfectClip", &ScareFeedback::_perfectClip)
        .field("_goodClip", &ScareFeedback::_goodClip)
        .field("_earlyClip", &ScareFeedback::_earlyClip)
        .field("_lateClip", &ScareFeedback::_lateClip)
        .field("_bonusClip", &ScareFeedback::_bonusClip);
}

void ScareFeedback::start() {
    if (_panel) _panel->gameObject().setActive(false);
}

const std::string& ScareFeedback::GradeText(ScareGrade grade) const {
    switch (grade) {
        case ScareGrade::Perfect:
            return _perfectText;
        case ScareGrade::Good:
            return _goodText;
        case ScareGrade::TooEarly:
            return _earlyText;
        case ScareGrade::TooLate:
            break;
    }
    return _lateText;
}

std::string ScareFeedback::BonusText(int scared) const {
    if (scared < 2) return {};
    if (scared == 2) return _doubleText;
    if (scared == 3) return _tripleText;
    return FillSlot(_manyText, "{0}", std::to_string(scared));
}

void ScareFeedback::Show(ScareGrade grade, int scared, host::Vec3 at, bool soundOn) {
    if (!_panel || !_gradeText) throw MisconfiguredData(*this, "_panel and _gradeText must be set");
    // Read once, before the first SetAlpha() overwrites them. Reading them again on a later scare
    // could pick up half-faded colours, and the line would grow fainter each time.
    if (!colorsKnown_) {
        if (_gradePlate) gradePlateColor_ = _gradePlate->color;
        if (_bonusText) bonusTextColor_ = _bonusText->color;
        if (_bonusPlate) bonusPlateColor_ = _bonusPlate->color;
        colorsKnown_ = true;
    }
    _gradeText->text = GradeText(grade);
    gradeColor_ = grade == ScareGrade::Perfect ? _perfectColor
                  : grade == ScareGrade::Good  ? _goodColor
                                               : _missColor;
    const std::string bonus = BonusText(scared);
    if (_bonusText) _bonusText->text = bonus;
    // With a plate set, only the plate is switched on or off; the text's own active state is
    // touched only when there is no plate.
    if (_bonusPlate)
        _bonusPlate->gameObject().setActive(!bonus.empty());
    else if (_bonusText)
        _bonusText->gameObject().setActive(!bonus.empty());

    // Above the hide place on the screen, kept far enough in from the edges to be read whole.
    host::Vec2 spot{0.5f, 0.6f};
    const host::Vec2 screen = engine().screenSize();
    if (host::render::Camera* camera = host::render::Camera::main(scene());
        camera && screen.x > 0 && screen.y > 0) {
        // With the defaults on a screen 1000 high, a foot at 300 puts the line at 470 or higher,
        // so a head point at 420 gives way and spot.y becomes 0.47. If either point has a negative
        // depth, the default spot stays.
        const host::Vec3 p = camera->worldToScreenPoint(at + host::Vec3{0, _heightAbove, 0});
        const host::Vec3 foot = camera->worldToScreenPoint(at);
        // Near the camera a height shows short: the line keeps clear of the monster's leap.
        if (p.z >= 0 && foot.z >= 0)
            spot = {p.x / screen.x, std::max(p.y, foot.y + _clearance * screen.y) / screen.y};
    }
    // Default margins keep x within 0.25 to 0.75 and y within 0.2 to 0.8. A margin must not exceed
    // 0.5, as std::clamp needs its lower bound to be no greater than its upper.
    spot.x = std::clamp(spot.x, _margin.x, 1 - _margin.x);
    spot.y = std::clamp(spot.y, _margin.y, 1 - _margin.y);
    // Both anchors meet at the spot, so anchoredPosition is an offset from it, which update()
    // raises from 0.
    _panel->anchorMin = _panel->anchorMax = spot;
    _panel->anchoredPosition = {0, 0};
    _panel->gameObject().setActive(true);
    showing_ = true;
    elapsed_ = 0;
    SetAlpha(1);
    _panel->transform().setLocalScale({kPopScale, kPopScale, 1});

    if (soundOn) {
        const auto& clip = grade == ScareGrade::Perfect    ? _perfectClip
                           : grade == ScareGrade::Good     ? _goodClip
                           : grade == ScareGrade::TooEarly ? _earlyClip
                                                           : _lateClip;
        if (clip) host::audio::playOneShot(*this, clip, 0.8f);
    }
    // Set afresh on each call, so a bonus sound still waiting from the previous scare is dropped.
    bonusPending_ = soundOn && !bonus.empty() && _bonusClip;
}

void ScareFeedback::SetAlpha(float a) {
    auto faded = [a](host::Color c) {
        // Scales the colour's own alpha, so a plate that is half transparent in the scene stays so
        // at a = 1.
        c.a *= a;
        return c;
    };
    _gradeText->color = faded(gradeColor_);
    if (_gradePlate) _gradePlate->color = faded(gradePlateColor_);
    if (_bonusText) _bonusText->color = faded(bonusTextColor_);
    if (_bonusPlate) _bonusPlate->color = faded(bonusPlateColor_);
}

void ScareFeedback::update() {
    if (!showing_ || !_panel) return;
    elapsed_ += engine().time().unscaledDeltaTime;
    // Tested before the end of the line, so a long frame that passes both times still plays the
    // sound. A _bonusDelay well beyond _duration is never reached, since the clock stops when the
    // panel hides.
    if (bonusPending_ && elapsed_ >= _bonusDelay) {
        host::audio::playOneShot(*this, _bonusClip, 0.8f);
        bonusPending_ = false;
    }
    // A _duration of 0 or less also ends here, which keeps the division below from dividing by
    // zero.
    if (elapsed_ >= _duration) {
        _panel->gameObject().setActive(false);
        showing_ = false;
        return;
    }
    const float u = elapsed_ / _duration;
    const float pop = std::min(1.0f, elapsed_ / kPopSeconds);
    // Halfway through the pop, at 0.09 s, pop is 0.5 and the eased part 0.75, so the scale is 1.4
    // - 0.4 * 0.75 = 1.1; from 0.18 s on it stays at 1.
    const float scale = kPopScale + (1 - kPopScale) * pop * (2 - pop);  // eases out
    _panel->transform().setLocalScale({scale, scale, 1});
    _panel->anchoredPosition = {0, _rise * u * (2 - u)};
    // At u = 0.8 the alpha is 1 - 0.2 / 0.4 = 0.5. With the default 1.3 s the fade begins at 0.78
    // s.
    SetAlpha(u < kFadeFrom ? 1 : 1 - (u - kFadeFrom) / (1 - kFadeFrom));
}

}  // namespace Orvane
