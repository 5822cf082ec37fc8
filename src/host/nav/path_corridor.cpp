#include "host/nav/path_corridor.h"

#include <algorithm>
#include <cstring>

namespace host::nav {
namespace {

// Polygons one move may cross: moves are a frame's step, far shorter than this many.
constexpr int kMaxVisited = 16;
// A corner closer than this to the position (flat distance) has been reached.
constexpr float kReachedCorner = 0.01f;

float flatDistanceSqr(Vec3 a, Vec3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return dx * dx + dz * dz;
}

}  // namespace

PathCorridor::PathCorridor(int maxPath) : path_(static_cast<std::size_t>(std::max(1, maxPath))) {}

void PathCorridor::reset(PolyRef ref, Vec3 pos) {
    path_[0] = ref;
    count_ = 1;
    pos_ = pos;
    target_ = pos;
}

void PathCorridor::setCorridor(Vec3 target, const PolyRef* path, int count) {
    target_ = target;
    count_ = std::clamp(count, 0, static_cast<int>(path_.size()));
    std::copy(path, path + count_, path_.begin());
}

bool PathCorridor::movePosition(Vec3 wanted, const NavMesh& mesh) {
    if (!count_) return false;
    PolyRef visited[kMaxVisited];
    int nvisited = 0;
    Vec3 result;
    if (!mesh.moveAlongSurface(path_[0], pos_, wanted, result, visited, nvisited, kMaxVisited))
        return false;
    mergeStartMoved(visited, nvisited);
    // The slide keeps to the polygons' plane; the height comes from the surface under the
    // new position (the old one where there is none).
    float h = pos_.y;
    mesh.polyHeight(path_[0], result, h);
    result.y = h;
    pos_ = result;
    return true;
}

void PathCorridor::mergeStartMoved(const PolyRef* visited, int nvisited) {
    // The furthest polygon along the corridor that the move also crossed.
    int inPath = -1, inVisited = -1;
    for (int i = count_ - 1; i >= 0 && inPath < 0; --i)
        for (int j = nvisited - 1; j >= 0; --j)
            if (path_[i] == visited[j]) inPath = i, inVisited = j;
    if (inPath < 0) return;  // the move left the corridor: keep it as it was
    // The crossed polygons from that one on, last first, then the corridor after it.
    const int fromMove = nvisited - inVisited;
    const int capacity = static_cast<int>(path_.size());
    const int keep = std::max(0, std::min(count_ - (inPath + 1), capacity - fromMove));
    std::memmove(path_.data() + fromMove, path_.data() + inPath + 1, keep * sizeof(PolyRef));
    for (int i = 0; i < fromMove; ++i) path_[i] = visited[nvisited - 1 - i];
    count_ = fromMove + keep;
}

int PathCorridor::findCorners(const NavMesh& mesh, StraightPoint* corners, int maxCorners) const {
    if (!count_ || maxCorners <= 0) return 0;
    int n = mesh.findStraightPath(pos_, target_, path_.data(), size(), corners, maxCorners);
    // Corners already reached are dropped from the front.
    int first = 0;
    while (first < n && !(corners[first].flags & kStraightPathOffMesh) &&
           flatDistanceSqr(corners[first].position, pos_) <= kReachedCorner * kReachedCorner)
        ++first;
    if (first > 0) std::copy(corners + first, corners + n, corners), n -= first;
    // The way ends, for now, at an off-mesh link.
    for (int i = 0; i < n; ++i)
        if (corners[i].flags & kStraightPathOffMesh) return i + 1;
    return n;
}

}  // namespace host::nav
