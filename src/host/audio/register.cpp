#include "host/audio/register.h"

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/data/asset_loader.h"

namespace host::audio {

void registerClasses(host::data::Registry& registry) {
    registry.addShared<AudioClip>("AudioClip");
    registry.addAssetLoader(".wav", [](data::AssetLoadContext& c) -> std::shared_ptr<data::Asset> {
        try {
            // Checked now, decoded when first played (a run without sound never decodes).
            return readWav(c.readAll(), c.path());
        } catch (const std::exception& e) {
            c.error(e.what());
            return nullptr;
        }
    });
    registry.addComponent<AudioSource>();
    registry.addComponent<AudioListener>();
}

}  // namespace host::audio
