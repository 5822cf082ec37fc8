/*
 * Pushes the player's sound flag to the audio service through one shared helper, on state entry
 * and again on each update, so a changed flag takes effect without any event from the button.
 */
#include "settings/sound_systems.h"

#include "framework/player_data.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"

namespace Orvane {

namespace {
void ApplySoundSetting(host::Engine& engine, const PlayerData& player) {
    engine.services().get<host::audio::AudioService>().setListenerVolume(player.IsSoundOn ? 1.0f
                                                                                          : 0.0f);
}
}  // namespace

void SoundTurningLoading::OnInit() {
    ApplySoundSetting(engine(), *player);
}

void SoundOnOffSystem::OnUpdate() {
    ApplySoundSetting(engine(), *player);
}

}  // namespace Orvane
