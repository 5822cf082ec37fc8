/*
 * Runs the systems of a game state and of the states joined to it. Setup sorts the systems by
 * role, and Activate walks the joined states in order, opening screens, holding back updates and
 * calling OnInit. RunUpdate and RunFixedUpdate then call whatever the active lists hold, and
 * Deactivate disposes. System calls go through guarded(), so one that throws does not stop the
 * others.
 */
#include "framework/game_state.h"

#include <exception>
#include <string>

#include "framework/ui_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/scene.h"

namespace Orvane {

// Returns false after a throw, which HandleInit uses to detect a failed load.
template <class Fn>
bool GameState::guarded(const IGameSystem& system, std::string_view call, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        reportFailure(system, call, e.what());
    } catch (...) {
        reportFailure(system, call, nullptr);
    }
    return false;
}

void GameState::reportFailure(const IGameSystem& system, std::string_view call, const char* what) {
    // Matches on system and call name together, so a system failing in both OnInit and OnUpdate is
    // logged once for each. The name is kept as a view, so callers must pass text that outlives
    // the state, such as a literal.
    for (const auto& [s, c] : reported_)
        if (s == &system && c == call) return;
    reported_.emplace_back(&system, call);
    if (const auto* c = dynamic_cast<const host::Component*>(&system)) {
        host::Scene::logCallbackError(*c, std::string(call).c_str(), what);
        return;
    }
    host::log::error("Exception in a system's {}: {}", call, what ? what : "unknown exception");
}

GameState::GameState(EGamestate type, bool isRestarting, std::vector<EGamestate> additionalScreens,
                     const std::vector<host::Component*>& systems, host::DeferredQueue* deferred)
    : AdditionalScreens(std::move(additionalScreens)),
      Type(type),
      isRestarting(isRestarting),
      deferred_(deferred) {
    Systems.reserve(systems.size());
    // A component that is not an IGameSystem leaves a null here, which keeps Systems aligned with
    // the given list; Setup skips it.
    for (host::Component* c : systems) Systems.push_back(dynamic_cast<IGameSystem*>(c));
    StatesIncludingSubstates = {this};
    Setup();
}

void GameState::Setup() {
    // Cleared first so that a repeated Setup does not list a system twice.
    InitingSystem.clear();
    DisposingSystem.clear();
    setupedUpdateSystems.clear();
    setupedFixedUpdateSystem.clear();
    for (IGameSystem* s : Systems) {
        if (!s) continue;
        if (auto* i = dynamic_cast<IIniting*>(s)) InitingSystem.push_back(i);
        if (auto* d = dynamic_cast<IDisposing*>(s)) DisposingSystem.push_back(d);
        if (auto* u = dynamic_cast<IUpdating*>(s)) setupedUpdateSystems.push_back(u);
        if (auto* f = dynamic_cast<IFixedUpdating*>(s)) setupedFixedUpdateSystem.push_back(f);
    }
}

void GameState::ContactStates(std::span<const std::shared_ptr<GameState>> statesInTheBegining,
                              std::span<const std::shared_ptr<GameState>> statesInTheEnd) {
    // With A before and B after, {this} becomes {A, this, B}. The pointers do not own, so the
    // joined states must outlive this one's use of them.
    std::vector<GameState*> joined;
    for (auto& s : statesInTheBegining) joined.push_back(s.get());
    joined.insert(joined.end(), StatesIncludingSubstates.begin(), StatesIncludingSubstates.end());
    for (auto& s : statesInTheEnd) joined.push_back(s.get());
    StatesIncludingSubstates = std::move(joined);
}

void GameState::Activate() {
    // By index: a nested change inside OnInit may run while this walk is suspended.
    for (std::size_t i = 0; i < StatesIncludingSubstates.size(); ++i) {
        GameState& s = *StatesIncludingSubstates[i];
        HandleScreens(s);
        PrepareUpdatingSystems(s);
        HandleInit(s);
    }
}

void GameState::Deactivate(bool ignoreCheck) {
    if (ignoreCheck) {
        // Leaves isInited as it was and does not touch the joined states.
        for (IDisposing* d : DisposingSystem) guarded(*d, "OnDispose", [d] { d->OnDispose(); });
        return;
    }
    for (std::size_t i = 0; i < StatesIncludingSubstates.size(); ++i) {
        GameState& s = *StatesIncludingSubstates[i];
        // A state that does not restart keeps its set-up, and one never initialised has nothing to
        // dispose.
        if (!s.isRestarting || !s.isInited) continue;
        // Guarded through s, not this, so the failure is remembered by the state that owns the
        // system.
        for (IDisposing* d : s.DisposingSystem) s.guarded(*d, "OnDispose", [d] { d->OnDispose(); });
        s.isInited = false;
    }
}

void GameState::RunUpdate() {
    // Lists are read afresh each step so one emptied by a change mid-pass stops at once.
    for (std::size_t i = 0; i < StatesIncludingSubstates.size(); ++i) {
        GameState* s = StatesIncludingSubstates[i];
        for (std::size_t j = 0; j < s->UpdateSystems.size(); ++j) {
            IUpdating* u = s->UpdateSystems[j];
            s->guarded(*u, "OnUpdate", [u] { u->OnUpdate(); });
        }
    }
}

void GameState::RunFixedUpdate() {
    for (std::size_t i = 0; i < StatesIncludingSubstates.size(); ++i) {
        GameState* s = StatesIncludingSubstates[i];
        for (std::size_t j = 0; j < s->FixedUpdateSystems.size(); ++j) {
            IFixedUpdating* f = s->FixedUpdateSystems[j];
            s->guarded(*f, "OnFixedUpdate", [f] { f->OnFixedUpdate(); });
        }
    }
}

void GameState::HandleScreens(GameState& state) {
    // Only the entered state opens its own screen; joined states add just their additional ones.
    if (&state == this) UIManager::OpenScreen(state.Type);
    for (EGamestate screen : state.AdditionalScreens) UIManager::OpenScreenAdditionaly(screen);
}

void GameState::PrepareUpdatingSystems(GameState& state) {
    // Emptied first so no system updates before its OnInit has run; the set-up lists keep the full
    // content for resume.
    state.UpdateSystems = {};
    state.FixedUpdateSystems = {};
    // The queue may run resume after the state is gone; the weak handle then makes it do nothing.
    std::weak_ptr<GameState> weak = state.weak_from_this();
    auto resume = [weak] {
        if (auto s = weak.lock()) {
            s->FixedUpdateSystems = s->setupedFixedUpdateSystem;
            s->UpdateSystems = s->setupedUpdateSystems;
        }
    };
    if (deferred_)
        deferred_->post(std::move(resume));
    else
        resume();
}

void GameState::HandleInit(GameState& state) {
    // A state that does not restart is initialised once, however often it is entered.
    if (!state.isRestarting && state.isInited) return;
    for (std::size_t i = 0; i < state.InitingSystem.size(); ++i) {
        IIniting* init = state.InitingSystem[i];
        // Moves on after a success, and also after a failure outside Loading, where the state
        // carries on without that system's set-up.
        if (state.guarded(*init, "OnInit", [init] { init->OnInit(); }) ||
            state.Type != EGamestate::Loading)
            continue;
        // Loading that failed would sit in Loading, or play a level without its parts: quit.
        if (const auto* c = dynamic_cast<const host::Component*>(init)) {
            host::log::error("The level cannot start: {} on {} failed; quitting", c->className(),
                             c->gameObject().path());
            // Only a request: the loop still initialises the remaining systems.
            c->engine().requestQuit(3);
        }
    }
    // Set even when some OnInit threw, so Deactivate still disposes a restarting state.
    state.isInited = true;
}

}  // namespace Orvane
