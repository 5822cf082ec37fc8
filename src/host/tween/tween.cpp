/*
 * Implements the tween handle and the way a record ends. The handle's setters, kill() and
 * isActive() go through live(), so a handle whose record is gone or reused has no effect. Early
 * kills and normal completion both finish in TweenState::end(), which runs the notices through
 * notify().
 */
#include "host/tween/tween.h"

#include <algorithm>
#include <exception>

#include "host/core/log.h"
#include "host/tween/tween_state.h"

namespace host::tween {

namespace detail {

void TweenState::notify(const std::function<void()>& fn) const {
    // hasOwner tells a tween that never had an owner from one whose owner was destroyed; owner is
    // null in both cases.
    if (!fn || (hasOwner && !owner)) return;
    // A failing notice must not stop the other tweens of the frame.
    try {
        fn();
    } catch (const std::exception& e) {
        log::error("Exception in a tween notice: {}", e.what());
    }
}

void TweenState::end(bool completed) {
    if (finished) return;
    // Set before the notices run, so a notice that kills its own tween returns early instead of
    // running them again.
    finished = true;
    if (completed) notify(completeFn);
    notify(killFn);
}

}  // namespace detail

Tween::Tween(const std::shared_ptr<detail::TweenState>& state)
    : state_(state), generation_(state ? state->generation : 0) {}

std::shared_ptr<detail::TweenState> Tween::live() const {
    auto s = state_.lock();
    // A handle made at generation 3 gets null once the record has moved on to 4.
    return s && s->generation == generation_ ? s : nullptr;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto s = live()) s->completeFn = std::move(fn);
    return *this;
}

Tween& Tween::onKill(std::function<void()> fn) {
    if (auto s = live()) s->killFn = std::move(fn);
    return *this;
}

Tween& Tween::setOwner(Object& owner) {
    if (auto s = live()) {
        s->owner = &owner;
        s->hasOwner = true;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto s = live(); s && !s->begun) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    if (auto s = live()) s->ease = ease;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (auto s = live()) s->unscaled = unscaled;
    return *this;
}

void Tween::kill(bool complete) {
    auto s = live();
    if (!s || s->finished) return;
    // A destroyed target cannot reach its end value, so it cannot complete either.
    complete = complete && s->target;
    if (complete) {
        // A tween killed during its delay has not read its start values yet, and a punch needs
        // them to write its resting value.
        if (!s->begun && s->begin) s->begin();
        s->begun = true;
        if (s->apply) s->apply(1);
    }
    s->end(complete);
}

bool Tween::isActive() const {
    auto s = live();
    return s && !s->finished;
}

}  // namespace host::tween
