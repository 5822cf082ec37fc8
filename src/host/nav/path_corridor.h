// PathCorridor: an agent's way over the mesh as the polygons from where it stands to its
// target. Moving the position slides it over the surface and takes the polygons it crossed
// into the front of the corridor (or drops those it left), so the corridor stays valid
// without re-planning; the corners ahead come from the straight path through it.
#pragma once

#include <vector>

#include "host/core/math.h"
#include "host/nav/nav_mesh.h"

namespace host::nav {

class PathCorridor {
public:
    explicit PathCorridor(int maxPath);

    // Stands at pos on ref with nowhere to go (the target is pos).
    void reset(PolyRef ref, Vec3 pos);
    // Takes a planned path (its first polygon the one the position is on) and its end.
    void setCorridor(Vec3 target, const PolyRef* path, int count);
    // Slides toward wanted over the mesh; false (nothing changed) when the move cannot start.
    bool movePosition(Vec3 wanted, const NavMesh& mesh);
    // The next corners of the way, at most maxCorners, without one at the position itself.
    int findCorners(const NavMesh& mesh, StraightPoint* corners, int maxCorners) const;

    Vec3 position() const { return pos_; }
    Vec3 target() const { return target_; }
    PolyRef firstPoly() const { return count_ ? path_[0] : 0; }
    int size() const { return count_; }

private:
    // Joins the polygons a move crossed (first to last) to the front of the corridor.
    void mergeStartMoved(const PolyRef* visited, int count);

    std::vector<PolyRef> path_;  // maxPath long, taken up front: moving allocates nothing
    int count_ = 0;
    Vec3 pos_, target_;
};

}  // namespace host::nav
