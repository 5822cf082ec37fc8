#include "app/run_summary.h"

#include "app/state_dump.h"

namespace app {

RunSummary::RunSummary(host::Engine& engine, const host::data::Registry& registry)
    : engine_(engine), registry_(registry), state_(nullptr) {
    listener_ = engine_.trace().listen([this](std::string_view type, const nlohmann::json& f) {
        if (type == "state" && f.contains("to")) state_ = f["to"];
    });
}

RunSummary::~RunSummary() {
    engine_.trace().unlisten(listener_);
}

nlohmann::json RunSummary::figures() const {
    nlohmann::json level = nullptr, scared = nullptr;
    // The records live in the scene's fields; the dump finds them the same way a bug
    // report would, so the summary needs no knowledge of the gameplay folders.
    auto snapshot = dumpState(engine_.scene(), registry_);
    for (const auto& [key, record] : snapshot["shared"].items()) {
        if (!record.contains("fields")) continue;
        const auto& fields = record["fields"];
        if (record["class"] == "PlayerData" && fields.contains("CurrentLevelIndex"))
            level = fields["CurrentLevelIndex"];
        if (record["class"] == "GameData" && fields.contains("ScaredMobs"))
            scared = fields["ScaredMobs"];
    }
    return {{"level", level}, {"scared", scared}, {"state", state_}};
}

}  // namespace app
