/*
 * Adds both start-up singletons to whichever registry the caller passes in, keeping no state of
 * its own.
 */
#include "analytics/register.h"

#include "analytics/analytics_sdk_singleton.h"
#include "analytics/social_sdk_singleton.h"

namespace Orvane::analytics {

void registerClasses(host::data::Registry& r) {
    r.addComponent<AnalyticsSdkSingleton>();
    r.addComponent<SocialSdkSingleton>();
}

}  // namespace Orvane::analytics
