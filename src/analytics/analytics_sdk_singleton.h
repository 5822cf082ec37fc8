// AnalyticsSdkSingleton: starts the analytics SDK and sends "game start", once per run of the
// application (the first instance survives reloads; later copies are removed unheard).
#pragma once

#include <string>

#include "framework/singleton.h"
#include "host/data/registry.h"

namespace Orvane {

class AnalyticsSdkSingleton : public DontDestroySingleton<AnalyticsSdkSingleton> {
    HOST_COMPONENT(AnalyticsSdkSingleton)

    AnalyticsSdkSingleton() = default;

    void start() override;

    static void reflect(host::data::ClassBuilder<AnalyticsSdkSingleton>& b) {
        b.field("_secondaryAnalyticsKey", &AnalyticsSdkSingleton::_secondaryAnalyticsKey);
    }

private:
    // Key of a second analytics service; level data. Nothing reads it: it is never sent,
    // logged or shown.
    std::string _secondaryAnalyticsKey;
};

}  // namespace Orvane
