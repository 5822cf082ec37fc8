// Tween: a small handle to a running tween, for chaining settings and notices right after
// starting it (`tweens.punchScale(t, p, 0.3f).setOwner(*this).onComplete(fn)`). A handle
// whose tween has ended does nothing; copying a handle does not copy the tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "host/tween/ease.h"

namespace host {
class Object;
}

namespace host::tween {

namespace detail {
struct TweenState;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::TweenState>& state);

    // Runs once when the tween reaches its end. Not run when it is killed early.
    Tween& onComplete(std::function<void()> fn);
    // Runs once when the tween's life ends: after completion, or when killed early (also when
    // its target is destroyed).
    Tween& onKill(std::function<void()> fn);
    // Notices run only while owner lives (normally the component that started the tween).
    Tween& setOwner(Object& owner);
    // Seconds of tween time before it starts moving; start values are read when it starts.
    Tween& setDelay(float seconds);
    Tween& setEase(Ease ease);
    // Runs on unscaled frame time, so it moves while the time scale is 0 (interface that
    // opens over a paused game).
    Tween& setUnscaled(bool unscaled = true);

    // Ends the tween now. complete: jump to the end value and run the completion notice first.
    void kill(bool complete = false);
    // False once the tween has completed or been killed.
    [[nodiscard]] bool isActive() const;

private:
    // The record while it still holds this handle's tween, else null.
    std::shared_ptr<detail::TweenState> live() const;

    std::weak_ptr<detail::TweenState> state_;
    std::uint32_t generation_ = 0;
};

}  // namespace host::tween
