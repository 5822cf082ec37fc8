// NavigationObstacle: a box or an upright cylinder that, while carving is on, cuts its
// footprint (widened by the agents' radius) out of the navigation mesh. Centre and size are
// in the object's local space.
#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/data/registry.h"

namespace host::nav {

class NavigationWorld;

enum class ObstacleShape { Box, Cylinder };

class NavigationObstacle final : public Component {
    HOST_COMPONENT(NavigationObstacle)

    NavigationObstacle() = default;
    NavigationObstacle(const NavigationObstacle& o);

    ObstacleShape shape = ObstacleShape::Box;
    Vec3 center;          // local space
    Vec3 size{1, 1, 1};   // box: edge lengths, local space
    float radius = 0.5f;  // cylinder, metres (local, scaled)
    float height = 2;     // cylinder, metres (local, scaled)

    bool carving() const { return carving_; }
    void setCarving(bool on);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    static void reflect(data::ClassBuilder<NavigationObstacle>& b) {
        // The tiles an obstacle touches are walked from its bounds.
        b.field("shape", &NavigationObstacle::shape)
            .field("center", &NavigationObstacle::center)
            .range(-1000, 1000)
            .field("size", &NavigationObstacle::size)
            .range(0, 1000)
            .scaled()
            .field("radius", &NavigationObstacle::radius)
            .range(0, 1000)
            .scaled()
            .field("height", &NavigationObstacle::height)
            .range(0, 1000)
            .scaled()
            .field("carving", &NavigationObstacle::carving_);
    }

private:
    friend class NavigationWorld;
    NavigationWorld* world_ = nullptr;
    bool carving_ = false;
    std::uint32_t ref_ = 0;  // the tile cache's obstacle while cutting
    Vec3 appliedPosition_;
    Quat appliedRotation_;
};

}  // namespace host::nav
