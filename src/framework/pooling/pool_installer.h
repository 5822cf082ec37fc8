// PoolInstaller: at scene start (priority 10) creates a pool for every Pool asset of the
// resources folder loadingPath, when usePooling is set. The assets come from the engine's
// PoolAssetSource service, which the program points at the data store (tests provide their
// own).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/pooling/pool_data.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane::Pooling {

// Every Pool asset of a resources folder, given the engine and the folder name.
struct PoolAssetSource {
    std::function<std::vector<std::shared_ptr<Pool>>(host::Engine&, const std::string& folder)>
        load;
};

class PoolInstaller : public host::Component {
    HOST_COMPONENT(PoolInstaller)

    PoolInstaller() { setExecutionPriority(10); }

    void awake() override;
    void start() override;

    static void reflect(host::data::ClassBuilder<PoolInstaller>& b) {
        b.field("usePooling", &PoolInstaller::usePooling);
        b.field("baseCapacity", &PoolInstaller::baseCapacity).range(0, Pool::kMaxCapacity);
        b.field("loadingPath", &PoolInstaller::loadingPath);
    }

    bool usePooling = false;
    int baseCapacity = 0;
    std::string loadingPath = "Pooling";
};

}  // namespace Orvane::Pooling
