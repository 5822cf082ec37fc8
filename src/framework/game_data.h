// GameData: the shared record of one scene start: the level's actors, filled by the loading
// systems, and the counters of the running level. New and empty at every scene start.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/link.h"
#include "host/core/shared.h"

namespace host::ui {
class Joystick;
}
namespace host::nav {
class NavigationSurface;
}

namespace Orvane {

class PlayerComponent;
class PeacefulMobComponent;
class RandomMovementComponent;
class RandomMovementDestinationComponent;
class HidePlaceComponent;
class HideableComponent;
class TapToHideButton;
class ScareScreen;

class GameData : public host::Shared {
public:
    static constexpr const char* kClassName = "GameData";

    Link<PlayerComponent> Player;
    Link<host::ui::Joystick> Joystick;
    std::int32_t JoystickSiblingIndex = 0;
    bool ShouldReloadJoystick = false;
    std::vector<Link<PeacefulMobComponent>> PeacefulMobList;
    std::vector<Link<RandomMovementComponent>> RandomMovementList;
    std::vector<Link<RandomMovementDestinationComponent>> RandomMovementDestList;
    std::vector<Link<HidePlaceComponent>> HidePlaceList;
    std::vector<Link<HideableComponent>> HideableList;
    Link<Orvane::TapToHideButton> TapToHideButton;
    Link<Orvane::ScareScreen> ScareScreen;
    float StartGameTime = 0;  // level clock seconds at which play started
    float TimeToLose = 0;     // seconds
    std::int32_t ScaredMobs = 0;
    std::int32_t RandomDestBlockedNumber = 0;
    Link<host::nav::NavigationSurface> NavigationSurface;
};

}  // namespace Orvane
