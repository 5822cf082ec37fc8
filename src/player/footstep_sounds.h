// FootstepSounds: soft steps while its object walks. It measures how far the object moved
// over the ground each frame and plays its clip once a stride, so a faster walk steps faster
// and a standing (or paused) one is quiet. A jump further than a walk could go in a frame
// (placed at an exit point, moved by a level load) is no step.
#pragma once

#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"

namespace Orvane {

class FootstepSounds final : public host::Component {
    HOST_COMPONENT(FootstepSounds)

    std::shared_ptr<host::audio::AudioClip> _stepClip;  // level data
    float _volume = 0.35f;                              // level data
    float _stride = 0.7f;                               // metres between two steps
    float _maxStepPerFrame = 1;  // metres; moving further in one frame is a jump

    void onEnable() override;
    void update() override;

    static void reflect(host::data::ClassBuilder<FootstepSounds>& b);

private:
    host::Vec3 last_{};
    float walked_ = -1;
};

}  // namespace Orvane
