#include "analytics/analytics_sdk_singleton.h"

#include "host/core/engine.h"
#include "host/sdk/analytics.h"

namespace Orvane {

void AnalyticsSdkSingleton::start() {
    // A copy in a reloaded scene is destroyed at the end of its first frame, but its start
    // step would still run: only the surviving instance speaks.
    if (Instance() != this) return;
    auto& analytics = engine().services().get<host::sdk::Analytics>();
    analytics.initialize();
    analytics.designEvent("game start");
}

}  // namespace Orvane
