// VisionDrawComponent: draws a sector of the horizontal plane around its object as a flat
// triangle fan, cut short where obstacles stop the view, and rebuilds it after every frame's
// updates while its object is active. The mobs' sight and feel sectors and the monster's
// scare disc are drawn with it; no game rule reads the mesh.
//
// Angles are degrees in the horizontal plane, from world +z toward world +x; distances are
// scene units. A rebuild reuses its buffers and the mesh's storage, so a steady rebuild
// allocates nothing; one whose points and placement come out the same to the bit as the
// last keeps the mesh's arrays as they are. Rays go through the physics service, which reads
// transforms at its sync points; the after-frame rebuild comes after the frame's last sync, so it
// sees this frame's poses.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/physics/ray_fan.h"
#include "host/render/mesh.h"
#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"

namespace host::physics {
class PhysicsWorld;
}

namespace Orvane {

class VisionDrawComponent : public host::Component {
    HOST_COMPONENT(VisionDrawComponent)

    // The result of one ray.
    struct VisionCastInfo {
        VisionCastInfo() = default;
        VisionCastInfo(bool wasHit, host::Vec3 point, float distance, float angle)
            : WasHit(wasHit), Point(point), Distance(distance), Angle(angle) {}
        bool WasHit = false;
        host::Vec3 Point;    // world space: the hit, or the rim point on a miss
        float Distance = 0;  // to the hit, or the full radius on a miss
        float Angle = 0;     // degrees, world: the angle the ray was cast at
    };

    // Two world points bracketing an obstacle edge; a side the search never moved is (0,0,0).
    struct EdgeInfo {
        EdgeInfo() = default;
        EdgeInfo(host::Vec3 pointA, host::Vec3 pointB) : PointA(pointA), PointB(pointB) {}
        host::Vec3 PointA;
        host::Vec3 PointB;
    };

    VisionDrawComponent() = default;

    // Takes the mesh holder on the same object (throws when there is none) and gives it a
    // new empty mesh named "Vision Mesh".
    void InitializeValues();
    // Stores the sector (degrees, scene units) and rebuilds the mesh now, making the mesh
    // first if there is none yet.
    void DrawVision(float visionAngle, float visionDistance);
    // Stores the sector for the next after-frame rebuild, without rebuilding.
    void UpdateVisionValues(float visionAngle, float visionDistance);
    // One ray from the object's world position at a world angle (degrees), as long as the
    // stored radius, against the obstacle layers.
    VisionCastInfo VisionCast(float globalAngle);
    // Bisects between two rays that straddle an edge, _edgeResolveIterations times.
    EdgeInfo FindEdge(VisionCastInfo minVisionCast, VisionCastInfo maxVisionCast);
    // World direction (sin a, 0, cos a) of an angle; a local angle is taken from the
    // object's heading first.
    host::Vec3 DirFromAngle(float angleInDeg, bool isAngleGlobal) const;

    // The rebuild each frame, after the frame's updates, with the last values given.
    void lateUpdate() override;

    // The generated mesh, or null before the first draw.
    const std::shared_ptr<host::render::Mesh>& visionMesh() const { return _visionMesh; }

    static void reflect(host::data::ClassBuilder<VisionDrawComponent>& b);

    // Level data. The first DrawVision overwrites the angle and the distance.
    float _visionAngle = 0;            // degrees, the sector's opening centred on the heading
    float _visionDistance = 0;         // the sector's radius and the rays' length
    float _meshResolution = 0;         // rays per degree
    int _edgeResolveIterations = 0;    // bisection steps per edge found
    float _edgeDistanceThreshold = 0;  // hit distances further apart than this straddle an edge
    int _obstacleLayer = 0;            // physics layers that stop the rays (bit n = layer n)

private:
    // The ray itself, through the fan opened at the object's position for the sector.
    VisionCastInfo cast(float globalAngle);
    VisionCastInfo cast(float globalAngle, host::Vec3 dir);  // dir: direction(globalAngle)
    // A ray's result from its hit (null collider: a miss).
    VisionCastInfo castInfo(float globalAngle, host::Vec3 dir,
                            const host::physics::RaycastHit& hit) const;
    EdgeInfo findEdge(const VisionCastInfo& min, const VisionCastInfo& max);
    // Every edge the sector's rays straddle (edges_), bisected together: each step casts one
    // ray an edge, all in one call, so the steps of the edges overlap. Each edge's rays are
    // the ones findEdge would cast for it, judged the same way.
    void findEdges();
    void openFan();
    host::physics::PhysicsWorld& physics() const;
    void reserveFor(int steps);

    host::Ref<host::render::MeshFilter> _visionMeshFilter;
    std::shared_ptr<host::render::Mesh> _visionMesh;

    // Rays across the sector that the arrays below and the mesh have room for.
    int reservedSteps_ = -1;
    // The rays of a rebuild all start at the object and reach _visionDistance.
    host::physics::RayFan fan_;
    // A rebuild's working arrays, kept for their capacity.
    std::vector<host::Vec3> points_;  // world space, in fan order
    std::vector<host::Vec3> dirs_;    // the sector's ray directions, for the key below
    bool dirsFinite_ = false;         // every one a number: none from a sector with no steps
    std::vector<host::physics::RaycastHit> hits_;  // the sector's rays', by direction
    std::vector<VisionCastInfo> rays_;             // the same as results
    // An edge between the sector's rays at index - 1 and index, while it is bisected.
    struct Edge {
        std::size_t index;
        float minAngle, maxAngle, angle;
        bool minHit;  // the min side's ray as it came in
        float minDistance;
        host::Vec3 minPoint, maxPoint;
    };
    std::vector<Edge> edges_;
    std::vector<host::Vec3> edgeDirs_;  // a bisection step's directions
    std::vector<float> edgeAngles_;     // and their angles
    // The angles of the sector's rays, and scratch for their directions' sines and cosines.
    std::vector<float> angles_, radians_, sines_, cosines_;
    std::vector<host::physics::RaycastHit> edgeHits_;  // and their hits
    int dirCount_ = -1;
    float dirStart_ = 0, dirStep_ = 0;
    std::vector<host::Vec3> vertices_;
    std::vector<host::Vec2> uvs_;  // u: 0 at the centre, 1 on the fan's edge
    std::vector<std::uint32_t> triangles_;
    // What the mesh was last built from, and its version then.
    const host::render::Mesh* builtMesh_ = nullptr;
    std::uint64_t builtVersion_ = 0;
    std::vector<host::Vec3> builtPoints_;
    host::Mat4 builtToLocal_;
};

}  // namespace Orvane
