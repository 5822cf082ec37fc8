// SocialSdk: the social-network SDK the game starts. initialise() completes on the main
// thread's deferred step of the same frame and then calls the initialisation callback; the
// front end raises setGameShown() when the window is minimised and restored, which reaches
// the game's hide callback. Calls are reported to the trace as "social" events.
#pragma once

#include <functional>

namespace host {
class Engine;
}

namespace host::sdk {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    // shown is true when the game is visible again.
    using HideCallback = std::function<void(bool shown)>;

    explicit SocialSdk(Engine& engine) : engine_(engine) {}
    static SocialSdk& install(Engine& engine);

    bool isInitialized() const { return initialized_; }
    void initialize(InitCallback onInitialized, HideCallback onHide);
    void activateApp();
    // Raised by the front end; passed to the hide callback once one is set.
    void setGameShown(bool shown);

    // Makes the next initialisations fail (a device without the SDK's app); for tests.
    void setFailInitialization(bool fail) { failInit_ = fail; }
    int activations() const { return activations_; }

private:
    Engine& engine_;
    HideCallback onHide_;
    bool initialized_ = false;
    bool failInit_ = false;
    int activations_ = 0;
};

}  // namespace host::sdk
