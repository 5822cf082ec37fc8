// RunSummary: the closing figures of a run (level index, scared mobs, final state), read
// from the records the current run of the scene injected into its systems and from the last
// state change (its target, or where it stayed when the change was refused).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "host/core/engine.h"

namespace app {

class RunSummary {
public:
    explicit RunSummary(host::Engine& engine);
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    // {"level": CurrentLevelIndex or null, "scared": ScaredMobs or null, "state": name or null}
    [[nodiscard]] nlohmann::json figures() const;

private:
    host::Engine& engine_;
    nlohmann::json state_;
    int listener_ = 0;
};

}  // namespace app
