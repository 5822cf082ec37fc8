// GameState: one configured game state: its systems split once by role into plain arrays,
// the states entered and run together with it, and the extra screens it opens. Entering
// opens screens, holds the update lists empty until the frame's deferred step, and runs the
// OnInit calls; leaving disposes restarting states. Each system's call is guarded on its
// own: one that throws ends only that call, and its first throw is logged with its class and
// object path.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/egamestate.h"
#include "framework/system_roles.h"
#include "host/core/component.h"
#include "host/core/deferred.h"

namespace Orvane {

class GameState : public std::enable_shared_from_this<GameState> {
public:
    // Build with std::make_shared (the update hold keeps a weak handle). deferred is the queue
    // that ends the update hold; without one the hold ends at once.
    GameState(EGamestate type, bool isRestarting, std::vector<EGamestate> additionalScreens,
              const std::vector<host::Component*>& systems,
              host::DeferredQueue* deferred = nullptr);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    void Setup();
    // StatesIncludingSubstates becomes: begin, the current list, end (not recursive).
    void ContactStates(std::span<const std::shared_ptr<GameState>> statesInTheBegining,
                       std::span<const std::shared_ptr<GameState>> statesInTheEnd);
    void Activate();
    // ignoreCheck true (restart): dispose this state's own systems unconditionally.
    void Deactivate(bool ignoreCheck);
    void RunUpdate();
    void RunFixedUpdate();
    void HandleScreens(GameState& state);
    void PrepareUpdatingSystems(GameState& state);
    void HandleInit(GameState& state);

    std::vector<IGameSystem*> Systems;  // null where the component takes no role
    std::vector<IIniting*> InitingSystem;
    std::vector<IUpdating*> UpdateSystems;
    std::vector<IDisposing*> DisposingSystem;
    std::vector<IFixedUpdating*> FixedUpdateSystems;
    std::vector<GameState*> StatesIncludingSubstates;  // owned by the installer's machine
    std::vector<EGamestate> AdditionalScreens;
    EGamestate Type;
    std::vector<IFixedUpdating*> setupedFixedUpdateSystem;
    std::vector<IUpdating*> setupedUpdateSystems;
    bool isRestarting = false;
    bool isInited = false;

private:
    // Runs one system's call, catching what it throws (call: the role's operation name);
    // false when it threw.
    template <class Fn>
    bool guarded(const IGameSystem& system, std::string_view call, Fn&& fn);
    void reportFailure(const IGameSystem& system, std::string_view call, const char* what);

    host::DeferredQueue* deferred_;
    // The calls of this state's systems whose throw was logged already: a system failing
    // every frame logs once.
    std::vector<std::pair<const IGameSystem*, std::string_view>> reported_;
};

}  // namespace Orvane
