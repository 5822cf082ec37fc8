// Animator: runs an AnimatorSetup's state machine on one object from bool and trigger
// parameters, and poses the object's visual child with the current state's clip. Runs on
// scaled time (frozen at time scale 0). A hidden object stops it; shown again, it starts over
// from the entry state. Triggers stay set until a transition that needs them is taken.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/animator_setup.h"
#include "host/anim/clip.h"
#include "host/core/component.h"

namespace host::anim {

class StateBehaviour;

class Animator final : public host::Component {
    HOST_COMPONENT(Animator)

    Animator() = default;
    // Copies the settings and the bool values; the copy runs its own machine.
    Animator(const Animator& o);

    std::shared_ptr<AnimatorSetup> setup;
    // Path of the posed child below this object; empty: the first child. Without any child
    // nothing is posed and the machine still runs.
    std::string visualChild;

    static void reflect(host::data::ClassBuilder<Animator>& b);

    // Parameters by name. Unknown names, or a bool used as a trigger and the reverse, throw
    // std::invalid_argument naming the object and the parameter.
    void setBool(std::string_view name, bool value);
    [[nodiscard]] bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    [[nodiscard]] bool isTriggerSet(std::string_view name) const;

    // The current state ("" before the animator first runs), and seconds spent in it.
    [[nodiscard]] const std::string& currentState() const;
    [[nodiscard]] float stateTime() const { return stateTime_; }
    // Progress through the current clip: 0..1, wrapping for looping clips.
    [[nodiscard]] float normalizedTime() const;

    // One step of dt seconds of scaled time: take at most one transition, then pose.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    const AnimatorGraph& graph() const;
    void prepare();
    int parameterIndex(std::string_view name, bool trigger) const;
    int pickTransition() const;
    void enter(int state);
    void writePose();

    bool prepared_ = false;
    std::vector<char> values_;  // one per parameter of the graph
    int state_ = -1;
    float stateTime_ = 0;
    std::vector<std::vector<std::shared_ptr<StateBehaviour>>> behaviours_;  // per state
    Ref<Transform> visual_;
    RestPose rest_;
};

}  // namespace host::anim
