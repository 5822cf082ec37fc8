// The puff the monster vanishes and reappears in: its particles, and the sound on the
// particles' object when there is one and the sound is on.
#pragma once

namespace host::render {
class ParticleSystem;
}

namespace Orvane {

void PlayPoof(host::render::ParticleSystem& poof, bool soundOn);

}  // namespace Orvane
