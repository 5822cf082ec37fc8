// NavigationSurface: bakes the level's navigation mesh at run time, synchronously, from the
// non-trigger colliders of active objects on its include layers. Up-facing surfaces are
// ground; a collider taller than the agent's climb is a solid whose footprint and top are
// not walkable (walls, furniture). Agents' own colliders are left out.
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/nav/nav_mesh.h"

namespace host::physics {
class Collider;
}

namespace host::nav {

class NavigationSurface final : public Component {
    HOST_COMPONENT(NavigationSurface)

    float agentRadius = 0.5f;  // metres
    float agentHeight = 2;     // metres
    float agentClimb = 0.4f;   // metres
    float agentSlope = 45;     // degrees
    float cellSize = 0;        // metres; 0 picks agentRadius / 3
    int layerMask = -1;        // include layers (bit n = layer n)

    // The quit code a failed bake asks for.
    static constexpr int kBakeFailedExitCode = 1;

    // Bakes now and hands the mesh to the navigation service. A bake that fails (bad
    // settings, a level too large for the grids) asks the engine to quit with
    // kBakeFailedExitCode and throws, naming this object. When the service still holds this
    // surface's last mesh and the shapes and settings are the same to the bit as that bake's,
    // the mesh is kept and cut again by today's obstacles instead: its tile cache holds what
    // the bake would make from the same input, so the result is the same, and a person
    // getting angry in play costs no new mesh.
    void buildNavMesh();
    // The input the bake would use now (for tests and tools).
    BakeInput collectInput() const;
    // The same into in, reusing its room.
    void collectInput(BakeInput& in) const;
    BakeSettings settings() const;

    static void reflect(data::ClassBuilder<NavigationSurface>& b) {
        // The bake's grids are sized from these; the extent of the floor is checked when baking.
        b.field("agentRadius", &NavigationSurface::agentRadius)
            .range(0.01, 10)
            .field("agentHeight", &NavigationSurface::agentHeight)
            .range(0.01, 100)
            .field("agentClimb", &NavigationSurface::agentClimb)
            .range(0, 100)
            .field("agentSlope", &NavigationSurface::agentSlope)
            .range(0, 89)
            .field("cellSize", &NavigationSurface::cellSize)
            .range(0.01, 10, true)
            .field("layerMask", &NavigationSurface::layerMask)
            .range(INT_MIN, INT_MAX);  // a mask: every bit a layer
    }

private:
    // The last bake: its input and settings, and the service's mesh version it made.
    BakeInput baked_;
    BakeSettings bakedSettings_;
    std::uint64_t bakedVersion_ = 0;
    bool hasBaked_ = false;
    // Scratch of the next bake's input and of the colliders it reads, kept for their room.
    BakeInput next_;
    mutable std::vector<physics::Collider*> colliders_;
};

}  // namespace host::nav
