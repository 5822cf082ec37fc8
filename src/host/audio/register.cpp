/*
 * Registers the audio classes and a loader that turns .wav assets into clips through decodeWav.
 */
#include "host/audio/register.h"

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/data/asset_loader.h"

namespace host::audio {

void registerClasses(host::data::Registry& registry) {
    registry.addShared<AudioClip>("AudioClip");
    registry.addAssetLoader(".wav", [](data::AssetLoadContext& c) -> std::shared_ptr<data::Asset> {
        std::string bytes = c.readAll();
        try {
            return decodeWav({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                             c.path());
        } catch (const std::exception& e) {
            // The decoder reports by throwing; here that becomes an error on the load context and
            // a null asset, so the exception does not leave the loader.
            c.error(e.what());
            return nullptr;
        }
    });
    registry.addComponent<AudioSource>();
    registry.addComponent<AudioListener>();
}

}  // namespace host::audio
