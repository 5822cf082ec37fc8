/*
 * Adds the analytics and social SDK start-up components to the registry it is given, and starts
 * neither SDK itself.
 */
#include "analytics/register.h"

#include "analytics/analytics_sdk_singleton.h"
#include "analytics/social_sdk_singleton.h"
#include "framework/system_registration.h"

namespace Orvane::analytics {

void registerClasses(host::data::Registry& r) {
    addComponent<AnalyticsSdkSingleton>(r);
    addComponent<SocialSdkSingleton>(r);
}

}  // namespace Orvane::analytics
