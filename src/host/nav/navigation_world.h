// NavigationWorld: the navigation service of a run. Holds the baked mesh, the agents and the
// carving obstacles; moves agents in the engine's navigation phase by scaled frame time (not
// at all while it is 0); answers nearest-point queries; offers debug lines of the mesh and
// the agents' paths. A re-bake keeps obstacles' cuts and re-plans every agent's path.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/math.h"
#include "host/nav/nav_mesh.h"

namespace host {
class Engine;
namespace render {
struct DrawList;
}
}  // namespace host

namespace host::nav {

class NavigationAgent;
class NavigationObstacle;

inline constexpr int kAllAreas = -1;

struct NavMeshHit {
    Vec3 position;       // world space, on the mesh
    float distance = 0;  // metres from the query point
    bool hit = false;
};

class NavigationWorld {
public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Replaces the mesh (the surface component calls this), re-applies carving obstacles and
    // re-plans every agent on the new mesh, keeping its place, destination and velocity.
    void setMesh(std::unique_ptr<NavMesh> mesh);
    NavMesh* mesh() { return mesh_.get(); }
    // One more each time setMesh replaces the mesh: tells a mesh apart from a later one.
    std::uint64_t meshVersion() const { return meshVersion_; }
    // What setMesh does after taking a mesh, on the mesh in place: every carving obstacle cut
    // again where it stands now, then every agent re-planned.
    void recutMesh();

    // Nearest point on the mesh to source (world space) within maxDistance metres, over the
    // areas of areaMask (bit n = area n; walkable ground is area 0). False when none.
    [[nodiscard]] bool samplePosition(Vec3 source, NavMeshHit& hit, float maxDistance,
                                      int areaMask = kAllAreas) const;

    // The shortest path over the mesh as its corners: from the mesh point nearest `from` to
    // the one nearest `to` (each searched within 5 m across and 10 m up and down), both ends
    // included. When `to` cannot be reached the path ends at the reachable point nearest it.
    // Empty (and false) without a mesh or without a mesh point near either end.
    [[nodiscard]] bool findPath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

    // Moves every enabled agent by dt scaled seconds. The engine calls it each frame.
    void update(float dt);

    // Debug view (off by default): mesh edges and agents' remaining paths.
    bool debugDraw = false;
    void appendDebugLines(std::vector<Vec3>& lines) const;
    void drawDebug(render::DrawList& list) const;

    // Called by agents and obstacles as they are enabled and disabled.
    void add(NavigationAgent& a);
    void remove(NavigationAgent& a);
    void add(NavigationObstacle& o);
    void remove(NavigationObstacle& o);
    // Obstacles call this when their carving or pose changes.
    void obstacleChanged(NavigationObstacle& o);
    const std::vector<NavigationAgent*>& agents() const { return agents_; }

private:
    void applyObstacle(NavigationObstacle& o);
    void meshChanged();

    Engine& engine_;
    std::unique_ptr<NavMesh> mesh_;
    std::uint64_t meshVersion_ = 0;
    std::vector<NavigationAgent*> agents_;
    std::vector<NavigationObstacle*> obstacles_;
};

}  // namespace host::nav
