// NavigationSurface: bakes the level's navigation mesh at run time, synchronously, from the
// non-trigger colliders of active objects on its include layers. Up-facing surfaces are
// ground; a collider taller than the agent's climb is a solid whose footprint and top are
// not walkable (walls, furniture). Agents' own colliders are left out.
#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/nav/nav_mesh.h"

namespace host::nav {

class NavigationSurface final : public Component {
    HOST_COMPONENT(NavigationSurface)

    float agentRadius = 0.5f;  // metres
    float agentHeight = 2;     // metres
    float agentClimb = 0.4f;   // metres
    float agentSlope = 45;     // degrees
    float cellSize = 0;        // metres; 0 picks agentRadius / 3
    int layerMask = -1;        // include layers (bit n = layer n)

    // Bakes now and hands the mesh to the navigation service. Throws on bad settings,
    // naming this object.
    void buildNavMesh();
    // The input the bake would use now (for tests and tools).
    BakeInput collectInput() const;
    BakeSettings settings() const;

    static void reflect(data::ClassBuilder<NavigationSurface>& b) {
        b.field("agentRadius", &NavigationSurface::agentRadius)
            .field("agentHeight", &NavigationSurface::agentHeight)
            .field("agentClimb", &NavigationSurface::agentClimb)
            .field("agentSlope", &NavigationSurface::agentSlope)
            .field("cellSize", &NavigationSurface::cellSize)
            .field("layerMask", &NavigationSurface::layerMask);
    }
};

}  // namespace host::nav
