#include "player/footstep_sounds.h"

#include <cmath>

#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/transform.h"

namespace Orvane {

void FootstepSounds::onEnable() {
    last_ = transform().position();
    walked_ = -1;  // fresh: set on the first update, from the stride of then
}

void FootstepSounds::update() {
    const host::Vec3 now = transform().position();
    const float dx = now.x - last_.x, dz = now.z - last_.z;
    last_ = now;
    // Half a stride in, so the first step falls soon after setting off.
    if (walked_ < 0) walked_ = _stride * 0.5f;
    const float moved = std::sqrt(dx * dx + dz * dz);
    if (moved > _maxStepPerFrame || _stride <= 0) return;
    walked_ += moved;
    if (walked_ < _stride) return;
    walked_ = std::fmod(walked_, _stride);
    host::audio::playOneShot(*this, _stepClip, _volume);
}

void FootstepSounds::reflect(host::data::ClassBuilder<FootstepSounds>& b) {
    b.field("_stepClip", &FootstepSounds::_stepClip)
        .field("_volume", &FootstepSounds::_volume)
        .field("_stride", &FootstepSounds::_stride)
        .field("_maxStepPerFrame", &FootstepSounds::_maxStepPerFrame);
}

}  // namespace Orvane
