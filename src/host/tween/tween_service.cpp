#include "host/tween/tween_service.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/transform.h"
#include "host/tween/punch.h"

namespace host::tween {

using detail::Channel;
using detail::TweenState;

namespace {
// A punch's target is the transform it was started on.
Transform& targetTransform(const TweenState& s) {
    // The cast holds only for records whose target was passed in as a Transform, as both punch
    // methods do.
    return static_cast<Transform&>(*s.target);
}
}  // namespace

TweenService::TweenService() {
    tweens_.reserve(kRecordRoom);
    free_.reserve(kRecordRoom);
    for (std::size_t i = 0; i < kRecordRoom; ++i) free_.push_back(std::make_shared<TweenState>());
}

TweenService& TweenService::install(Engine& engine) {
    auto& service = engine.services().emplace<TweenService>();
    engine.addHook(FramePhase::Tween, [&engine, &service] {
        service.update(engine.time().deltaTime, engine.time().unscaledDeltaTime);
    });
    engine.addHook(FramePhase::SceneUnloading, [&service] { service.killAll(); });
    return service;
}

std::shared_ptr<TweenState> TweenService::add(Object& target, float duration, Ease ease) {
    std::shared_ptr<TweenState> s;
    if (free_.empty()) {
        s = std::make_shared<TweenState>();
    } else {
        s = std::move(free_.back());
        free_.pop_back();
        // Carried across the reset below, which would put the generation back to 0 and let an old
        // handle match a new tween.
        const std::uint32_t generation = s->generation + 1;
        *s = TweenState{};
        s->generation = generation;
    }
    s->target = &target;
    s->duration = std::max(0.0f, duration);
    s->ease = ease;
    tweens_.push_back(s);
    return s;
}

const TweenState* TweenService::runningPunch(const Object& target, Channel channel) const {
    // Only a punch that has begun has read its resting value. The asking tween is already in the
    // list but is not marked begun until its begin callback returns, so it cannot find itself.
    for (auto& t : tweens_)
        if (t->channel == channel && t->begun && !t->finished && t->target.object() == &target)
            return t.get();
    return nullptr;
}

Tween TweenService::punchScale(Transform& target, Vec3 punch, float duration, float vibrato,
                               float elasticity) {
    auto s = add(target, duration, Ease::Linear);
    s->channel = Channel::PunchScale;
    // The callbacks are stored in the record itself, so they hold a raw pointer. A shared one
    // would form a cycle, and use_count() would never fall to the 1 that reuse requires.
    TweenState* self = s.get();
    s->punch = {punch, vibrato, elasticity};
    // Callbacks of two pointers at most fit inside std::function: a punch allocates nothing
    // once the records are reused (the icons pop on every sighting).
    s->begin = [this, self] {
        const TweenState* other = runningPunch(*self->target, Channel::PunchScale);
        // If the scale rests at 1 and a running punch has it at 1.2, the new punch takes 1 from
        // that record, not 1.2 from the transform.
        self->restVec = other ? other->restVec : targetTransform(*self).localScale();
    };
    s->apply = [self](float p) {
        targetTransform(*self).setLocalScale(self->restVec + punchOffset(self->punch, p));
    };
    return Tween(s);
}

Tween TweenService::punchRotation(Transform& target, Vec3 punchDegrees, float duration,
                                  float vibrato, float elasticity) {
    auto s = add(target, duration, Ease::Linear);
    s->channel = Channel::PunchRotation;
    TweenState* self = s.get();
    s->punch = {punchDegrees, vibrato, elasticity};
    s->begin = [this, self] {
        const TweenState* other = runningPunch(*self->target, Channel::PunchRotation);
        self->restQuat = other ? other->restQuat : targetTransform(*self).localRotation();
    };
    s->apply = [self](float p) {
        Transform& t = targetTransform(*self);
        if (p >= 1) {
            // Writes back the stored rotation itself, with no quaternion product that could add
            // rounding.
            t.setLocalRotation(self->restQuat);
            return;
        }
        t.setLocalRotation(self->restQuat * Quat::euler(punchOffset(self->punch, p)));
    };
    return Tween(s);
}

Tween TweenService::rotateTo(Transform& target, Quat to, float duration, Space space) {
    auto s = add(target, duration, Ease::OutQuad);
    TweenState* self = s.get();
    s->toQuat = to;
    // Two words of capture fit inside std::function: a turn allocates nothing.
    const bool world = space == Space::World;
    s->begin = [self, world] {
        const Transform& t = targetTransform(*self);
        self->restQuat = world ? t.rotation() : t.localRotation();
    };
    s->apply = [self, world](float p) {
        Transform& t = targetTransform(*self);
        const Quat q = p >= 1 ? self->toQuat : Quat::slerp(self->restQuat, self->toQuat, p);
        if (world) {
            t.setRotation(q);
        } else {
            t.setLocalRotation(q);
        }
    };
    return Tween(s);
}

Tween TweenService::fadeColor(Object& target, std::function<Color()> get,
                              std::function<void(Color)> set, Color to, float duration) {
    auto s = add(target, duration, Ease::OutQuad);
    TweenState* self = s.get();
    s->toColor = to;
    s->getColor = std::move(get);
    s->setColor = std::move(set);
    // The colours live in the record and the callbacks hold one pointer, so a fade started
    // every frame (the scare disc following the slider) allocates nothing.
    s->begin = [self] { self->fromColor = self->getColor(); };
    s->apply = [self](float p) {
        self->setColor(p >= 1 ? self->toColor : Color::lerp(self->fromColor, self->toColor, p));
    };
    return Tween(s);
}

Tween TweenService::fadeAlpha(Object& target, std::function<Color()> get,
                              std::function<void(Color)> set, float alpha, float duration) {
    auto s = add(target, duration, Ease::OutQuad);
    TweenState* self = s.get();
    s->toColor.a = alpha;
    s->getColor = std::move(get);
    s->setColor = std::move(set);
    s->begin = [self] { self->fromColor = self->getColor(); };
    s->apply = [self](float p) {
        // Only alpha moves: the colour channels may be changed by others meanwhile.
        Color c = self->getColor();
        c.a = p >= 1 ? self->toColor.a : lerp(self->fromColor.a, self->toColor.a, p);
        self->setColor(c);
    };
    return Tween(s);
}

int TweenService::kill(const Object& target, bool complete) {
    int n = 0;
    // Notices may start or kill tweens: the ones they start join the end of the list and are
    // not looked at, and the list is only compacted by update.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->finished || s->target.object() != &target) continue;
        Tween(s).kill(complete);
        ++n;
    }
    return n;
}

void TweenService::killAll() {
    for (auto& s : tweens_) {
        // Sets the flag directly instead of calling end(), which is what keeps both notices
        // silent.
        s->finished = true;
        // A record also held by a running update() or kill() stays out of the pool, so it cannot
        // be reset while that caller still uses it.
        if (s.use_count() == 1) free_.push_back(std::move(s));
    }
    tweens_.clear();
}

bool TweenService::isTweening(const Object& target) const {
    // Ended records stay listed until the next sweep in update(), so finished has to be tested
    // here.
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](auto& s) { return !s->finished && s->target.object() == &target; });
}

int TweenService::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->finished; }));
}

void TweenService::update(float scaledFrameDt, float unscaledFrameDt) {
    const float scaledDt = scaledFrameDt * timeScale_;
    const float unscaledDt = unscaledFrameDt * timeScale_;
    // Tweens started by notices join the list and first move next frame.
    const std::size_t count = tweens_.size();
    // The second bound matters when a notice calls killAll(), which empties the list during this
    // loop.
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // Copied, not referenced: a callback that starts a tween can reallocate the list, and
        // killAll() can clear it.
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->finished) continue;
        if (!s->target) {
            s->end(false);
            continue;
        }
        const float dt = s->unscaled ? unscaledDt : scaledDt;
        // With no time passing, even a tween of zero duration waits and does not read its start
        // value.
        if (dt <= 0) continue;
        float step = dt;
        if (s->delay > 0) {
            s->delay -= step;
            if (s->delay > 0) continue;
            // Time left over from the delay goes into the motion: a delay of 0.010 and a step of
            // 0.016 leave 0.006 to move by.
            step = -s->delay;
            s->delay = 0;
        }
        if (!s->begun) {
            if (s->begin) s->begin();
            s->begun = true;
        }
        s->elapsed += step;
        // The duration test also guards the division below. At 0.15 of 0.3 seconds, progress is
        // 0.5, which OutQuad turns into 0.75; a finished tween gets exactly 1.
        const bool done = s->duration <= 0 || s->elapsed >= s->duration;
        s->apply(done ? 1.0f : evaluate(s->ease, s->elapsed / s->duration));
        // Does nothing if a callback has already killed this tween, so the notices do not run
        // twice.
        if (done) s->end(true);
    }
    // An ended record nobody else holds goes back for the next tween; handles keep only
    // weak references and tell their generation apart.
    std::size_t kept = 0;
    // Moves running records down over the gaps, keeping their order. An ended record that
    // something else still holds is dropped from the list without entering the pool.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        std::shared_ptr<TweenState>& s = tweens_[i];
        if (!s->finished) {
            if (kept != i) tweens_[kept] = std::move(s);
            ++kept;
        } else if (s.use_count() == 1) {
            free_.push_back(std::move(s));
        }
    }
    tweens_.resize(kept);
}

}  // namespace host::tween
