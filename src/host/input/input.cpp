/*
 * Turns raw down and up calls into three views of the same inputs: what is held now, what went
 * down this frame and how often each name has gone down. Names are lowercased both when stored and
 * when looked up, so the lists compare with plain ==. endFrame must run after the frame's readers,
 * since it drops the presses and pointer events they read.
 */
#include "host/input/input.h"

#include <algorithm>
#include <cctype>

namespace host::input {

namespace {
std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void Input::inputDown(std::string_view inputName) {
    std::string name = lowered(inputName);
    // Key repeats stop here, so one physical press adds one to the count.
    if (std::find(held_.begin(), held_.end(), name) != held_.end()) return;
    held_.push_back(name);
    auto count = std::find_if(pressCounts_.begin(), pressCounts_.end(),
                              [&](const auto& c) { return c.first == name; });
    if (count == pressCounts_.end())
        pressCounts_.emplace_back(name, 1);
    else
        ++count->second;
    for (int a = 0; a < kActionCount; ++a)
        if (bindings_.bound(static_cast<Action>(a), name)) pressed_[a] = true;
}

void Input::inputUp(std::string_view inputName) {
    std::string name = lowered(inputName);
    // Press flags and counts stay, so a tap that ends before the frame is read still shows in
    // pressed.
    held_.erase(std::remove(held_.begin(), held_.end(), name), held_.end());
}

void Input::releaseAll() {
    held_.clear();
    stick_ = {};
}

bool Input::isHeld(std::string_view inputName) const {
    return std::find(held_.begin(), held_.end(), lowered(inputName)) != held_.end();
}

unsigned Input::pressCount(std::string_view inputName) const {
    const std::string name = lowered(inputName);
    for (const auto& [n, count] : pressCounts_)
        if (n == name) return count;
    return 0;
}

bool Input::held(Action a) const {
    for (const auto& h : held_)
        if (bindings_.bound(a, h)) return true;
    return false;
}

Vec2 Input::moveAxes() const {
    Vec2 keys{float(held(Action::MoveRight)) - float(held(Action::MoveLeft)),
              float(held(Action::MoveUp)) - float(held(Action::MoveDown))};
    Vec2 stick = stick_.magnitude() < bindings_.stickDeadZone ? Vec2{} : stick_;
    Vec2 v = keys + stick;
    float len = v.magnitude();
    // Shortens only what is too long: up and right together give (1, 1), length 1.41, scaled to
    // about (0.71, 0.71), while a half-pushed stick keeps its 0.5.
    return len > 1 ? v / len : v;
}

void Input::endFrame() {
    pointer_.clear();
    std::fill(std::begin(pressed_), std::end(pressed_), false);
}

}  // namespace host::input
