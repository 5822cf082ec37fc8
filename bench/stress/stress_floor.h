// The stress floor: a large furnished floor of rooms, generated from a seed, with people
// wandering it on the navigation mesh, each carrying the shipped person's sight and feel
// cones (angles, radii, ray resolution and bisection as in assets/prefabs/person.json),
// rebuilt after every frame. The benchmarks step it as the game steps a level.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/engine.h"
#include "host/core/math.h"

namespace host::physics {
class PhysicsWorld;
}
namespace host::nav {
class NavigationWorld;
}
namespace Orvane {
class VisionDrawComponent;
}

namespace stress {

struct FloorOptions {
    int people = 50;
    int roomsPerSide = 4;      // rooms of 10 x 10 m, doors between neighbours
    int furniturePerRoom = 9;  // boxes of the shipped pieces' sizes, turned at random
    float eyeHeight = 0.05f;   // the cones' height above the feet (the shipped person's)
    std::uint32_t seed = 1;
};

class StressFloor {
public:
    explicit StressFloor(const FloorOptions& options);
    ~StressFloor();
    StressFloor(const StressFloor&) = delete;
    StressFloor& operator=(const StressFloor&) = delete;

    // One frame of 1/60 s: navigation, physics, the wander choices and every cone rebuild.
    void frame();

    host::Engine& engine() { return engine_; }
    host::physics::PhysicsWorld& physics() { return *physics_; }
    const std::vector<Orvane::VisionDrawComponent*>& cones() const { return cones_; }
    int colliders() const;

private:
    host::Engine engine_;
    host::physics::PhysicsWorld* physics_ = nullptr;
    host::nav::NavigationWorld* nav_ = nullptr;
    std::vector<Orvane::VisionDrawComponent*> cones_;
};

}  // namespace stress
