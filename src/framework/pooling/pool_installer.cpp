/*
 * Attaches the engine to the static pooling system in awake, then loads the Pool assets in start
 * and passes them to Init.
 */
#include "framework/pooling/pool_installer.h"

#include "framework/pooling/pooling_system.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace Orvane::Pooling {

void PoolInstaller::awake() {
    // Runs even with usePooling off, so pools created from code have an engine too.
    PoolingSystem::attach(engine());
}

void PoolInstaller::start() {
    if (!usePooling) return;
    const auto* source = engine().services().find<PoolAssetSource>();
    if (!source || !source->load) {
        host::log::error("Pooling is on but no pool asset source is set; no pools for \"{}\"",
                         loadingPath);
        return;
    }
    std::vector<std::shared_ptr<IPoolData>> datas;
    for (auto& p : source->load(engine(), loadingPath)) datas.push_back(p);
    PoolingSystem::Init(datas, baseCapacity);
}

}  // namespace Orvane::Pooling
