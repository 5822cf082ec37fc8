// PhysicsWorld: the physics service of a run. Keeps the enabled colliders of active objects
// as world shapes in a bounding-volume hierarchy of its own, which gives both the pairs whose
// bounds overlap (then tested exactly, shape_overlap.h) and ray casts (exact analytic tests).
//
// Transforms are read at sync points: before each physics step, once per frame after the
// per-frame callbacks, animators and tweens (so after-frame callbacks see where things
// are), and whenever syncTransforms() is called. After each physics step it reports trigger
// contacts (pairs where at least one collider is a trigger) and collision contacts (other
// pairs with a RigidBody on one side) to every enabled component of both objects.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/core/math.h"
#include "host/physics/layers.h"
#include "host/physics/ray_bvh.h"
#include "host/physics/ray_fan.h"
#include "host/physics/raycast_hit.h"
#include "host/physics/world_shape.h"

namespace host {
class Engine;
class Component;
class Transform;
}  // namespace host

namespace host::physics {

class Collider;
class RayFan;

// One ray as a cast asked for it, for replaying the same rays elsewhere.
struct RecordedRay {
    Vec3 origin;            // world space
    Vec3 direction;         // world space, unit
    float maxDistance = 0;  // metres
    LayerMask layerMask = kAllLayers;
    std::uint32_t together = 1;  // the rays cast in one call with this one, from it on
};

class PhysicsWorld {
public:
    // Hooks into the engine's frame: the step after each fixed step, a sync after tweens.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Nearest hit along the ray within maxDistance metres, against colliders on the layers
    // of layerMask. origin: world space; direction: world space, any non-zero length.
    // A collider that contains the origin is not hit. Throws std::invalid_argument on a
    // zero or non-finite direction or a non-finite origin.
    [[nodiscard]] bool raycast(
        Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
        LayerMask layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether ray casts meet triggers when a call says UseGlobal (true by default).
    bool queriesHitTriggers = true;
    // Appends every ray cast from now on to log (null stops it), so a benchmark can time
    // the very rays a piece of game code casts against another ray test.
    void recordRays(std::vector<RecordedRay>* log) { rayLog_ = log; }
    // Rays cast since the world was made (the --stats figure of rays a frame).
    std::uint64_t raysCast() const { return raysCast_; }

    // Reads every collider's transform now.
    void syncTransforms();
    // One physics step: sync, overlaps, then contact callbacks. The engine calls it.
    void step();

    // The colliders in the world (enabled, on active objects), in registration order.
    std::vector<Collider*> colliders() const;
    // The same into out, reusing its room.
    void colliders(std::vector<Collider*>& out) const;
    std::size_t colliderCount() const { return bodies_.size(); }

    // Called by colliders as they are enabled and disabled.
    void add(Collider& c);
    void remove(Collider& c);

private:
    friend class RayFan;  // reads the ray tree and the bodies' shapes
    struct Body;
    struct PairKey {
        Collider* a;  // lower sequence first
        Collider* b;
        bool trigger = false;  // in the touching set: the kind of contact it entered as
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct PairLess {
        bool operator()(const PairKey& x, const PairKey& y) const {
            return std::less<>()(x.a, y.a) || (x.a == y.a && std::less<>()(x.b, y.b));
        }
    };
    // The touching pairs as a sorted array: contacts that start and end reuse its storage,
    // where a hash set would allocate a node for each.
    class PairSet {
    public:
        using iterator = std::vector<PairKey>::iterator;
        iterator begin() { return pairs_.begin(); }
        iterator end() { return pairs_.end(); }
        iterator erase(iterator it) { return pairs_.erase(it); }
        void clear() { pairs_.clear(); }
        void reserve(std::size_t n) { pairs_.reserve(n); }
        bool count(const PairKey& k) const {
            return std::binary_search(pairs_.begin(), pairs_.end(), k, PairLess{});
        }
        void insert(const PairKey& k) {
            auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k, PairLess{});
            if (it == pairs_.end() || !(*it == k)) pairs_.insert(it, k);
        }
        void erase(const PairKey& k) {
            auto it = std::lower_bound(pairs_.begin(), pairs_.end(), k, PairLess{});
            if (it != pairs_.end() && *it == k) pairs_.erase(it);
        }

    private:
        std::vector<PairKey> pairs_;
    };
    struct ContactEvent {
        PairKey pair;
        bool trigger;
        bool enter;
    };

    void syncBody(Body& b);
    void rebuildBvh();
    // Gathers the fan's candidates: with all, every one; otherwise those a level ray from
    // its origin can meet.
    void gatherFan(RayFan& fan, bool all);
    void dispatch(const ContactEvent& e);
    bool registered(const Collider* c) const { return bodies_.count(const_cast<Collider*>(c)) > 0; }

    Engine& engine_;
    using Bodies = std::unordered_map<Collider*, std::unique_ptr<Body>>;
    Bodies bodies_;
    // Bodies of removed colliders, kept for the next add; bodyCount_ counts every body made.
    std::vector<Bodies::node_type> spareBodies_;
    std::size_t bodyCount_ = 0;
    std::vector<Body*> order_;  // registration order
    std::uint64_t nextSequence_ = 1;
    RayBvh bvh_;
    // What the ray tree's items stand for, by item id: copies taken at its rebuild, so a
    // query reads them from two packed arrays.
    struct BvhEntry {
        LayerMask layerBit;
        Collider* collider;
    };
    std::vector<BvhEntry> bvhEntries_;
    std::vector<WorldShape> bvhShapes_;
    std::vector<Body*> bvhBodies_;  // the bodies themselves, for the overlaps of a step
    // The last fan's gathering, which a fan from the same point with no longer reach takes
    // its candidates from (a mob's feel sector after its sight).
    struct FanGathering {
        std::uint64_t generation = 0;
        Vec3 origin;
        float radius = -1;
        LayerMask layerMask = 0;
        bool withTriggers = false;
        bool all = false;  // not for level rays alone
        std::vector<RayFan::Candidate> candidates;
        // The level rays' targets and sector masks made from them, before any ray.
        std::vector<RayFan::Target> targets;
        std::vector<std::uint64_t> levelMasks;
        std::size_t words = 0;
    };
    FanGathering lastFan_;
    std::vector<RayBvh::Item> bvhItems_;  // rebuild's scratch, kept for its capacity
    std::vector<RecordedRay>* rayLog_ = nullptr;
    std::uint64_t raysCast_ = 0;
    bool bvhDirty_ = true;
    std::uint64_t bvhGeneration_ = 0;
    std::uint64_t step_ =
        0;  // physics steps run  // counts rebuilds, so a ray fan knows when to gather again
    PairSet contacts_;  // touching pairs, trigger or collision
    std::vector<ContactEvent> events_;
    std::vector<PairKey> touching_;         // step's scratch, kept for its capacity
    std::vector<Component*> spareTargets_;  // dispatch's scratch, likewise
};

}  // namespace host::physics
