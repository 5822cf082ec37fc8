// Input: the run's queue of pointer events and state of keys, gamepad buttons and the left
// stick. The front end (or scripted input) feeds it between frames; the interface system reads
// it in the Input phase and clears the per-frame part. Headless runs feed it the same way.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/core/math.h"
#include "host/input/key_bindings.h"

namespace host::input {

// One pointer (mouse or touch) event. Positions are window pixels with the origin at the top
// left and y down, as the windowing layer reports them.
struct PointerEvent {
    enum class Phase { Press, Move, Release, Cancel };
    Phase phase = Phase::Press;
    int pointerId = 0;  // mouse: 0; touches: the finger id
    Vec2 position;
};

class Input {
public:
    explicit Input(KeyBindings bindings = KeyBindings::defaults())
        : bindings_(std::move(bindings)) {}

    // Fed by the front end.
    void pointerPress(int pointerId, Vec2 windowPx) {
        push(PointerEvent::Phase::Press, pointerId, windowPx);
    }
    void pointerMove(int pointerId, Vec2 windowPx) {
        push(PointerEvent::Phase::Move, pointerId, windowPx);
    }
    void pointerRelease(int pointerId, Vec2 windowPx) {
        push(PointerEvent::Phase::Release, pointerId, windowPx);
    }
    void pointerCancel(int pointerId) { push(PointerEvent::Phase::Cancel, pointerId, {}); }
    // inputName: an SDL key name or "Gamepad:<button>". Repeats of a held input are ignored.
    void inputDown(std::string_view inputName);
    void inputUp(std::string_view inputName);
    // Left stick, each axis -1..1, y up (push forward = +1).
    void setLeftStick(Vec2 v) { stick_ = v; }
    // Lets go of everything (window lost focus).
    void releaseAll();

    // Read in the Input phase.
    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    // True when an input bound to a was pressed since the last endFrame.
    bool pressed(Action a) const { return pressed_[static_cast<int>(a)]; }
    bool held(Action a) const;
    // Whether the input of this name (as given to inputDown) is held now.
    bool isHeld(std::string_view inputName) const;
    // How often the input of this name has gone down so far. A reader that remembers the last
    // count sees every press, even one released before it looked.
    unsigned pressCount(std::string_view inputName) const;
    // Movement from keys, d-pad and stick: each axis -1..1, length at most 1 (0 inside the
    // stick's dead zone). x right, y up.
    Vec2 moveAxes() const;
    // Clears the events and presses of the frame just handled; keeps capacity.
    void endFrame();

    const KeyBindings& bindings() const { return bindings_; }
    void setBindings(KeyBindings b) { bindings_ = std::move(b); }

private:
    void push(PointerEvent::Phase phase, int id, Vec2 px) { pointer_.push_back({phase, id, px}); }

    KeyBindings bindings_;
    std::vector<PointerEvent> pointer_;
    std::vector<std::string> held_;
    std::vector<std::pair<std::string, unsigned>> pressCounts_;
    bool pressed_[kActionCount] = {};
    Vec2 stick_;
};

}  // namespace host::input
