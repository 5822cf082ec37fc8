// PeacefulMobAngrySystem: each frame, hands every mob the sound and vibration switches and
// turns a mob marked angry into one that sets out for the nearest hide place no other angry
// mob has claimed (its carving off and the navigation mesh re-baked, so the mob can walk into
// it); with none left, the mob's anger is dropped.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"

namespace Orvane {

class HidePlaceComponent;
class PeacefulMobComponent;

class PeacefulMobAngrySystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(PeacefulMobAngrySystem)
    void OnUpdate() override;

private:
    // The nearest place (3D) not yet claimed; the earlier of equally near places; or none.
    HidePlaceComponent* NearestUnclaimedPlace(const PeacefulMobComponent& mob) const;
};

}  // namespace Orvane
