// The physics step of a furnished room with people walking through hide places' trigger
// volumes: our step (sync, the ray tree's overlapping bounds, the exact tests, contact
// callbacks) against Bullet's detection on the same colliders, in one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "host/core/engine.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"
#include "host/physics/reference/bullet_reference.h"
#include "host/physics/rigid_body.h"

namespace {

using host::Vec3;
using host::physics::Collider;

// Keeps the colliders its object touches, from the contact callbacks.
struct Touches final : host::Component {
    HOST_COMPONENT(Touches)
    std::vector<Collider*> others;
    void onTriggerEnter(host::Component& o) override { enter(o); }
    void onTriggerExit(host::Component& o) override { leave(o); }
    void onCollisionEnter(host::Component& o) override { enter(o); }
    void onCollisionExit(host::Component& o) override { leave(o); }
    void enter(host::Component& o) { others.push_back(static_cast<Collider*>(&o)); }
    void leave(host::Component& o) { std::erase(others, static_cast<Collider*>(&o)); }
};

// A room as the shipped levels have them: floor, walls, 16 pieces of furniture, 4 hide places'
// trigger boxes and 5 people (capsules with a RigidBody) walking loops through the room. The
// trigger boxes float 5 cm over the floor: Bullet's boxes, rounded at the edges, do not
// touch a face they only meet, where ours do.
struct Room {
    host::Engine engine;
    host::physics::PhysicsWorld& world =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    std::vector<host::GameObject*> people;
    std::vector<Touches*> listeners;
    float time = 0;

    Room() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(-1, 1);
        auto box = [&](Vec3 p, Vec3 size, float yaw, bool trigger) {
            auto* o = engine.scene().createObject("box");
            o->transform().setPosition(p);
            o->transform().setEulerAngles({0, yaw, 0});
            auto* c = o->addComponent<host::physics::BoxCollider>();
            c->size = size;
            c->isTrigger = trigger;
            listeners.push_back(o->addComponent<Touches>());
        };
        box({0, -0.1f, 0}, {12, 0.2f, 12}, 0, false);
        box({0, 1.5f, 6}, {12, 3, 0.2f}, 0, false);
        box({0, 1.5f, -6}, {12, 3, 0.2f}, 0, false);
        box({6, 1.5f, 0}, {0.2f, 3, 12}, 0, false);
        box({-6, 1.5f, 0}, {0.2f, 3, 12}, 0, false);
        for (int i = 0; i < 16; ++i)
            box({u(rng) * 5, 0.5f, u(rng) * 5}, {0.5f + 0.5f * std::fabs(u(rng)), 1, 0.6f},
                u(rng) * 180, false);
        for (int i = 0; i < 4; ++i)
            box({u(rng) * 4, 0.8f, u(rng) * 4}, {1.6f, 1.5f, 1.6f}, u(rng) * 90, true);
        for (int i = 0; i < 5; ++i) {
            auto* o = engine.scene().createObject("person");
            auto* c = o->addComponent<host::physics::CapsuleCollider>();
            c->radius = 0.3f;
            c->height = 1.8f;
            c->center = {0, 0.85f, 0};
            o->addComponent<host::physics::RigidBody>()->isKinematic = true;
            listeners.push_back(o->addComponent<Touches>());
            people.push_back(o);
        }
        walk();
        world.step();
    }
    // One fixed step of walking: each person on a loop of its own.
    void walk() {
        time += 0.02f;
        for (std::size_t i = 0; i < people.size(); ++i) {
            const float k = static_cast<float>(i + 1);
            const float a = time * (0.3f + 0.07f * k) + k;
            people[i]->transform().setPosition({4 * std::sin(a), 0, 4 * std::cos(1.3f * a + k)});
        }
    }
};

void BM_OurTriggerStep(benchmark::State& state) {
    Room room;
    for (auto _ : state) {
        room.walk();
        room.world.step();
    }
}
BENCHMARK(BM_OurTriggerStep)->Unit(benchmark::kMicrosecond);

// Bullet's detection with the sync it needs, as our step was before it had its own tests.
// Afterwards both run side by side: the share of steps at which they find the same
// reported pairs (a trigger or a RigidBody on one side).
void BM_BulletTriggerStep(benchmark::State& state) {
    Room room;
    host::physics::BulletReference bullet(room.world);
    bullet.detect();
    for (auto _ : state) {
        room.walk();
        bullet.sync();
        benchmark::DoNotOptimize(bullet.detect().size());
    }
    using Pair = std::pair<Collider*, Collider*>;
    auto ordered = [](Collider* a, Collider* b) {
        return a->sequence() < b->sequence() ? Pair{a, b} : Pair{b, a};
    };
    int same = 0, steps = 0;
    std::size_t touching = 0;
    for (; steps < 2000; ++steps) {
        room.walk();
        room.world.step();
        bullet.sync();
        std::vector<Pair> theirs;
        for (const auto& [a, b] : bullet.detect())
            if (a->isTrigger || b->isTrigger || a->getComponent<host::physics::RigidBody>() ||
                b->getComponent<host::physics::RigidBody>())
                theirs.push_back(ordered(a, b));
        std::vector<Pair> ours;
        for (Touches* t : room.listeners)
            for (Collider* o : t->others)
                ours.push_back(ordered(t->gameObject().getComponent<Collider>(), o));
        std::sort(ours.begin(), ours.end());
        ours.erase(std::unique(ours.begin(), ours.end()), ours.end());
        std::sort(theirs.begin(), theirs.end());
        same += ours == theirs;
        touching += ours.size();
    }
    state.counters["same_pairs"] = double(same) / steps;
    state.counters["touching_pairs"] = double(touching) / steps;
}
BENCHMARK(BM_BulletTriggerStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
