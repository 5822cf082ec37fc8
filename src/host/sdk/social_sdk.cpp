/*
 * Reports SDK calls to the trace and relays visibility changes to the callback that initialize()
 * stored.
 */
#include "host/sdk/social_sdk.h"

#include "host/core/engine.h"

namespace host::sdk {

SocialSdk& SocialSdk::install(Engine& engine) {
    return engine.services().emplace<SocialSdk>(engine);
}

void SocialSdk::initialize(InitCallback onInitialized, HideCallback onHide) {
    onHide_ = std::move(onHide);
    engine_.trace().emit("social", {{"call", "initialize"}});
    // failInit_ is read when the posted job runs, not when it is posted. The callback runs after a
    // failure too, so it has to check isInitialized().
    engine_.deferred().post([this, cb = std::move(onInitialized)] {
        if (!failInit_) initialized_ = true;
        engine_.trace().emit("social", {{"call", "initialized"}, {"ok", initialized_}});
        if (cb) cb();
    });
}

void SocialSdk::activateApp() {
    ++activations_;
    engine_.trace().emit("social", {{"call", "activateApp"}});
}

void SocialSdk::setGameShown(bool shown) {
    engine_.trace().emit("social", {{"call", shown ? "shown" : "hidden"}});
    if (onHide_) onHide_(shown);
}

}  // namespace host::sdk
