#include "host/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/physics/collider.h"
#include "host/physics/ray_fan.h"
#include "host/physics/rigid_body.h"
#include "host/physics/shape_overlap.h"

namespace host::physics {
namespace {

bool sameShape(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && nearlyEqual(a.halfExtents, b.halfExtents) && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.capsuleAxis == b.capsuleAxis;
}

}  // namespace

struct PhysicsWorld::Body {
    Collider* collider = nullptr;
    WorldShape shape;
    LayerMask layerBit = 1;
    std::uint64_t changedStep = 0;  // the step that first sees its last change of pose or shape
    bool wantsContacts = false;     // a trigger, or a RigidBody on its object
    int bvhId = -1;                 // its item in the ray tree
    // What its shape was last worked out from: the transform's mark and the settings.
    bool poseSeen = false;
    std::uint64_t poseMark = 0;
    Collider::Settings settings;
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    engine_.addHook(FramePhase::Physics, [this] { step(); });
    // After tweens, before after-frame callbacks: late rays see this frame's poses.
    engine_.addHook(
        FramePhase::Tween, [this] { syncTransforms(); }, 1000);
    engine_.addHook(FramePhase::SceneUnloading, [this] { contacts_.clear(); });
    constexpr std::size_t kComponentRoom = 16;  // on one object
    spareTargets_.reserve(kComponentRoom);
}

PhysicsWorld::~PhysicsWorld() = default;

std::vector<Collider*> PhysicsWorld::colliders() const {
    std::vector<Collider*> out;
    colliders(out);
    return out;
}

void PhysicsWorld::colliders(std::vector<Collider*>& out) const {
    out.clear();
    out.reserve(order_.size());
    for (Body* b : order_) out.push_back(b->collider);
}

void PhysicsWorld::add(Collider& c) {
    if (bodies_.count(&c)) return;
    // A collider switched on again (the monster coming out) takes a body a removed one left.
    Bodies::node_type node;
    if (!spareBodies_.empty()) {
        node = std::move(spareBodies_.back());
        spareBodies_.pop_back();
        node.key() = &c;
        *node.mapped() = Body{};
    } else {
        node = bodies_.extract(bodies_.emplace(&c, std::make_unique<Body>()).first);
        ++bodyCount_;
        // Room for every body to be set aside, so a remove in play never grows the list, and
        // for a few touching pairs a body: the contacts of a step reuse their buffers.
        if (spareBodies_.capacity() < bodyCount_) {
            const std::size_t room = 2 * bodyCount_;
            spareBodies_.reserve(room);
            contacts_.reserve(2 * room);
            touching_.reserve(2 * room);
            events_.reserve(2 * room);
        }
    }
    Body* body = node.mapped().get();
    body->collider = &c;
    body->shape = c.worldShape();  // throws on bad sizes, before anything is registered
    body->poseMark = c.transform().seeWorldPose();
    body->settings = c.settings();
    body->poseSeen = true;
    body->layerBit = layerBit(c.gameObject().layer());
    body->changedStep = step_;
    c.sequence_ = nextSequence_++;
    order_.push_back(body);
    bodies_.insert(std::move(node));
    bvhDirty_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    auto it = bodies_.find(&c);
    if (it == bodies_.end()) return;
    order_.erase(std::find(order_.begin(), order_.end(), it->second.get()));
    spareBodies_.push_back(bodies_.extract(it));
    // Contacts end silently: no leave callback for a collider that left the world.
    for (auto p = contacts_.begin(); p != contacts_.end();) {
        if (p->a == &c || p->b == &c)
            p = contacts_.erase(p);
        else
            ++p;
    }
    bvhDirty_ = true;
}

void PhysicsWorld::syncBody(Body& b) {
    const Collider& c = *b.collider;
    const LayerMask bit = layerBit(c.gameObject().layer());
    if (bit != b.layerBit) b.layerBit = bit, bvhDirty_ = true;  // the ray tree keeps a copy
    // A collider whose transform and settings stayed as they were when its shape was last
    // worked out would get the same shape again: most of a room stands still.
    const Transform& t = c.transform();
    const Collider::Settings settings = c.settings();
    if (b.poseSeen && !t.worldPoseChangedSince(b.poseMark) && settings == b.settings) return;
    WorldShape s = c.worldShape();
    b.poseMark = t.seeWorldPose();
    b.settings = settings;
    b.poseSeen = true;
    if (nearlyEqual(s.aabbMin, b.shape.aabbMin) && nearlyEqual(s.aabbMax, b.shape.aabbMax) &&
        nearlyEqual(s.center, b.shape.center) && sameShape(s, b.shape))
        return;
    b.shape = s;
    b.changedStep = step_;  // the next step tests its pairs again
    bvhDirty_ = true;
}

void PhysicsWorld::syncTransforms() {
    for (Body* b : order_) {
        try {
            syncBody(*b);
        } catch (const std::exception& e) {
            log::error("physics: {} (keeping its last shape)", e.what());
        }
    }
}

void PhysicsWorld::rebuildBvh() {
    std::vector<RayBvh::Item>& items = bvhItems_;
    items.clear();
    bvhEntries_.clear();
    bvhShapes_.clear();
    bvhBodies_.clear();
    for (Body* b : order_) {
        items.push_back({b->shape.aabbMin, b->shape.aabbMax, static_cast<int>(bvhEntries_.size())});
        b->bvhId = static_cast<int>(bvhEntries_.size());
        bvhEntries_.push_back({b->layerBit, b->collider});
        bvhShapes_.push_back(b->shape);
        bvhBodies_.push_back(b);
    }
    bvh_.build(items);
    bvhDirty_ = false;
    ++bvhGeneration_;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask layerMask, QueryTriggerInteraction triggers) {
    float len = direction.magnitude();
    if (!std::isfinite(len) || len <= 0)
        throw std::invalid_argument("raycast: the direction must be finite and non-zero");
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
        throw std::invalid_argument("raycast: the origin must be finite");
    if (std::isnan(maxDistance))
        throw std::invalid_argument("raycast: maxDistance is not a number");
    if (maxDistance <= 0) return false;
    if (bvhDirty_) rebuildBvh();
    ++raysCast_;
    Vec3 d = direction / len;
    if (rayLog_) rayLog_->push_back({origin, d, maxDistance, layerMask});
    bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    const BvhEntry* best = nullptr;
    ShapeHit bestHit;
    bestHit.distance = maxDistance;
    bvh_.raycast(origin, d, maxDistance, [&](int id, float limit) -> float {
        const BvhEntry& b = bvhEntries_[static_cast<std::size_t>(id)];
        if (!(layerMask & b.layerBit)) return -1;
        if (!withTriggers && b.collider->isTrigger) return -1;
        ShapeHit sh;
        if (!raycastShape(bvhShapes_[static_cast<std::size_t>(id)], origin, d, limit, sh))
            return -1;
        if (!best || sh.distance < bestHit.distance) best = &b, bestHit = sh;
        return sh.distance;
    });
    if (!best) return false;
    hit.distance = bestHit.distance;
    hit.normal = bestHit.normal;
    hit.point = origin + d * bestHit.distance;
    hit.collider = best->collider;
    hit.transform = &best->collider->transform();
    return true;
}

void PhysicsWorld::gatherFan(RayFan& fan, bool all) {
    if (bvhDirty_) rebuildBvh();
    fan.generation_ = bvhGeneration_;
    fan.candidates_.clear();
    // Room for every collider of a room-sized world at once, so the fans of walking people
    // do not grow their storage frame after frame as they meet more colliders.
    constexpr std::size_t kReservedCandidates = 128;
    if (fan.candidates_.capacity() < kReservedCandidates)
        fan.candidates_.reserve(std::min(kReservedCandidates, bvhEntries_.size()));
    const bool withTriggers =
        fan.triggers_ == QueryTriggerInteraction::Collide ||
        (fan.triggers_ == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    // A margin over the rounding of the rays' own box tests, so no collider a ray of the
    // fan could meet is left out.
    const Vec3 o = fan.origin_;
    const float scale =
        std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(o.z), fan.radius_, 1.0f});
    const float reach = fan.radius_ + 1e-3f * scale;
    const Vec3 r{reach, reach, reach};
    Vec3 lo = o - r, hi = o + r;
    // Level rays meet only what spans the origin's height: a gathering for them alone
    // leaves out the floor and what stands lower (the same test as RayFan::fileBySector's).
    if (!all) lo.y = hi.y = o.y;
    FanGathering& last = lastFan_;
    if (last.generation == bvhGeneration_ && last.origin.x == o.x && last.origin.y == o.y &&
        last.origin.z == o.z && last.layerMask == fan.layerMask_ &&
        last.withTriggers == withTriggers && fan.radius_ <= last.radius && (last.all || !all)) {
        // A superset, already in order, taken whole with its targets and sector masks: its
        // sectors, filed with a larger margin, cover at least the sectors this fan's would,
        // and a candidate beyond this fan's reach costs a ray one look at its nearest
        // distance. (A gathering of everything serves one for level rays.)
        fan.candidates_.assign(last.candidates.begin(), last.candidates.end());
        fan.reserveTargets();
        fan.targets_.assign(last.targets.begin(), last.targets.end());
        fan.levelMasks_.assign(last.levelMasks.begin(), last.levelMasks.end());
        fan.words_ = last.words;
        fan.gatheredAll_ = last.all;
        return;
    }
    bvh_.overlap(lo, hi, [&](int id) {
        const BvhEntry& b = bvhEntries_[static_cast<std::size_t>(id)];
        if (!(fan.layerMask_ & b.layerBit)) return;
        if (!withTriggers && b.collider->isTrigger) return;
        const WorldShape& shape = bvhShapes_[static_cast<std::size_t>(id)];
        const Vec3 bmin = shape.aabbMin, bmax = shape.aabbMax;
        const Vec3 gap{std::max({bmin.x - o.x, o.x - bmax.x, 0.0f}),
                       std::max({bmin.y - o.y, o.y - bmax.y, 0.0f}),
                       std::max({bmin.z - o.z, o.z - bmax.z, 0.0f})};
        // A ray never hits a collider it starts inside (raycastShape's rule for every kind).
        // Only a point within its bounds can be: the tolerance is far over the rounding of
        // the bounds and of the containment test, at the origin's and the shape's scale.
        const float off = std::max({gap.x, gap.y, gap.z});
        const float size = std::max({bmax.x - bmin.x, bmax.y - bmin.y, bmax.z - bmin.z});
        if (off <= 1e-4f * (scale + size) && shape.contains(o)) return;
        const float nearest = gap.magnitude() * (1 - 1e-4f) - 1e-4f * scale;
        fan.candidates_.push_back({nearest, bmin, bmax, id, 0, 0});
    });
    // Ties in item order, so the candidates spanning the origin's height come in the same
    // order whether or not the others were gathered with them.
    std::sort(fan.candidates_.begin(), fan.candidates_.end(),
              [](const RayFan::Candidate& a, const RayFan::Candidate& b) {
                  return a.nearest < b.nearest || (a.nearest == b.nearest && a.id < b.id);
              });
    fan.fileBySector();
    fan.prepareTargets(all);
    last.generation = bvhGeneration_;
    last.origin = o;
    last.radius = fan.radius_;
    last.layerMask = fan.layerMask_;
    last.withTriggers = withTriggers;
    last.all = all;
    if (last.candidates.capacity() < kReservedCandidates)
        last.candidates.reserve(std::min(kReservedCandidates, bvhEntries_.size()));
    last.candidates.assign(fan.candidates_.begin(), fan.candidates_.end());
    if (last.targets.capacity() < fan.targets_.capacity()) {
        last.targets.reserve(fan.targets_.capacity());
        last.levelMasks.reserve(fan.levelMasks_.capacity());
    }
    last.targets.assign(fan.targets_.begin(), fan.targets_.end());
    last.levelMasks.assign(fan.levelMasks_.begin(), fan.levelMasks_.end());
    last.words = fan.words_;
}

void PhysicsWorld::step() {
    syncTransforms();
    if (bvhDirty_) rebuildBvh();
    // Whether a collider's pairs are reported can change without it moving (a RigidBody
    // added, a collider made a trigger): that is a change too.
    for (Body* b : order_) {
        const bool wants = b->collider->isTrigger || b->collider->getComponent<RigidBody>();
        if (wants != b->wantsContacts) b->wantsContacts = wants, b->changedStep = step_;
    }
    auto changed = [this](const Body* b) { return b->changedStep == step_; };
    // The touching pairs of this step, in a reused buffer: a steady contact costs no heap.
    std::vector<PairKey>& now = touching_;
    now.clear();
    // A pair whose two colliders kept their pose and shape still touches as it did.
    for (const PairKey& p : contacts_)
        if (!changed(bodies_.at(p.a).get()) && !changed(bodies_.at(p.b).get())) now.push_back(p);
    // The pairs of a collider that changed: the ray tree's boxes that overlap its own, then
    // the exact test.
    for (Body* b : order_) {
        if (!changed(b)) continue;
        bvh_.overlap(b->shape.aabbMin, b->shape.aabbMax, [&](int id) {
            Body* o = bvhBodies_[static_cast<std::size_t>(id)];
            if (o == b || (changed(o) && o->bvhId < b->bvhId)) return;  // the other side's turn
            if (!b->wantsContacts && !o->wantsContacts) return;
            if (!shapesOverlap(b->shape, o->shape)) return;
            Collider* x = b->collider;
            Collider* y = o->collider;
            if (x->sequence() > y->sequence()) std::swap(x, y);
            now.push_back({x, y});
        });
    }
    ++step_;
    auto byPointers = [](const PairKey& x, const PairKey& y) {
        return std::less<>()(x.a, y.a) || (x.a == y.a && std::less<>()(x.b, y.b));
    };
    std::sort(now.begin(), now.end(), byPointers);
    now.erase(std::unique(now.begin(), now.end()), now.end());
    events_.clear();
    // A contact leaves as the kind it entered as, even if a collider stopped being a trigger.
    for (const PairKey& p : contacts_)
        if (!std::binary_search(now.begin(), now.end(), p, byPointers))
            events_.push_back({p, p.trigger, false});
    for (PairKey p : now)
        if (!contacts_.count(p)) {
            p.trigger = p.a->isTrigger || p.b->isTrigger;
            events_.push_back({p, p.trigger, true});
        }
    // Leaves before enters, each in registration order, so runs repeat exactly.
    std::sort(events_.begin(), events_.end(), [](const ContactEvent& x, const ContactEvent& y) {
        if (x.enter != y.enter) return !x.enter;
        if (x.pair.a->sequence() != y.pair.a->sequence())
            return x.pair.a->sequence() < y.pair.a->sequence();
        return x.pair.b->sequence() < y.pair.b->sequence();
    });
    // contacts_ becomes this step's set: only pairs that left or entered change it.
    for (const ContactEvent& e : events_) {
        if (e.enter)
            contacts_.insert(e.pair);
        else
            contacts_.erase(e.pair);
    }
    std::vector<ContactEvent> events;
    events.swap(events_);
    for (const ContactEvent& e : events) dispatch(e);
    events_.swap(events);
}

void PhysicsWorld::dispatch(const ContactEvent& e) {
    // An earlier callback may have switched either side off: its contacts went silently.
    auto live = [&] {
        return registered(e.pair.a) && registered(e.pair.b) && contacts_.count(e.pair);
    };
    if (e.enter && !live()) return;
    if (!e.enter && (!registered(e.pair.a) || !registered(e.pair.b))) return;
    const char* step = e.trigger ? (e.enter ? "onTriggerEnter" : "onTriggerExit")
                                 : (e.enter ? "onCollisionEnter" : "onCollisionExit");
    // The component list is copied because callbacks may add or remove components; the copy
    // reuses a spare buffer (a nested dispatch gets a fresh one).
    std::vector<Component*> targets = std::exchange(spareTargets_, {});
    auto toEach = [&](Collider* self, Collider* other) {
        targets.clear();
        for (auto& c : self->gameObject().components()) targets.push_back(c.get());
        for (Component* c : targets) {
            if (!registered(self) || !registered(other)) return false;
            if (!c->isActiveAndEnabled()) continue;
            Scene::guarded(*c, step, [&] {
                if (e.trigger)
                    e.enter ? c->onTriggerEnter(*other) : c->onTriggerExit(*other);
                else
                    e.enter ? c->onCollisionEnter(*other) : c->onCollisionExit(*other);
            });
        }
        return true;
    };
    if (toEach(e.pair.a, e.pair.b)) toEach(e.pair.b, e.pair.a);
    targets.clear();
    spareTargets_ = std::move(targets);
}

}  // namespace host::physics
