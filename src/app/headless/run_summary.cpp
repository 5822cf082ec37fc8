#include "app/headless/run_summary.h"

#include "framework/bootstrap.h"
#include "framework/game_data.h"
#include "framework/player_data.h"

namespace app {

RunSummary::RunSummary(host::Engine& engine) : engine_(engine), state_(nullptr) {
    // State changes only: the events of play build no fields for the summary.
    listener_ =
        engine_.trace().listen(host::Trace::only("state"), [this](const host::TraceEvent& e) {
            const nlohmann::json& f = e.fields();
            // A refused change re-enters the state it came from.
            if (f.contains("to"))
                state_ = f.value("allowed", true) ? f["to"] : f.value("from", f["to"]);
        });
}

RunSummary::~RunSummary() {
    engine_.trace().unlisten(listener_);
}

nlohmann::json RunSummary::figures() const {
    nlohmann::json level = nullptr, scared = nullptr;
    // The records this run of the scene injected into its systems: the live ones.
    for (const auto& item : Orvane::Bootstrap::itemsToInject) {
        if (auto* player = dynamic_cast<const Orvane::PlayerData*>(item.get()))
            level = player->CurrentLevelIndex;
        if (auto* game = dynamic_cast<const Orvane::GameData*>(item.get()))
            scared = game->ScaredMobs;
    }
    return {{"level", level}, {"scared", scared}, {"state", state_}};
}

}  // namespace app
