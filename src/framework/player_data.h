// PlayerData: the persisted player record (level reached, tutorial done, the two switches).
// Its registered public fields, in declaration order, are its saved form.
#pragma once

#include <cstdint>

#include "host/core/shared.h"
#include "host/data/registry.h"

namespace Orvane {

class PlayerData : public host::Shared {
public:
    static constexpr const char* kClassName = "PlayerData";

    std::int32_t CurrentLevelIndex = 0;
    bool IsLevelRandom = false;
    bool WasTutorial = false;
    bool IsVibroOn = true;
    bool IsSoundOn = true;

    static void reflect(host::data::ClassBuilder<PlayerData>& b) {
        b.field("CurrentLevelIndex", &PlayerData::CurrentLevelIndex);
        b.field("IsLevelRandom", &PlayerData::IsLevelRandom);
        b.field("WasTutorial", &PlayerData::WasTutorial);
        b.field("IsVibroOn", &PlayerData::IsVibroOn);
        b.field("IsSoundOn", &PlayerData::IsSoundOn);
    }
};

}  // namespace Orvane
