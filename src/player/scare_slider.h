// ScareSlider: the timing slider of the scare screen. Its value swings between 0 and 1 on
// the level clock; the track is red below _greenRedSlider and green from it up. A soft tick as
// the value swings into the green zone tells the ear when to tap.
#pragma once

#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/rect_transform.h"
#include "host/ui/slider.h"
#include "player/scare_grade.h"

namespace Orvane {

class ScareSlider : public host::Component {
    HOST_COMPONENT(ScareSlider)

    // Finds the slider on _sliderRT's object, stops it at 0, and lays out the red and
    // green parts of the track for _greenRedSlider.
    void InitializeValues();
    void StartSliderMove();
    void DoStartSliderAnimation();
    void StopSliderMove();
    bool IsInGreenZone() const;
    float Value() const;
    // The value is on its way up (from 0 toward 1) at this moment of the swing; a slider at
    // rest counts as rising, as its swing starts upward.
    bool IsRising() const;
    // How well a tap now is timed (scare_grade.h); in the green exactly when IsInGreenZone().
    ScareGrade Grade() const;
    bool IsMoving() const { return _isMoving; }

    void update() override;  // the swing

    static void reflect(host::data::ClassBuilder<ScareSlider>& b);

    // Lays the red and green parts of the track out for _greenRedSlider, and the perfect
    // band in the middle _perfectShare of the green part.
    void LayOutTrack();

    host::Ref<host::ui::RectTransform> _sliderRT;         // level data
    host::Ref<host::ui::RectTransform> _greenBackground;  // level data
    host::Ref<host::ui::RectTransform> _redBackground;    // level data
    float _sliderSpeed = 0;                               // level data, radians per second
    bool _isMoving = false;
    host::Ref<host::ui::Slider> _slider;
    float _startTime = 0;        // level clock
    float _greenRedSlider = 0;   // level data: where the green zone begins
    float _appearDuration = 0;   // level data, seconds
    host::Vec3 _appearScale{};   // level data
    int _appearVibrations = 0;   // level data
    float _perfectShare = 0.5f;  // level data: the middle of the green zone that is perfect
    // Marks that middle on the track: a child of the green part (level data, may be unset).
    host::Ref<host::ui::RectTransform> _perfectBackground;
    std::shared_ptr<host::audio::AudioClip> _greenZoneAudioClip;  // level data

private:
    bool wasGreen_ = false;
};

}  // namespace Orvane
