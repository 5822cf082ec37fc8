// NavigationAgent: moves its object over the navigation mesh toward a destination (the path
// is planned at once), or by offsets the game gives it, never leaving the mesh. It reaches a
// destination exactly and then reports a velocity of exactly zero. Speeds are metres per
// second, angular speed degrees per second, acceleration metres per second squared.
#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/data/registry.h"

namespace host::nav {

class NavigationWorld;

class NavigationAgent final : public Component {
    HOST_COMPONENT(NavigationAgent)

    NavigationAgent() = default;
    NavigationAgent(const NavigationAgent& o);
    ~NavigationAgent() override;

    float speed = 3.5f;
    float angularSpeed = 120;
    float acceleration = 8;
    float radius = 0.5f;
    float height = 2;
    float stoppingDistance = 0;  // metres short of the destination where the agent stops
    bool updateRotation = true;  // turn the object toward its motion at angularSpeed
    bool isStopped = false;  // holds the agent (it brakes at its acceleration); the path is kept

    // Plans a path to target (world space) at once; false, with an error logged, when the
    // agent is disabled or off the mesh. An unreachable target gives a path to the nearest
    // reachable point.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // World space, metres per second; zero while disabled or standing.
    Vec3 velocity() const;
    void setVelocity(Vec3 v) { velocity_ = v; }
    // Moves by a world-space offset, sliding along the mesh's edges; ignores speed.
    void move(Vec3 offset);
    // Whether the agent stands on the mesh.
    bool isOnNavMesh() const { return onMesh_; }
    // Remaining path corners from the agent's position, world space (debug view).
    std::vector<Vec3> pathCorners() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(data::ClassBuilder<NavigationAgent>& b) {
        b.field("speed", &NavigationAgent::speed)
            .field("angularSpeed", &NavigationAgent::angularSpeed)
            .field("acceleration", &NavigationAgent::acceleration)
            .field("radius", &NavigationAgent::radius)
            .field("height", &NavigationAgent::height)
            .field("stoppingDistance", &NavigationAgent::stoppingDistance)
            .field("updateRotation", &NavigationAgent::updateRotation);
    }

private:
    friend class NavigationWorld;
    struct Corridor;
    // Places the agent on the (new) mesh where it stands and re-plans its path.
    void replan();
    bool snapToMesh();
    bool plan();
    void step(float dt);
    void place(Vec3 p);

    NavigationWorld* world_ = nullptr;
    Corridor* corridor_ = nullptr;  // owned; taken at the first enable
    Vec3 destination_;
    Vec3 velocity_;
    Vec3 lastPosition_;
    bool hasPath_ = false;
    bool onMesh_ = false;
};

}  // namespace host::nav
