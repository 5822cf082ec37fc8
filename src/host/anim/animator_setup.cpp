/*
 * Turns the asset's parallel arrays of names into an AnimatorGraph that refers to states and
 * parameters by index. compile() works in a fixed order, parameters, states, loops and behaviours,
 * transitions, entry, because later steps look names up in what earlier ones added. graph() runs
 * it on first use and keeps the result. The builder fills the same arrays from code and leaves the
 * checks to build(), so both sources meet the same rules.
 */
#include "host/anim/animator_setup.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace host::anim {

namespace {

// Refused as a state name, so in transitionFrom it can only mean any state.
constexpr std::string_view kAnyState = "*";
constexpr std::string_view kAtEnd = "atEnd";

// Runs of separators count as one and no empty token comes out: "open && !locked" gives "open" and
// "!locked".
std::vector<std::string_view> splitTokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto isSep = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '&'; };
    while (i < text.size()) {
        while (i < text.size() && isSep(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !isSep(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

}  // namespace

// The index is also the parameter's slot in an animator's value list; compile() uses -1 to spot
// duplicates as well as unknown names.
int AnimatorGraph::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

int AnimatorGraph::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

void AnimatorSetup::reflect(host::data::ClassBuilder<AnimatorSetup>& b) {
    b.field("boolParameters", &AnimatorSetup::boolParameters)
        .field("triggerParameters", &AnimatorSetup::triggerParameters)
        .field("entryState", &AnimatorSetup::entryState)
        .field("stateNames", &AnimatorSetup::stateNames)
        .field("stateClips", &AnimatorSetup::stateClips)
        .field("stateLengths", &AnimatorSetup::stateLengths)
        .field("stateAmounts", &AnimatorSetup::stateAmounts)
        .field("loopingStates", &AnimatorSetup::loopingStates)
        .field("behaviourStates", &AnimatorSetup::behaviourStates)
        .field("behaviourClasses", &AnimatorSetup::behaviourClasses)
        .field("transitionFrom", &AnimatorSetup::transitionFrom)
        .field("transitionTo", &AnimatorSetup::transitionTo)
        .field("transitionConditions", &AnimatorSetup::transitionConditions);
}

// If compile() throws, graph_ stays null and the next call checks again. A copy of the set-up made
// after this call shares the resolved graph, so edits to the copy's fields have no effect.
const AnimatorGraph& AnimatorSetup::graph() const {
    if (!graph_) graph_ = std::make_shared<const AnimatorGraph>(compile());
    return *graph_;
}

AnimatorGraph AnimatorSetup::compile() const {
    // Returns the exception for the caller to throw. For an array of the wrong length the index is
    // its size: two clips for three states are reported at stateClips[2], the first missing entry.
    auto fail = [this](std::string_view field, std::size_t index, const std::string& what) {
        std::string where = assetPath.empty() ? "" : " (" + assetPath + ")";
        return std::runtime_error(fmt::format("animator set-up '{}'{}: {}[{}]: {}",
                                              assetName.empty() ? "unnamed" : assetName, where,
                                              field, index, what));
    };
    AnimatorGraph g;

    auto addParameters = [&](const std::vector<std::string>& names, bool trigger,
                             std::string_view field) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i].empty()) throw fail(field, i, "empty parameter name");
            if (names[i] == kAtEnd)
                throw fail(field, i, "'atEnd' is reserved for end-of-clip conditions");
            if (g.findParameter(names[i]) >= 0)
                throw fail(field, i, "duplicate parameter '" + names[i] + "'");
            g.parameters.push_back({names[i], trigger});
        }
    };
    // Bools come first: with two bools and one trigger, the trigger has index 2. Both lists share
    // one set of names, so a name in both is a duplicate.
    addParameters(boolParameters, false, "boolParameters");
    addParameters(triggerParameters, true, "triggerParameters");

    if (stateNames.empty()) throw fail("stateNames", 0, "a set-up needs at least one state");
    auto sameLength = [&](std::size_t n, std::string_view field, bool optional) {
        if (n == stateNames.size() || (optional && n == 0)) return;
        throw fail(field, n,
                   fmt::format("has {} entries, stateNames has {}", n, stateNames.size()));
    };
    // Checked before the loop, which reads stateClips and stateLengths at each state's index
    // without further tests.
    sameLength(stateClips.size(), "stateClips", false);
    sameLength(stateLengths.size(), "stateLengths", false);
    sameLength(stateAmounts.size(), "stateAmounts", true);
    for (std::size_t i = 0; i < stateNames.size(); ++i) {
        AnimatorGraph::State s;
        s.name = stateNames[i];
        if (s.name.empty() || s.name == kAnyState)
            throw fail("stateNames", i, "invalid state name '" + s.name + "'");
        if (g.findState(s.name) >= 0)
            throw fail("stateNames", i, "duplicate state '" + s.name + "'");
        auto clip = clipKindFromName(stateClips[i]);
        if (!clip) throw fail("stateClips", i, "unknown clip '" + stateClips[i] + "'");
        s.clip = *clip;
        s.length = stateLengths[i];
        // Written as a negation so that NaN, for which the comparison is false, is refused too.
        if (!(s.length >= 0)) throw fail("stateLengths", i, "length must be 0 or more seconds");
        if (!stateAmounts.empty()) s.amount = stateAmounts[i];
        g.states.push_back(std::move(s));
    }
    // Looked up after all states exist, so the order of names here is free and a repeat changes
    // nothing.
    for (std::size_t i = 0; i < loopingStates.size(); ++i) {
        int s = g.findState(loopingStates[i]);
        if (s < 0) throw fail("loopingStates", i, "no state named '" + loopingStates[i] + "'");
        g.states[s].loop = true;
    }
    if (behaviourStates.size() != behaviourClasses.size())
        throw fail("behaviourClasses", behaviourClasses.size(),
                   fmt::format("has {} entries, behaviourStates has {}", behaviourClasses.size(),
                               behaviourStates.size()));
    for (std::size_t i = 0; i < behaviourStates.size(); ++i) {
        int s = g.findState(behaviourStates[i]);
        if (s < 0) throw fail("behaviourStates", i, "no state named '" + behaviourStates[i] + "'");
        if (behaviourClasses[i].empty()) throw fail("behaviourClasses", i, "empty class name");
        // A state may have several behaviours; the animator calls them in this order when it
        // leaves the state.
        g.states[s].behaviours.push_back(behaviourClasses[i]);
    }

    if (transitionTo.size() != transitionFrom.size())
        throw fail("transitionTo", transitionTo.size(),
                   fmt::format("has {} entries, transitionFrom has {}", transitionTo.size(),
                               transitionFrom.size()));
    // An empty array leaves each transition without conditions; one from a named state can then be
    // taken on the first step after entry.
    if (!transitionConditions.empty() && transitionConditions.size() != transitionFrom.size())
        throw fail("transitionConditions", transitionConditions.size(),
                   fmt::format("has {} entries, transitionFrom has {}", transitionConditions.size(),
                               transitionFrom.size()));
    for (std::size_t i = 0; i < transitionFrom.size(); ++i) {
        AnimatorGraph::Transition t;
        // For "*", from keeps its default -1. findState() also answers -1 for an unknown name, so
        // a typo must be caught here or it would mean any state.
        if (transitionFrom[i] != kAnyState) {
            t.from = g.findState(transitionFrom[i]);
            if (t.from < 0)
                throw fail("transitionFrom", i, "no state named '" + transitionFrom[i] + "'");
        }
        t.to = g.findState(transitionTo[i]);
        if (t.to < 0) throw fail("transitionTo", i, "no state named '" + transitionTo[i] + "'");
        std::string_view text = transitionConditions.empty() ? "" : transitionConditions[i];
        for (std::string_view token : splitTokens(text)) {
            // Not a parameter and not negatable: "!atEnd" ends as an unknown parameter, since that
            // name is reserved.
            if (token == kAtEnd) {
                t.atEnd = true;
                continue;
            }
            // Tokens are never empty, so front() is valid; a lone '!' leaves an empty name, which
            // no parameter has.
            bool negated = token.front() == '!';
            std::string_view name = negated ? token.substr(1) : token;
            int p = g.findParameter(name);
            if (p < 0)
                throw fail("transitionConditions", i,
                           "no parameter named '" + std::string(name) + "'");
            // A trigger condition thus always waits for the set value, which the animator clears
            // when it takes the transition.
            if (negated && g.parameters[p].trigger)
                throw fail("transitionConditions", i,
                           "'!' applies to bool parameters only: '" + std::string(token) + "'");
            // With open at index 1, "!open" is stored as {1, false}.
            t.conditions.push_back({p, !negated});
        }
        // With nothing to wait for, it would leave every state every frame.
        if (t.from < 0 && !t.atEnd && t.conditions.empty())
            throw fail("transitionConditions", i, "a transition from any state needs a condition");
        g.transitions.push_back(std::move(t));
    }

    // Without a name, entry keeps its default 0, the first state, which the check on stateNames
    // guarantees to exist.
    if (!entryState.empty()) {
        g.entry = g.findState(entryState);
        if (g.entry < 0) throw fail("entryState", 0, "no state named '" + entryState + "'");
    }
    return g;
}

AnimatorSetupBuilder::AnimatorSetupBuilder(std::string name)
    : setup_(std::make_shared<AnimatorSetup>()) {
    setup_->assetName = std::move(name);
}

AnimatorSetupBuilder& AnimatorSetupBuilder::boolParameter(std::string name) {
    setup_->boolParameters.push_back(std::move(name));
    return *this;
}

AnimatorSetupBuilder& AnimatorSetupBuilder::trigger(std::string name) {
    setup_->triggerParameters.push_back(std::move(name));
    return *this;
}

AnimatorSetupBuilder& AnimatorSetupBuilder::state(std::string name, ClipKind clip, float length,
                                                  bool loop, float amount) {
    // Copied here because the name is moved away below.
    if (loop) setup_->loopingStates.push_back(name);
    // Amounts stay an empty array until one differs from 1, as in hand-written data.
    if (amount != 1 && setup_->stateAmounts.empty())
        setup_->stateAmounts.assign(setup_->stateNames.size(), 1.0f);
    // Adding amount 0.5 after two plain states first fills {1, 1} and then makes {1, 1, 0.5}. That
    // relies on stateNames not yet holding the new state.
    if (!setup_->stateAmounts.empty()) setup_->stateAmounts.push_back(amount);
    setup_->stateNames.push_back(std::move(name));
    setup_->stateClips.emplace_back(clipKindName(clip));
    setup_->stateLengths.push_back(length);
    return *this;
}

// The state may be added later, since names are resolved in build().
AnimatorSetupBuilder& AnimatorSetupBuilder::behaviour(std::string state, std::string className) {
    setup_->behaviourStates.push_back(std::move(state));
    setup_->behaviourClasses.push_back(std::move(className));
    return *this;
}

AnimatorSetupBuilder& AnimatorSetupBuilder::transition(std::string from, std::string to,
                                                       std::string conditions) {
    setup_->transitionFrom.push_back(std::move(from));
    setup_->transitionTo.push_back(std::move(to));
    // Stored even when empty, so the three transition arrays keep equal lengths.
    setup_->transitionConditions.push_back(std::move(conditions));
    return *this;
}

AnimatorSetupBuilder& AnimatorSetupBuilder::entry(std::string state) {
    setup_->entryState = std::move(state);
    return *this;
}

std::shared_ptr<AnimatorSetup> AnimatorSetupBuilder::build() const {
    // The copy cuts the asset off from later builder calls. setup_ itself is never resolved, so
    // each build() checks the fields afresh.
    auto copy = std::make_shared<AnimatorSetup>(*setup_);
    copy->graph();
    return copy;
}

}  // namespace host::anim
