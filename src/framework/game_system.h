// GameSystem: base of every gameplay system. The three shared records are injected into its
// protected fields before the first OnInit of each scene start.
#pragma once

#include <memory>

#include "framework/system_roles.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class PlayerData;
class GameConfig;
class GameData;

class GameSystem : public host::Component {
public:
    static void reflect(host::data::ClassBuilder<GameSystem>& b);

protected:
    std::shared_ptr<PlayerData> player;
    std::shared_ptr<GameConfig> config;
    std::shared_ptr<GameData> game;
};

}  // namespace Orvane
