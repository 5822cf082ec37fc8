/*
 * Swings a slider's value along a sine of the level clock and judges where it stands.
 * InitializeValues() must run first, as it finds the slider and lays out the track.
 * StartSliderMove() then records the start time, from which update() computes the value and
 * IsRising() the direction, so the two agree without a stored direction. Grade() combines both
 * with the green threshold.
 */
#include "player/scare_slider.h"

#include <algorithm>
#include <cmath>

#include "framework/errors.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/tween/tween_service.h"

namespace Orvane {

namespace {
float levelClock(const host::Component& c) {
    return static_cast<float>(c.engine().time().levelTime);
}
}  // namespace

void ScareSlider::InitializeValues() {
    if (!_sliderRT) throw MisconfiguredData(*this, "_sliderRT is not set");
    _isMoving = false;
    _slider = &_sliderRT->gameObject().requireComponent<host::ui::Slider>();
    _slider->setValue(0);
    LayOutTrack();
}

void ScareSlider::LayOutTrack() {
    // Red from the left end to the fraction g of the width, green the rest; a threshold
    // outside 0..1 paints the whole track one colour rather than a part past its end.
    const float g = std::clamp(_greenRedSlider, 0.0f, 1.0f);
    // The sums below take max.x as half the width, as with a centred pivot. For x = 100 and g =
    // 0.7, red's right offset is 2 * (70 - 100) = -60 and green's left offset is 140, so on a
    // track 200 wide both meet at 140.
    const float x = _sliderRT->rect().max.x;
    if (host::ui::RectTransform* red = _redBackground.get()) {
        red->setOffsetMin({0, red->offsetMin().y});
        red->setOffsetMax({2 * (g * x - x), red->offsetMax().y});
    }
    if (host::ui::RectTransform* green = _greenBackground.get()) {
        green->setOffsetMin({2 * g * x, green->offsetMin().y});
        green->setOffsetMax({0, green->offsetMax().y});
    }
    if (host::ui::RectTransform* band = _perfectBackground.get()) {
        const float share = std::clamp(_perfectShare, 0.0f, 1.0f);
        // A share of 0.5 gives anchors at 0.25 and 0.75 of the parent's width; zero offsets then
        // make the band fill exactly that span.
        band->anchorMin = {(1 - share) * 0.5f, band->anchorMin.y};
        band->anchorMax = {(1 + share) * 0.5f, band->anchorMax.y};
        band->setOffsetMin({0, band->offsetMin().y});
        band->setOffsetMax({0, band->offsetMax().y});
    }
}

void ScareSlider::StartSliderMove() {
    _isMoving = true;
    _startTime = levelClock(*this);
    // Taken from the current value, so a threshold of 0 or less, green from the outset, causes no
    // tick on the first update.
    wasGreen_ = IsInGreenZone();
    DoStartSliderAnimation();
}

void ScareSlider::DoStartSliderAnimation() {
    engine().services().get<host::tween::TweenService>().punchScale(
        _sliderRT->transform(), _appearScale, _appearDuration,
        static_cast<float>(_appearVibrations), 1);
}

void ScareSlider::StopSliderMove() {
    _isMoving = false;
    // Needs the slider found by InitializeValues(); unlike Value(), this does not test for it.
    _slider->setValue(0);
}

bool ScareSlider::IsInGreenZone() const {
    return Value() >= _greenRedSlider;
}

float ScareSlider::Value() const {
    return _slider ? _slider->value() : 0;
}

bool ScareSlider::IsRising() const {
    if (!_isMoving || !(_sliderSpeed > 0)) return true;
    // Up through the first half of each period, down through the second.
    constexpr double kTwoPi = 6.283185307179586;
    // At speed 2, after 2 s the phase is 4, past pi, so the value is falling; after 3.5 s it is 7,
    // which wraps to about 0.72, and it is rising again.
    const double phase = (static_cast<double>(levelClock(*this)) - _startTime) * _sliderSpeed;
    return std::fmod(phase, kTwoPi) < kTwoPi / 2;
}

ScareGrade ScareSlider::Grade() const {
    return GradeScare(Value(), _greenRedSlider, IsRising(), _perfectShare);
}

void ScareSlider::update() {
    if (!_isMoving || !_slider) return;
    // 0 at the start, 1 after pi / speed seconds, easing in and out at both ends.
    const float t = levelClock(*this);
    // The shift by a quarter turn starts the sine at -1, so the value starts at 0 and not in the
    // middle.
    _slider->setValue((std::sin((t - _startTime) * _sliderSpeed - 1.5707964f) + 1) * 0.5f);
    const bool green = IsInGreenZone();
    // Ticks only on the step from red into green, not on each frame spent there or on the way out.
    if (green && !wasGreen_) host::audio::playOneShot(*this, _greenZoneAudioClip, 0.4f);
    wasGreen_ = green;
}

void ScareSlider::reflect(host::data::ClassBuilder<ScareSlider>& b) {
    b.field("_sliderRT", &ScareSlider::_sliderRT)
        .required()
        .field("_greenBackground", &ScareSlider::_greenBackground)
        .field("_redBackground", &ScareSlider::_redBackground)
        .field("_sliderSpeed", &ScareSlider::_sliderSpeed)
        .field("_greenRedSlider", &ScareSlider::_greenRedSlider)
        .field("_appearDuration", &ScareSlider::_appearDuration)
        .field("_appearScale", &ScareSlider::_appearScale)
        .field("_appearVibrations", &ScareSlider::_appearVibrations)
        .range(0, 100)
        .field("_greenZoneAudioClip", &ScareSlider::_greenZoneAudioClip)
        .field("_perfectShare", &ScareSlider::_perfectShare)
        .range(0, 1)
        .field("_perfectBackground", &ScareSlider::_perfectBackground);
}

}  // namespace Orvane
