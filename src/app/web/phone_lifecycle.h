// The game's side of a phone's page life (web/phone.js has the page's): hidden (another app,
// the screen locked), the game is paused as a minimised desktop window is and the player's
// record is saved, since a hidden page may be closed without another word; shown again, the
// pause screen is open, so play goes on when the player is ready; and the page is told
// whether the game is playing, for the screen's wake lock.
#pragma once

#include <cstdint>

#include "app/frontend/input_event.h"
#include "host/core/engine.h"

namespace app::web {

class PhoneLifecycle {
public:
    // Gives the page spook.save(), which saves the record (before an update's restart).
    explicit PhoneLifecycle(host::Engine& engine);
    // After the game's input path has had the event (the hidden window's hold lifted).
    void handle(const frontend::InputEvent& event);
    // The page's visibility callback, when it is hidden: the game stops as a minimised
    // window's does and the record is saved.
    void pageHidden();
    // Once a frame, after the step.
    void afterFrame();

private:
    host::Engine& engine_;
    bool hidden_ = false;
    int playing_ = -1;  // as last told to the page; -1: not yet told
    std::int64_t frames_ = 0;
};

}  // namespace app::web
