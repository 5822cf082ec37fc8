// InjectionsInstaller: writes the shared records (and the scene's additional assets) into the
// fields of every system that accept them, once per scene start, just before the states are
// entered. Fields are those listed in the class registry; a later fitting injection replaces
// an earlier one, and private fields of base classes are not visited.
#pragma once

#include <memory>
#include <vector>

#include "framework/game_system.h"
#include "host/core/component.h"
#include "host/core/shared.h"
#include "host/data/registry.h"

namespace Orvane {

class InjectionsInstaller : public host::Component {
    HOST_COMPONENT(InjectionsInstaller)

    using Injections = std::vector<std::shared_ptr<host::Shared>>;

    InjectionsInstaller() { setExecutionPriority(100); }

    void start() override;
    void onDestroy() override;

    // Bootstrap's systems and records, then additionalInjections.
    void Process();
    // Both skip when either list is empty.
    static void Inject(const std::vector<GameSystem*>& systems, const Injections& injections);
    static void Process(const std::vector<GameSystem*>& systems, const Injections& injections);

    static void reflect(host::data::ClassBuilder<InjectionsInstaller>& b);

    std::vector<std::shared_ptr<host::data::Asset>> additionalInjections;

private:
    int subscription_ = 0;
};

}  // namespace Orvane
