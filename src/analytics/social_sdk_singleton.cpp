#include "analytics/social_sdk_singleton.h"

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/sdk/social_sdk.h"

namespace Orvane {

namespace {
constexpr const char* kHiddenHold = "social sdk";
}  // namespace

void SocialSdkSingleton::start() {
    if (Instance() != this) return;  // a later copy, being removed
    auto& sdk = engine().services().get<host::sdk::SocialSdk>();
    if (sdk.isInitialized()) {
        sdk.activateApp();
        return;
    }
    // The SDK may call back after this object is gone; the handles say whether it still is.
    host::Ref<SocialSdkSingleton> self = this;
    sdk.initialize(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool shown) {
            if (self) self->OnHide(shown);
        });
}

void SocialSdkSingleton::InitCallback() {
    auto& sdk = engine().services().get<host::sdk::SocialSdk>();
    if (sdk.isInitialized())
        sdk.activateApp();
    else
        host::log::info("Failed to initialize the social network SDK");
}

void SocialSdkSingleton::OnHide(bool isGameShown) {
    // Its own hold: showing the game again lifts only this one, so a game whose pause
    // screen is open (or a tutorial waiting for its tap) stays stopped.
    if (isGameShown)
        engine().releaseTimeScale(kHiddenHold);
    else
        engine().holdTimeScale(kHiddenHold, 0, this);
}

}  // namespace Orvane
