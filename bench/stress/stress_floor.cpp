/*
 * Builds a square grid of walled, furnished rooms out of box colliders, bakes a navigation mesh
 * over it, then sets people on that mesh, each with a capsule, an agent, a wander component and
 * two vision cones. The physics and navigation worlds live in the engine's services, and the floor
 * keeps plain pointers to them and to the cones. Construction order matters: geometry, transform
 * sync, mesh, people. After that each frame is one fixed engine step, in which the wander
 * components choose new destinations as agents arrive.
 */
#include "stress_floor.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/nav/navigation_agent.h"
#include "host/nav/navigation_surface.h"
#include "host/nav/navigation_world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/render/mesh_filter.h"
#include "mobs/vision_draw_component.h"

namespace stress {
namespace {

using host::Vec3;

constexpr float kRoom = 10;    // metres a side
constexpr float kWall = 0.2f;  // thickness
constexpr float kDoor = 1.6f;  // door width
constexpr float kHeight = 3;   // wall height

// Footprints and heights of the shipped furniture (sofa, bed, wardrobe, fridge, armchair,
// crate, table, desk, chest, lamp).
const Vec3 kPieces[] = {{2.0f, 0.9f, 0.9f}, {1.6f, 0.6f, 2.1f}, {1.2f, 2.0f, 0.6f},
                        {0.8f, 1.8f, 0.7f}, {0.9f, 0.9f, 0.9f}, {0.8f, 0.8f, 0.8f},
                        {1.4f, 0.8f, 0.8f}, {1.4f, 0.8f, 0.6f}, {0.9f, 0.7f, 0.6f},
                        {0.4f, 1.5f, 0.4f}};

// Walks its agent to a random point of the mesh, and to another once there.
class Wander final : public host::Component {
    HOST_COMPONENT(Wander)
public:
    host::nav::NavigationWorld* nav = nullptr;
    host::nav::NavigationAgent* agent = nullptr;
    std::mt19937 rng;
    float half = 0;

    void update() override {
        if (agent->hasPath()) {
            const Vec3 d = agent->destination() - transform().position();
            // Squared distance on the ground plane, so an agent counts as arrived within 0.5 m,
            // whatever its height.
            if (d.x * d.x + d.z * d.z > 0.25f) return;
        }
        std::uniform_real_distribution<float> u(-half, half);
        host::nav::NavMeshHit hit;
        // If no mesh point lies near the draw, the destination is left alone and the next update
        // draws again.
        if (nav->samplePosition({u(rng), 0, u(rng)}, hit, 3))
            (void)agent->setDestination(hit.position);
    }
};

}  // namespace

StressFloor::StressFloor(const FloorOptions& o) {
    physics_ = &engine_.services().emplace<host::physics::PhysicsWorld>(engine_);
    nav_ = &engine_.services().emplace<host::nav::NavigationWorld>(engine_);
    auto& scene = engine_.scene();
    // One generator feeds furniture, starting points and headings in turn, so an added or removed
    // draw shifts everything generated after it.
    std::mt19937 rng(o.seed);
    std::uniform_real_distribution<float> u(0, 1);
    const float size = kRoom * float(o.roomsPerSide);
    const float half = size / 2;
    auto box = [&](Vec3 p, Vec3 s, float yaw) {
        auto* obj = scene.createObject("Box");
        obj->transform().setPosition(p);
        obj->transform().setEulerAngles({0, yaw, 0});
        obj->addComponent<host::physics::BoxCollider>()->size = s;
    };
    // The slab's top face lies at y = 0, and the extra metre carries the outer walls, which are
    // centred on the floor's edge.
    box({0, -0.1f, 0}, {size + 1, 0.2f, size + 1}, 0);
    // Outer walls, then the walls between rooms with a door in the middle of each room side.
    for (int k = 0; k <= o.roomsPerSide; ++k) {
        const float at = -half + kRoom * float(k);
        const bool outer = k == 0 || k == o.roomsPerSide;
        for (int r = 0; r < o.roomsPerSide; ++r) {
            const float mid = -half + kRoom * (float(r) + 0.5f);
            // An inner side is two pieces of (10 - 1.6) / 2 = 4.2 m centred 2.9 m either side of
            // the middle, so each runs from 0.8 m to 5 m and leaves the 1.6 m door.
            const float piece = outer ? kRoom : (kRoom - kDoor) / 2;
            for (int side = 0; side < (outer ? 1 : 2); ++side) {
                const float c = outer ? mid : mid + (side ? 1 : -1) * (kDoor + piece) / 2;
                box({at, kHeight / 2, c}, {kWall, kHeight, piece}, 0);
                // The same piece with x and z swapped, so one pass lays the walls of both
                // directions.
                box({c, kHeight / 2, at}, {piece, kHeight, kWall}, 0);
            }
        }
    }
    // Furniture in each room, kept off the walls and the doors.
    for (int rx = 0; rx < o.roomsPerSide; ++rx)
        for (int rz = 0; rz < o.roomsPerSide; ++rz) {
            const float x0 = -half + kRoom * float(rx), z0 = -half + kRoom * float(rz);
            for (int i = 0; i < o.furniturePerRoom; ++i) {
                const Vec3 s = kPieces[rng() % std::size(kPieces)];
                // Centres stay 1.5 to 8.5 m into the room. The 1.6 by 2.1 m piece reaches 1.32 m
                // from its centre at any yaw, which still clears the wall's 0.1 m half thickness.
                // Pieces may overlap each other.
                const Vec3 p{x0 + 1.5f + 7 * u(rng), s.y / 2, z0 + 1.5f + 7 * u(rng)};
                box(p, s, 360 * u(rng));
            }
        }
    auto* surfaceObject = scene.createObject("Floor");
    auto* surface = surfaceObject->addComponent<host::nav::NavigationSurface>();
    surface->agentRadius = 0.35f;
    surface->agentHeight = 1.8f;
    surface->agentClimb = 0.3f;
    surface->cellSize = 0.15f;
    // The boxes are synced before the mesh is built, and people are added only afterwards, since
    // their starting points are sampled from it.
    physics_->syncTransforms();
    surface->buildNavMesh();

    for (int i = 0; i < o.people; ++i) {
        host::nav::NavMeshHit start;
        if (!nav_->samplePosition({(2 * u(rng) - 1) * half, 0, (2 * u(rng) - 1) * half}, start, 5))
            throw std::runtime_error("stress floor: no mesh point to place a person on");
        auto* person = scene.createObject("Person");
        person->transform().setPosition(start.position);
        person->transform().setEulerAngles({0, 360 * u(rng), 0});
        auto* capsule = person->addComponent<host::physics::CapsuleCollider>();
        capsule->center = {0, 0.85f, 0};
        capsule->radius = 0.35f;
        capsule->height = 1.9f;
        auto* agent = person->addComponent<host::nav::NavigationAgent>();
        agent->speed = 2;
        agent->angularSpeed = 360;
        agent->acceleration = 12;
        agent->radius = 0.35f;
        agent->height = 1.8f;
        auto* wander = person->addComponent<Wander>();
        wander->nav = nav_;
        wander->agent = agent;
        // Each person draws from a generator of their own, so one person's choices don't depend on
        // how often or in what order others draw. With seed 1 the first two get 7919 and 7920.
        wander->rng.seed(o.seed * 7919u + std::uint32_t(i));
        wander->half = half;
        auto cone = [&](const char* name, float angle, float distance, float resolution) {
            auto* obj = scene.createObject(name, &person->transform());
            obj->transform().setLocalPosition({0, o.eyeHeight, 0});
            obj->addComponent<host::render::MeshFilter>();
            auto* c = obj->addComponent<Orvane::VisionDrawComponent>();
            c->_meshResolution = resolution;
            c->_edgeResolveIterations = 4;
            c->_edgeDistanceThreshold = 0.5f;
            // A layer mask, not an index: 1 is the bit of layer 0.
            c->_obstacleLayer = 1;
            c->UpdateVisionValues(angle, distance);
            cones_.push_back(c);
        };
        // Sight goes in before Feel, so the front of the cone list is the first person's sight
        // cone, which the single-cone benchmark takes.
        cone("Sight", 70, 4, 0.6f);
        cone("Feel", 290, 1.4f, 0.2f);
    }
}

StressFloor::~StressFloor() {
    // Runs while the engine and the pointers into its services are still alive, as members are
    // destroyed only after this body.
    engine_.shutdown();
}

void StressFloor::frame() {
    // The step ignores real time, so 120 calls simulate two seconds on a machine of any speed.
    engine_.step(1.0f / 60);
}

int StressFloor::colliders() const {
    return static_cast<int>(physics_->colliderCount());
}

}  // namespace stress
