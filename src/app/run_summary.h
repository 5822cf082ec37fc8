// RunSummary: the closing figures of a run (level index, scared mobs, final state), read
// from the shared records the scene's components hold and from the last state change.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "host/core/engine.h"
#include "host/data/registry.h"

namespace app {

class RunSummary {
public:
    RunSummary(host::Engine& engine, const host::data::Registry& registry);
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    // {"level": CurrentLevelIndex or null, "scared": ScaredMobs or null, "state": name or null}
    [[nodiscard]] nlohmann::json figures() const;

private:
    host::Engine& engine_;
    const host::data::Registry& registry_;
    nlohmann::json state_;
    int listener_ = 0;
};

}  // namespace app
