// FSMProcessor<TKey, TState>: a small finite-state machine whose changes are guarded by the
// allowed transitions of the current key. Keys are compared by equality and printed by name
// (an enumeration value without a name prints as its number).
#pragma once

#include <fmt/format.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/core/deferred.h"
#include "host/core/log.h"

namespace Orvane {

template <class K>
std::string fsmKeyText(const K& key) {
    if constexpr (requires { toString(key); }) {
        return toString(key);
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<long long>(key));
    } else {
        return fmt::format("{}", key);
    }
}

template <class TKey, class TState>
class FSMProcessor {
public:
    FSMProcessor() = default;
    // Starts in state, registered under key with no allowed change away from it.
    FSMProcessor(TKey key, TState state) : State(state), currentStateKey(key), hasState_(true) {
        AddState(key, std::move(state), {});
    }
    FSMProcessor(const FSMProcessor&) = delete;
    FSMProcessor& operator=(const FSMProcessor&) = delete;

    // Throws std::invalid_argument when key already has a state or an allowed list.
    void AddState(TKey key, TState state, std::vector<TKey> allowedTransitions) {
        if (findState(key))
            throw std::invalid_argument("state machine: key " + fsmKeyText(key) + " added twice");
        states.emplace_back(key, std::move(state));
        AddTransition(std::move(key), std::move(allowedTransitions));
    }
    void AddTransition(TKey key, std::vector<TKey> allowedTransitions) {
        if (findAllowed(key))
            throw std::invalid_argument("state machine: transitions of " + fsmKeyText(key) +
                                        " added twice");
        allowedTransition.emplace_back(std::move(key), std::move(allowedTransitions));
    }
    // Throws std::out_of_range when key has no state.
    const TState& GetState(const TKey& key) const {
        if (const TState* s = findState(key)) return *s;
        throw std::out_of_range("state machine: no state under key " + fsmKeyText(key));
    }
    bool HasState(const TKey& key) const { return findState(key) != nullptr; }
    std::vector<TState> GetAllStates() const {
        std::vector<TState> out;
        out.reserve(states.size());
        for (auto& [k, s] : states) out.push_back(s);
        return out;
    }
    // The initial state; does nothing once a state is set.
    void SetState(const TKey& key) {
        if (hasState_) return;
        const TState& s = GetState(key);
        currentStateKey = key;
        State = s;
        hasState_ = true;
    }
    // Guarded change; returns whether it was allowed. A current key without an allowed list
    // allows every change. An allowed key with no state logs the change, then throws.
    bool ChangeState(const TKey& key) {
        if (const std::vector<TKey>* allowed = findAllowed(currentStateKey)) {
            bool listed = false;
            for (auto& k : *allowed) listed = listed || k == key;
            if (!listed) {
                host::log::error("Not allowed transition from {0} to {1}!",
                                 fsmKeyText(currentStateKey), fsmKeyText(key));
                return false;
            }
        }
        host::log::info("State changed to {0}!", fsmKeyText(key));
        State = GetState(key);
        currentStateKey = key;
        hasState_ = true;
        return true;
    }
    // Delayed change after delaySeconds of real time, carried out through the deferred-work
    // queue (see useDeferredQueue). A delay of 0 changes at once. Errors (a negative delay, a
    // key with no state, no queue) are logged and change nothing.
    void ChangeState(TKey key, float delaySeconds) {
        if (delaySeconds < 0) {
            host::log::error("state machine: negative delay {} for a change to {}", delaySeconds,
                             fsmKeyText(key));
            return;
        }
        if (delaySeconds == 0) {
            changeLogged(key);
            return;
        }
        if (!deferred_) {
            host::log::error("state machine: no deferred-work queue for a delayed change to {}",
                             fsmKeyText(key));
            return;
        }
        std::weak_ptr<FSMProcessor*> self = self_;
        deferred_->after(delaySeconds, [self, key] {
            if (auto s = self.lock()) (*s)->changeLogged(key);
        });
    }
    // The queue that carries out delayed changes (the engine's).
    void useDeferredQueue(host::DeferredQueue* queue) { deferred_ = queue; }
    bool HasState() const { return hasState_; }

    TState State{};
    TKey currentStateKey{};
    std::vector<std::pair<TKey, TState>> states;  // registration order
    std::vector<std::pair<TKey, std::vector<TKey>>> allowedTransition;

private:
    const TState* findState(const TKey& key) const {
        for (auto& [k, s] : states)
            if (k == key) return &s;
        return nullptr;
    }
    const std::vector<TKey>* findAllowed(const TKey& key) const {
        for (auto& [k, a] : allowedTransition)
            if (k == key) return &a;
        return nullptr;
    }
    void changeLogged(const TKey& key) {
        if (!findState(key)) {
            host::log::error("state machine: delayed change to {} has no state", fsmKeyText(key));
            return;
        }
        ChangeState(key);
    }

    bool hasState_ = false;
    host::DeferredQueue* deferred_ = nullptr;
    std::shared_ptr<FSMProcessor*> self_ = std::make_shared<FSMProcessor*>(this);
};

}  // namespace Orvane
