/*
 * Mirrors a PhysicsWorld's colliders in a Bullet collision world and reports which pairs Bullet
 * finds touching. sync copies colliders that are new or changed into Bullet objects and drops
 * those that left; detect then runs Bullet's detection and turns its contact manifolds into sorted
 * collider pairs. detect does not sync by itself, so a move shows only after another sync. The two
 * share the dispatcher's step counter, which decides which pairs are tested again. bulletTouches
 * asks the same question of two bare shapes in a separate world for each thread.
 */
#include "host/physics/reference/bullet_reference.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <unordered_map>

#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace host::physics {
namespace {

// Every pair of objects is tested: colliders are neither static nor dynamic bodies, so Bullet's
// own static-versus-static filtering would hide trigger contacts. A pair already tested whose
// two colliders have not moved since keeps its last result (its contact manifold). Each
// object's user index is the step at which its pose or shape last changed.
class AllPairsDispatcher final : public btCollisionDispatcher {
public:
    explicit AllPairsDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        setNearCallback(&nearCallback);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return a != b;
    }
    bool needsResponse(const btCollisionObject*, const btCollisionObject*) override {
        return false;
    }
    int step = 0;  // the step being detected

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        const auto& self = static_cast<const AllPairsDispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // At step 5, a pair stamped 3 and 4 is skipped and keeps its manifold, while a stamp of 5
        // on either object forces a new test. A pair without an algorithm has not been tested yet,
        // so it goes through whatever its stamps.
        if (pair.m_algorithm && a->getUserIndex() < self.step && b->getUserIndex() < self.step)
            return;
        defaultNearCallback(pair, dispatcher, info);
    }
};

constexpr float kBoxMargin = 1e-4f;

btVector3 bt(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Radius, segment and axis must match exactly; only the half extents get nearlyEqual's tolerance.
// A false result makes place build a new Bullet shape.
bool sameShape(const WorldShape& a, const WorldShape& b) {
    return a.kind == b.kind && nearlyEqual(a.halfExtents, b.halfExtents) && a.radius == b.radius &&
           a.halfSegment == b.halfSegment && a.capsuleAxis == b.capsuleAxis;
}

std::unique_ptr<btCollisionShape> makeShape(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            // Bullet rounds a box's edges by its margin; a tiny margin keeps the shape the
            // same box as ours.
            auto box = std::make_unique<btBoxShape>(btVector3(0, 0, 0));
            box->setMargin(kBoxMargin);
            // Set after the margin, because setMargin recomputes these dimensions. Bullet adds the
            // margin back: a half extent of 0.5 is stored as 0.4999 and collides as 0.5.
            box->setImplicitShapeDimensions(bt(s.halfExtents) -
                                            btVector3(kBoxMargin, kBoxMargin, kBoxMargin));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(s.radius);
        case ShapeKind::Capsule:
            // Bullet takes the full distance between the cap centres, so a halfSegment of 0.3 is
            // passed as 0.6. An axis other than 0 or 2 gives the capsule along y.
            if (s.capsuleAxis == 0)
                return std::make_unique<btCapsuleShapeX>(s.radius, 2 * s.halfSegment);
            if (s.capsuleAxis == 2)
                return std::make_unique<btCapsuleShapeZ>(s.radius, 2 * s.halfSegment);
            return std::make_unique<btCapsuleShape>(s.radius, 2 * s.halfSegment);
    }
    return nullptr;
}

btTransform poseOf(const WorldShape& s) {
    // btMatrix3x3 takes its values row by row, so the shape's axes become the columns.
    btMatrix3x3 basis(s.axes[0].x, s.axes[1].x, s.axes[2].x, s.axes[0].y, s.axes[1].y, s.axes[2].y,
                      s.axes[0].z, s.axes[1].z, s.axes[2].z);
    return btTransform(basis, bt(s.center));
}

// Member order matters: the world points at the three members before it, and is destroyed before
// them.
struct Worlds {
    btDefaultCollisionConfiguration config;
    AllPairsDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
};

// btShape comes before object, which holds a raw pointer to it, so the shape is destroyed last.
struct Object {
    std::uint64_t sequence = 0;
    WorldShape shape;
    std::unique_ptr<btCollisionShape> btShape;
    btCollisionObject object;
};

void place(btCollisionWorld& world, Object& o, const WorldShape& s, int step) {
    // Compared before o.shape is overwritten below; afterwards the two would always match.
    const bool reshape = !o.btShape || !sameShape(s, o.shape);
    o.shape = s;
    o.object.setUserIndex(step);
    o.object.setWorldTransform(poseOf(s));
    if (!reshape) return;
    // Taken out while the old shape still exists, which also drops the object's cached pairs and
    // their algorithms. The handle is null on the first placement.
    if (o.object.getBroadphaseHandle()) world.removeCollisionObject(&o.object);
    o.btShape = makeShape(s);
    o.object.setCollisionShape(o.btShape.get());
    o.object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    o.object.setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(&o.object, btBroadphaseProxy::DefaultFilter,
                             btBroadphaseProxy::AllFilter);
}

// A manifold can keep points that are slightly apart, so having contacts is not enough. A distance
// of exactly 0 counts as touching.
bool touching(btPersistentManifold& m) {
    for (int k = 0; k < m.getNumContacts(); ++k)
        if (m.getContactPoint(k).getDistance() <= 0) return true;
    return false;
}

}  // namespace

struct BulletReference::Impl {
    const PhysicsWorld& source;
    Worlds bullet;
    std::unordered_map<Collider*, std::unique_ptr<Object>> objects;
    std::vector<std::pair<Collider*, Collider*>> pairs;
};

BulletReference::BulletReference(const PhysicsWorld& world) : impl_(new Impl{world, {}, {}, {}}) {
    sync();
}

BulletReference::~BulletReference() {
    // The Bullet world outlives the objects map and holds raw pointers into it, so each object is
    // taken out first.
    for (auto& [c, o] : impl_->objects) impl_->bullet.world.removeCollisionObject(&o->object);
}

btCollisionWorld& BulletReference::world() {
    return impl_->bullet.world;
}

void BulletReference::sync() {
    Impl& m = *impl_;
    const std::vector<Collider*> now = m.source.colliders();
    std::size_t kept = 0;
    for (Collider* c : now) {
        auto it = m.objects.find(c);
        kept += it != m.objects.end() && it->second->sequence == c->sequence();
    }
    // With 3 objects stored and 4 colliders now, 3 of them matching, kept equals the size and the
    // sweep is skipped; the fourth is added below. The sweep reads sequences through now, since a
    // stored key may point to a destroyed collider.
    if (kept != m.objects.size()) {  // some left the world (or another took a place's address)
        for (auto it = m.objects.begin(); it != m.objects.end();) {
            auto found = std::find(now.begin(), now.end(), it->first);
            if (found == now.end() || (*found)->sequence() != it->second->sequence) {
                m.bullet.world.removeCollisionObject(&it->second->object);
                it = m.objects.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Collider* c : now) {
        auto& slot = m.objects[c];
        const WorldShape s = c->worldShape();
        if (!slot) {
            slot = std::make_unique<Object>();
            slot->sequence = c->sequence();
            // Compared with the values last placed, not those last seen, so small drifts add up
            // until they exceed the tolerance. Skipping place leaves the old stamp, which lets
            // detect reuse results.
            slot->object.setUserPointer(c);
        } else if (nearlyEqual(s.aabbMin, slot->shape.aabbMin) &&
                   nearlyEqual(s.aabbMax, slot->shape.aabbMax) &&
                   nearlyEqual(s.center, slot->shape.center) && sameShape(s, slot->shape)) {
            continue;
        }
        place(m.bullet.world, *slot, s, m.bullet.dispatcher.step);
    }
}

const std::vector<std::pair<Collider*, Collider*>>& BulletReference::detect() {
    Impl& m = *impl_;
    m.bullet.world.performDiscreteCollisionDetection();
    // Raised only after detection, so objects placed by the preceding sync carry the current step
    // while tested and an older one next time.
    ++m.bullet.dispatcher.step;
    m.pairs.clear();
    btDispatcher& disp = *m.bullet.world.getDispatcher();
    for (int i = 0; i < disp.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = disp.getManifoldByIndexInternal(i);
        if (!touching(*manifold)) continue;
        auto* a = static_cast<Collider*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<Collider*>(manifold->getBody1()->getUserPointer());
        // Lower sequence first, so a contact reads the same whichever body Bullet lists first.
        if (a->sequence() > b->sequence()) std::swap(a, b);
        m.pairs.emplace_back(a, b);
    }
    // Sorting makes the result independent of manifold order and puts duplicates side by side, as
    // unique needs: (3,9), (3,5), (3,9) becomes (3,5), (3,9). The returned list is overwritten by
    // the next detect.
    std::sort(m.pairs.begin(), m.pairs.end(), [](const auto& x, const auto& y) {
        return x.first->sequence() < y.first->sequence() ||
               (x.first == y.first && x.second->sequence() < y.second->sequence());
    });
    m.pairs.erase(std::unique(m.pairs.begin(), m.pairs.end()), m.pairs.end());
    return m.pairs;
}

bool bulletTouches(const WorldShape& a, const WorldShape& b) {
    thread_local Worlds bullet;
    Object x, y;
    // This world's step stays 0, so a stamp of 0 is never older and the pair is not skipped.
    place(bullet.world, x, a, 0);
    place(bullet.world, y, b, 0);
    bullet.world.performDiscreteCollisionDetection();
    bool found = false;
    btDispatcher& disp = *bullet.world.getDispatcher();
    for (int i = 0; i < disp.getNumManifolds() && !found; ++i)
        found = touching(*disp.getManifoldByIndexInternal(i));
    // x and y are locals while the world lives as long as the thread, so both must leave it before
    // returning; their manifolds go too, and the next call starts empty.
    bullet.world.removeCollisionObject(&x.object);
    bullet.world.removeCollisionObject(&y.object);
    return found;
}

}  // namespace host::physics
