#include "app/web/phone_lifecycle.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "framework/bootstrap.h"
#include "host/sdk/social_sdk.h"
#include "settings/pause_buttons.h"

namespace app::web {

namespace {

// clang-format off
EM_JS(void, tellPagePlaying, (int playing), {
    if (window.spook && window.spook.setPlaying) window.spook.setPlaying(playing !== 0);
});
EM_JS(void, offerSaveToPage, (), {
    if (window.spook) window.spook.save = () => Module._spook_save();
});
// clang-format on

constexpr int kPlayingCheckFrames = 10;  // the pause button is looked for this seldom

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    if (event->hidden) static_cast<PhoneLifecycle*>(user)->pageHidden();
    return EM_FALSE;
}

}  // namespace

PhoneLifecycle::PhoneLifecycle(host::Engine& engine) : engine_(engine) {
    offerSaveToPage();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
}

// At once: a hidden page runs no more frames, and may be closed before it shows again.
void PhoneLifecycle::pageHidden() {
    if (hidden_) return;
    hidden_ = true;
    if (auto* social = engine_.services().find<host::sdk::SocialSdk>()) social->setGameShown(false);
    Orvane::Bootstrap::SaveGame();
    playing_ = -1;
    tellPagePlaying(0);
}

void PhoneLifecycle::handle(const frontend::InputEvent& event) {
    using T = frontend::InputEventType;
    if (event.type == T::Restored && hidden_) {
        hidden_ = false;
        // In play (its button shown), the pause screen opens as a tap on the button opens it.
        if (auto* pause = engine_.scene().findFirst<Orvane::PauseButton>()) pause->ButtonPressed();
        frames_ = 0;
    }
}

void PhoneLifecycle::afterFrame() {
    if (hidden_ || frames_++ % kPlayingCheckFrames != 0) return;
    const bool playing =
        engine_.time().timeScale > 0 && engine_.scene().findFirst<Orvane::PauseButton>();
    if (int(playing) == playing_) return;
    playing_ = int(playing);
    tellPagePlaying(playing_);
}

}  // namespace app::web

// The page's save (spook.save): the player's record, as hiding the page saves it.
extern "C" EMSCRIPTEN_KEEPALIVE void spook_save() {
    Orvane::Bootstrap::SaveGame();
}
