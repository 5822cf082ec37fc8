/*
 * Drives one object's state machine in steps. Enabling resolves the set-up, joins the
 * AnimationService and enters the entry state; each advance() then adds time, takes at most one
 * transition and poses the visual child. prepare() does its work once and captures the rest pose,
 * from which later poses are computed, so offsets do not pile up. Bools outlive hiding, while
 * triggers, state and time start over.
 */
#include "host/anim/animator.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "host/anim/animation_service.h"
#include "host/anim/state_behaviour.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/snapshot.h"

namespace host::anim {

namespace {
// currentState() returns a reference, so its answer for no state needs a string that outlives the
// call.
const std::string kNoState;
}

Animator::Animator(const Animator& o) : Component(o), setup(o.setup), visualChild(o.visualChild) {
    // Only a prepared original has values worth copying. prepared_ stays false here, so the copy
    // resolves its own behaviours and visual child.
    if (o.prepared_) values_ = o.values_;
}

void Animator::reflect(host::data::ClassBuilder<Animator>& b) {
    b.field("setup", &Animator::setup).field("visualChild", &Animator::visualChild);
}

const AnimatorGraph& Animator::graph() const {
    if (!setup)
        throw std::invalid_argument("animator on " + gameObject().path() + " has no set-up");
    return setup->graph();
}

void Animator::prepare() {
    if (prepared_) return;
    const AnimatorGraph& g = graph();
    // A copy made before the original ever ran brings no values; one made after keeps its bools.
    if (values_.size() != g.parameters.size()) values_.assign(g.parameters.size(), 0);
    // A copy may have inherited a trigger that was set on the original; it must not fire here.
    for (std::size_t i = 0; i < g.parameters.size(); ++i)
        if (g.parameters[i].trigger) values_[i] = 0;

    auto& service = engine().services().get<AnimationService>();
    // One list per state in graph order, empty ones included, so behaviours_[i] belongs to
    // g.states[i].
    behaviours_.clear();
    for (auto& s : g.states) {
        auto& list = behaviours_.emplace_back();
        for (auto& cls : s.behaviours) list.push_back(service.createBehaviour(cls));
    }

    Transform* visual = nullptr;
    if (visualChild.empty()) {
        if (transform().childCount() > 0) visual = transform().child(0);
    } else {
        visual = transform().find(visualChild);
        if (!visual)
            log::error("animator on {}: no child '{}' to pose; the animator runs without a pose",
                       gameObject().path(), visualChild);
    }
    visual_ = visual;
    // Read before this animator has moved the child; a later reading would take an animated pose
    // as the base.
    if (visual) rest_ = {visual->localPosition(), visual->localRotation(), visual->localScale()};
    // Set last, so that if a step above throws, the next call starts over.
    prepared_ = true;
}

int Animator::parameterIndex(std::string_view name, bool trigger) const {
    const AnimatorGraph& g = graph();
    int i = g.findParameter(name);
    if (i < 0)
        throw std::invalid_argument("animator on " + gameObject().path() + " has no parameter '" +
                                    std::string(name) + "'");
    if (g.parameters[i].trigger != trigger)
        throw std::invalid_argument("animator on " + gameObject().path() + ": parameter '" +
                                    std::string(name) + "' is a " +
                                    (trigger ? "bool, not a trigger" : "trigger, not a bool"));
    return i;
}

void Animator::setBool(std::string_view name, bool value) {
    int i = parameterIndex(name, false);
    // Sizes values_ if the animator has not been enabled yet, so parameters can be set in advance.
    prepare();
    values_[i] = value;
}

bool Animator::getBool(std::string_view name) const {
    int i = parameterIndex(name, false);
    // Before prepare() values_ may be empty, so it is not indexed; a wrong name still throws.
    return prepared_ ? values_[i] != 0 : false;
}

void Animator::setTrigger(std::string_view name) {
    int i = parameterIndex(name, true);
    prepare();
    values_[i] = 1;
}

void Animator::resetTrigger(std::string_view name) {
    int i = parameterIndex(name, true);
    prepare();
    values_[i] = 0;
}

bool Animator::isTriggerSet(std::string_view name) const {
    int i = parameterIndex(name, true);
    return prepared_ && values_[i] != 0;
}

const std::string& Animator::currentState() const {
    return state_ < 0 ? kNoState : graph().states[state_].name;
}

float Animator::normalizedTime() const {
    if (state_ < 0) return 0;
    const auto& s = graph().states[state_];
    if (s.length <= 0) return 1;
    float u = stateTime_ / s.length;
    // With length 2 and 5 seconds played, u is 2.5: a looping clip answers 0.5, any other stays at
    // 1.
    return s.loop ? u - std::floor(u) : std::min(u, 1.0f);
}

void Animator::onEnable() {
    prepare();
    engine().services().get<AnimationService>().add(*this);
    enter(graph().entry);
}

void Animator::onDisable() {
    // Stale one-shot requests must not fire when the object is next shown.
    if (prepared_) {
        const AnimatorGraph& g = graph();
        for (std::size_t i = 0; i < g.parameters.size(); ++i)
            if (g.parameters[i].trigger) values_[i] = 0;
    }
    if (Transform* v = visual_.get()) {
        v->setLocalPosition(rest_.position);
        v->setLocalRotation(rest_.rotation);
        v->setLocalScale(rest_.scale);
    }
    // At -1, advance() and writePose() do nothing until the next enable.
    state_ = -1;
    stateTime_ = 0;
}

void Animator::enter(int state) {
    const auto& g = graph();
    // Traced before state_ changes, because "from" names the state being left; on enabling there
    // is none.
    engine().trace().emit("anim_state", g.states[state].name, [&] {
        nlohmann::json fields{{"object", gameObject().path()}, {"to", g.states[state].name}};
        if (state_ >= 0) fields["from"] = g.states[state_].name;
        return fields;
    });
    state_ = state;
    stateTime_ = 0;
    writePose();
}

int Animator::pickTransition() const {
    const auto& g = graph();
    const auto& current = g.states[state_];
    auto holds = [&](const AnimatorGraph::Transition& t) {
        // Compares the whole time in the state, not the clip's progress: in a looping state of
        // length 2 this holds from 2 seconds on, not just at each wrap.
        if (t.atEnd && stateTime_ < current.length) return false;
        for (auto& c : t.conditions)
            if ((values_[c.parameter] != 0) != c.wanted) return false;
        return true;
    };
    // Transitions from any state come first.
    for (std::size_t i = 0; i < g.transitions.size(); ++i) {
        const auto& t = g.transitions[i];
        // The current state is excluded as a target; otherwise a bool that stays true would
        // re-enter it on each step and keep resetting its time.
        if (t.from < 0 && t.to != state_ && holds(t)) return int(i);
    }
    for (std::size_t i = 0; i < g.transitions.size(); ++i) {
        const auto& t = g.transitions[i];
        if (t.from == state_ && holds(t)) return int(i);
    }
    return -1;
}

void Animator::advance(float dt) {
    if (state_ < 0 || dt <= 0) return;
    stateTime_ += dt;
    const auto& g = graph();
    int ti = pickTransition();
    if (ti < 0) {
        writePose();
        return;
    }
    const auto& t = g.transitions[ti];
    // Cleared before the behaviours run, so a trigger that one of them sets again is not lost.
    for (auto& c : t.conditions)
        if (g.parameters[c.parameter].trigger) values_[c.parameter] = 0;
    // Kept because enter() overwrites state_. The target is entered and posed before the old
    // state's behaviours hear of the exit.
    const int left = state_;
    enter(t.to);
    // Behaviours may hide this object or change parameters; each is told exactly once, from
    // the list as it was (copied onto the stack).
    forEachOfSnapshot(behaviours_[left], [&](const std::shared_ptr<StateBehaviour>& b) {
        // A behaviour that throws is logged, and the ones after it are still told.
        try {
            b->onStateExit(*this, g.states[left].name);
        } catch (const std::exception& e) {
            log::error("Exception in state behaviour on {} leaving state {}: {}",
                       gameObject().path(), g.states[left].name, e.what());
        }
    });
}

void Animator::writePose() {
    Transform* v = visual_.get();
    if (!v || state_ < 0) return;
    const auto& s = graph().states[state_];
    RestPose p = applyOffset(rest_, evaluateClip(s.clip, normalizedTime(), s.amount));
    v->setLocalPosition(p.position);
    v->setLocalRotation(p.rotation);
    v->setLocalScale(p.scale);
}

}  // namespace host::anim
