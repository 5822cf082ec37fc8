// SocialSdkSingleton: starts the social-network SDK once per run of the application (or reports
// an app activation when it is already started) and freezes the game while the SDK hides it.
#pragma once

#include "framework/singleton.h"

namespace Orvane {

class SocialSdkSingleton : public DontDestroySingleton<SocialSdkSingleton> {
    HOST_COMPONENT(SocialSdkSingleton)

    SocialSdkSingleton() = default;

    void start() override;
    void InitCallback();
    // Holds the time scale at 0 while the game is hidden; showing it lifts that hold.
    void OnHide(bool isGameShown);
};

}  // namespace Orvane
