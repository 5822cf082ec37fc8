#include "mobs/vision_draw_component.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/sin_cos.h"
#include "host/core/transform.h"
#include "host/physics/physics_world.h"

namespace Orvane {

namespace {

using host::Vec3;

// Single-precision pi / 180, the factor the sector's angles are converted with.
constexpr float kDegToRad = 0.0174532924f;
// Squared length below which a point counts as the origin (the engine's vector equality).
constexpr float kZeroSqrLength = 9.99999944e-11f;

bool isZero(Vec3 p) {
    return p.sqrMagnitude() < kZeroSqrLength;
}

Vec3 direction(float angleDeg) {
    const double r = static_cast<double>(angleDeg * kDegToRad);
    return {static_cast<float>(std::sin(r)), 0, static_cast<float>(std::cos(r))};
}

// direction() of each angle into dirs, the sines and cosines all in one call; false if one is
// not a number. The scratch arrays keep their storage.
bool directions(std::span<const float> anglesDeg, std::vector<float>& radians,
                std::vector<float>& sines, std::vector<float>& cosines, std::vector<Vec3>& dirs) {
    const std::size_t n = anglesDeg.size();
    if (radians.size() < n) radians.resize(n), sines.resize(n), cosines.resize(n);
    float* r = radians.data();
    float* s = sines.data();
    float* c = cosines.data();
    // The sine and cosine of a finite float are finite, and those of any other are NaN.
    int finite = 1;
    for (std::size_t i = 0; i < n; ++i) {
        r[i] = anglesDeg[i] * kDegToRad;
        finite &= std::fabs(r[i]) <= std::numeric_limits<float>::max();
    }
    host::sinCos(r, s, c, n);
    dirs.resize(n);
    Vec3* d = dirs.data();
    for (std::size_t i = 0; i < n; ++i) d[i] = {s[i], 0, c[i]};
    return finite != 0;
}

bool sameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
}

bool sameBits(const host::Mat4& a, const host::Mat4& b) {
    return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

// Rays across the sector: the product rounded to the nearest integer, halves to the even
// neighbour (the default rounding mode). A product no int holds, or NaN, draws nothing, as a
// negative one does.
int stepCount(float product) {
    const float rounded = std::nearbyint(product);
    if (!(rounded >= 0.0f && rounded < 2147483648.0f)) return -1;
    return static_cast<int>(rounded);
}

}  // namespace

void VisionDrawComponent::InitializeValues() {
    _visionMeshFilter = &gameObject().requireComponent<host::render::MeshFilter>();
    _visionMesh = std::make_shared<host::render::Mesh>("Vision Mesh");
    _visionMeshFilter->setMesh(_visionMesh);
}

void VisionDrawComponent::DrawVision(float visionAngle, float visionDistance) {
    if (!_visionMesh) InitializeValues();
    _visionAngle = visionAngle;
    _visionDistance = visionDistance;

    const int count = stepCount(_meshResolution * visionAngle);
    if (count > reservedSteps_) reserveFor(count);
    points_.clear();
    if (count >= 0) {
        openFan();
        // With no steps the single ray's angle is NaN; cast() reads that as a miss.
        const float step = _visionAngle / static_cast<float>(count);
        const float heading = transform().eulerAngles().y;
        // Grouped as written: the sector's start first, then the step added to it.
        const float start = heading + (-0.5f * _visionAngle);
        // The rays' directions are kept while the sector and the heading stay the same (a
        // mob standing or walking straight), sparing their sines and cosines.
        if (count != dirCount_ || !(start == dirStart_ && step == dirStep_)) {
            angles_.resize(static_cast<std::size_t>(count) + 1);
            for (int i = 0; i <= count; ++i)
                angles_[static_cast<std::size_t>(i)] = step * static_cast<float>(i) + start;
            dirsFinite_ = directions(angles_, radians_, sines_, cosines_, dirs_);
            dirCount_ = count;
            dirStart_ = start;
            dirStep_ = step;
        }
        // The sector's rays in one call, which is quicker.
        hits_.resize(dirs_.size());
        rays_.resize(dirs_.size());
        if (dirsFinite_) fan_.raycast(dirs_, hits_, _visionDistance);
        edges_.clear();
        for (int i = 0; i <= count; ++i) {
            const float angle = step * static_cast<float>(i) + start;
            const auto k = static_cast<std::size_t>(i);
            // Written in place and read field by field: a whole result copied just after its
            // fields were stored waits for them.
            rays_[k] = dirsFinite_ ? castInfo(angle, dirs_[k], hits_[k]) : cast(angle, dirs_[k]);
            if (i == 0) continue;
            const VisionCastInfo& old = rays_[k - 1];
            const VisionCastInfo& ray = rays_[k];
            if (old.WasHit != ray.WasHit ||
                (old.WasHit && ray.WasHit &&
                 std::fabs(old.Distance - ray.Distance) > _edgeDistanceThreshold))
                edges_.push_back({k, old.Angle, ray.Angle, 0, old.WasHit, old.Distance,
                                  Vec3::zero(), Vec3::zero()});
        }
        findEdges();
        auto edge = edges_.begin();
        for (std::size_t k = 0; k < rays_.size(); ++k) {
            if (edge != edges_.end() && edge->index == k) {
                if (!isZero(edge->minPoint)) points_.push_back(edge->minPoint);
                if (!isZero(edge->maxPoint)) points_.push_back(edge->maxPoint);
                ++edge;
            }
            points_.push_back(rays_[k].Point);
        }
    }

    const host::Mat4 toLocal = transform().worldToLocalMatrix();
    // The mesh follows from the points and the matrix alone: when both are the same to the
    // bit as at the last rebuild, and the mesh has not been changed since, it is already
    // what a rebuild would make. It still counts as refilled for whoever watches it.
    if (_visionMesh.get() == builtMesh_ && _visionMesh->version() == builtVersion_ &&
        sameBits(points_, builtPoints_) && sameBits(toLocal, builtToLocal_)) {
        _visionMesh->touch();
        builtVersion_ = _visionMesh->version();
        return;
    }
    vertices_.resize(points_.size() + 1);
    vertices_[0] = Vec3::zero();
    const auto at = [&toLocal](int row, int col) { return toLocal.m[col * 4 + row]; };
    if (at(3, 0) == 0 && at(3, 1) == 0 && at(3, 2) == 0 && at(3, 3) == 1) {
        // An affine matrix (a placement's): the bottom row makes w exactly 1 for the finite
        // points of a fan, so multiplyPoint would return x, y and z as they are.
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const Vec3 p = points_[i];
            vertices_[i + 1] = {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
                                at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
                                at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
        }
    } else {
        for (std::size_t i = 0; i < points_.size(); ++i)
            vertices_[i + 1] = toLocal.multiplyPoint(points_[i]);
    }
    // u runs from the centre (0) to the fan's edge (1), wherever a ray stopped, so a
    // material's texture can draw the outline of what is seen. The uvs and the triangles
    // follow from the number of points alone, so they are kept while it stays the same.
    if (uvs_.size() != vertices_.size()) {
        uvs_.assign(vertices_.size(), host::Vec2{1, 0.5f});
        uvs_[0] = {0, 0.5f};
    }
    const std::size_t indices = points_.empty() ? 0 : 3 * (points_.size() - 1);
    if (triangles_.size() != indices) {
        triangles_.clear();
        for (std::uint32_t j = 0; j + 1 < points_.size(); ++j) {
            triangles_.push_back(0);
            triangles_.push_back(j + 1);
            triangles_.push_back(j + 2);
        }
    }

    // A mesh nobody has changed since the last rebuild, with as many vertices, already holds
    // these uvs and triangles (they follow from the count alone): only the vertices and
    // normals are new.
    if (_visionMesh.get() == builtMesh_ && _visionMesh->version() == builtVersion_ &&
        _visionMesh->vertexCount() == vertices_.size()) {
        _visionMesh->setVertices(vertices_);
    } else {
        _visionMesh->clear();
        _visionMesh->setVertices(vertices_);
        _visionMesh->setUvs(uvs_);
        _visionMesh->setTriangles(std::span<const std::uint32_t>(triangles_));
    }
    _visionMesh->recalculateNormals();
    builtMesh_ = _visionMesh.get();
    builtVersion_ = _visionMesh->version();
    builtPoints_.assign(points_.begin(), points_.end());
    builtToLocal_ = toLocal;
}

void VisionDrawComponent::reserveFor(int steps) {
    // At most count + 1 rays and two edge points between each neighbouring pair, so the
    // fan never outgrows its arrays while the obstacles it meets change.
    constexpr int kMostReserved = 1 << 16;
    reservedSteps_ = std::min(steps, kMostReserved);
    const auto n = static_cast<std::size_t>(reservedSteps_);
    points_.reserve(3 * n + 1);
    builtPoints_.reserve(3 * n + 1);
    dirs_.reserve(n + 1);
    angles_.reserve(n + 1);
    radians_.reserve(n + 1);
    sines_.reserve(n + 1);
    cosines_.reserve(n + 1);
    edgeAngles_.reserve(n);
    hits_.reserve(n + 1);
    rays_.reserve(n + 1);
    edges_.reserve(n);
    edgeDirs_.reserve(n);
    edgeHits_.reserve(n);
    vertices_.reserve(3 * n + 2);
    uvs_.reserve(3 * n + 2);
    triangles_.reserve(9 * n);
    _visionMesh->reserve(3 * n + 2, 9 * n);
}

void VisionDrawComponent::UpdateVisionValues(float visionAngle, float visionDistance) {
    _visionAngle = visionAngle;
    _visionDistance = visionDistance;
}

VisionDrawComponent::VisionCastInfo VisionDrawComponent::VisionCast(float globalAngle) {
    openFan();
    return cast(globalAngle);
}

VisionDrawComponent::EdgeInfo VisionDrawComponent::FindEdge(VisionCastInfo minVisionCast,
                                                            VisionCastInfo maxVisionCast) {
    openFan();
    return findEdge(minVisionCast, maxVisionCast);
}

Vec3 VisionDrawComponent::DirFromAngle(float angleInDeg, bool isAngleGlobal) const {
    if (!isAngleGlobal) angleInDeg += transform().eulerAngles().y;
    return direction(angleInDeg);
}

void VisionDrawComponent::lateUpdate() {
    DrawVision(_visionAngle, _visionDistance);
}

void VisionDrawComponent::openFan() {
    fan_.open(physics(), transform().position(), _visionDistance,
              static_cast<host::physics::LayerMask>(_obstacleLayer));
}

VisionDrawComponent::VisionCastInfo VisionDrawComponent::cast(float globalAngle) {
    return cast(globalAngle, direction(globalAngle));
}

VisionDrawComponent::VisionCastInfo VisionDrawComponent::cast(float globalAngle, Vec3 dir) {
    host::physics::RaycastHit hit;
    // A direction that is not a number (the angle of a sector with no steps) meets nothing.
    if (!(std::isfinite(dir.x) && std::isfinite(dir.z) && fan_.raycast(dir, hit, _visionDistance)))
        hit.collider = nullptr;
    return castInfo(globalAngle, dir, hit);
}

VisionDrawComponent::VisionCastInfo VisionDrawComponent::castInfo(
    float globalAngle, Vec3 dir, const host::physics::RaycastHit& hit) const {
    if (hit.collider) return {true, hit.point, hit.distance, globalAngle};
    return {false, fan_.origin() + dir * _visionDistance, _visionDistance, globalAngle};
}

VisionDrawComponent::EdgeInfo VisionDrawComponent::findEdge(const VisionCastInfo& min,
                                                            const VisionCastInfo& max) {
    float minAngle = min.Angle;
    float maxAngle = max.Angle;
    Vec3 minPoint = Vec3::zero();
    Vec3 maxPoint = Vec3::zero();
    for (int i = 0; i < _edgeResolveIterations; ++i) {
        const float angle = (maxAngle + minAngle) * 0.5f;
        const VisionCastInfo ray = cast(angle);
        // Always judged against the min side as it came in.
        if (ray.WasHit != min.WasHit ||
            std::fabs(min.Distance - ray.Distance) > _edgeDistanceThreshold) {
            maxAngle = angle;
            maxPoint = ray.Point;
        } else {
            minAngle = angle;
            minPoint = ray.Point;
        }
    }
    return {minPoint, maxPoint};
}

void VisionDrawComponent::findEdges() {
    for (int i = 0; i < _edgeResolveIterations && !edges_.empty(); ++i) {
        edgeAngles_.clear();
        for (Edge& e : edges_) {
            e.angle = (e.maxAngle + e.minAngle) * 0.5f;
            edgeAngles_.push_back(e.angle);
        }
        const bool finite = directions(edgeAngles_, radians_, sines_, cosines_, edgeDirs_);
        edgeHits_.resize(edgeDirs_.size());
        if (finite) fan_.raycast(edgeDirs_, edgeHits_, _visionDistance);
        for (std::size_t k = 0; k < edges_.size(); ++k) {
            Edge& e = edges_[k];
            const VisionCastInfo ray = finite ? castInfo(e.angle, edgeDirs_[k], edgeHits_[k])
                                              : cast(e.angle, edgeDirs_[k]);
            // Always judged against the min side as it came in.
            if (ray.WasHit != e.minHit ||
                std::fabs(e.minDistance - ray.Distance) > _edgeDistanceThreshold) {
                e.maxAngle = e.angle;
                e.maxPoint = ray.Point;
            } else {
                e.minAngle = e.angle;
                e.minPoint = ray.Point;
            }
        }
    }
}

host::physics::PhysicsWorld& VisionDrawComponent::physics() const {
    return engine().services().get<host::physics::PhysicsWorld>();
}

void VisionDrawComponent::reflect(host::data::ClassBuilder<VisionDrawComponent>& b) {
    // A rebuild casts _meshResolution rays a degree of the angle, and bisects each edge it
    // finds _edgeResolveIterations times.
    b.needs<host::render::MeshFilter>().needs<host::render::MeshRenderer>();
    b.field("_visionAngle", &VisionDrawComponent::_visionAngle)
        .range(0, 360)
        .field("_visionDistance", &VisionDrawComponent::_visionDistance)
        .field("_meshResolution", &VisionDrawComponent::_meshResolution)
        .range(0, 10)
        .field("_edgeResolveIterations", &VisionDrawComponent::_edgeResolveIterations)
        .range(0, 50)
        .field("_edgeDistanceThreshold", &VisionDrawComponent::_edgeDistanceThreshold)
        .field("_obstacleLayer", &VisionDrawComponent::_obstacleLayer)
        .range(INT_MIN, INT_MAX);  // a mask: every bit a layer
}

}  // namespace Orvane
