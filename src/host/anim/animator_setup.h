// AnimatorSetup: the asset that describes an animator's state machine: parameters, states
// with a procedural clip, transitions and state behaviours. Level data fills its plain fields
// (parallel arrays, one entry per state or per transition); graph() checks them once and
// answers the resolved form that animators run. AnimatorSetupBuilder builds one from code.
//
// Conditions of a transition are one text of tokens separated by spaces, commas or '&', all
// of which must hold: `name` (a bool that is true, or a trigger that is set), `!name` (a bool
// that is false) and `atEnd` (the state has played for its full length). A transition from
// "*" may leave any state, except into the state the animator is already in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/clip.h"
#include "host/data/registry.h"

namespace host::anim {

struct AnimatorGraph {
    struct Parameter {
        std::string name;
        bool trigger = false;
    };
    struct State {
        std::string name;
        ClipKind clip = ClipKind::Rest;
        float length = 1;  // seconds of scaled time
        bool loop = false;
        float amount = 1;
        std::vector<std::string> behaviours;  // class names
    };
    struct Condition {
        int parameter = -1;
        bool wanted = true;  // for bools; triggers always want "set"
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        bool atEnd = false;
        std::vector<Condition> conditions;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;  // in priority order
    int entry = 0;

    // Index of the parameter or state, or -1.
    int findParameter(std::string_view name) const;
    int findState(std::string_view name) const;
};

class AnimatorSetup : public host::data::Asset {
public:
    std::vector<std::string> boolParameters;
    std::vector<std::string> triggerParameters;
    std::string entryState;  // empty: the first state
    // One entry per state. stateAmounts may be empty (all 1).
    std::vector<std::string> stateNames;
    std::vector<std::string> stateClips;  // clip kind names (see clip.h)
    std::vector<float> stateLengths;      // seconds, >= 0
    std::vector<float> stateAmounts;
    std::vector<std::string> loopingStates;  // names of the states whose clip loops
    // Behaviours: behaviourClasses[i] is attached to the state named behaviourStates[i].
    std::vector<std::string> behaviourStates;
    std::vector<std::string> behaviourClasses;
    // One entry per transition, in priority order.
    std::vector<std::string> transitionFrom;  // state name, or "*" for any state
    std::vector<std::string> transitionTo;
    std::vector<std::string> transitionConditions;

    static void reflect(host::data::ClassBuilder<AnimatorSetup>& b);

    // The checked, resolved machine. Throws std::runtime_error naming the set-up, the field
    // and the entry at fault. Resolved once; change no field after the first call.
    const AnimatorGraph& graph() const;

private:
    AnimatorGraph compile() const;
    mutable std::shared_ptr<const AnimatorGraph> graph_;
};

class AnimatorSetupBuilder {
public:
    explicit AnimatorSetupBuilder(std::string name = "AnimatorSetup");
    AnimatorSetupBuilder& boolParameter(std::string name);
    AnimatorSetupBuilder& trigger(std::string name);
    // length: seconds of scaled time; amount scales the clip's motion.
    AnimatorSetupBuilder& state(std::string name, ClipKind clip, float length, bool loop = false,
                                float amount = 1);
    AnimatorSetupBuilder& behaviour(std::string state, std::string className);
    // from: a state name or "*"; conditions as described at the top of this file.
    AnimatorSetupBuilder& transition(std::string from, std::string to, std::string conditions);
    AnimatorSetupBuilder& entry(std::string state);
    // Checks the set-up (throws as AnimatorSetup::graph does) and hands it out.
    std::shared_ptr<AnimatorSetup> build() const;

private:
    std::shared_ptr<AnimatorSetup> setup_;
};

}  // namespace host::anim
