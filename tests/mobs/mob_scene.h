// A gameplay scene for the people of the house: a baked 20 x 20 m floor, destination
// points, wanderers, and the mobs' systems injected by hand. Frames are 0.25 s long, so level
// times are exact binary fractions and "exactly its length" means exactly.
#pragma once

#include <string>
#include <vector>

#include "host/nav/navigation_agent.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"
#include "support/gameplay_scene.h"

namespace mobs_test {

inline constexpr float kFrame = 0.25f;

class MobScene : public gameplay_test::GameplayScene {
public:
    MobScene() { floorWithSurface()->buildNavMesh(); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    float now() const { return static_cast<float>(engine.time().levelTime); }

    Orvane::RandomMovementDestinationComponent* point(host::Vec3 at, host::Vec2 waitRange = {1, 1},
                                                      const std::string& name = "Point") {
        auto* o = scene().createObject(name);
        o->transform().setPosition(at);
        auto* p = o->addComponent<Orvane::RandomMovementDestinationComponent>();
        p->_waitingTimeRange = waitRange;
        return p;
    }
    // A wanderer with its agent; its first wait lasts firstWait seconds.
    Orvane::RandomMovementComponent* wanderer(host::Vec3 at, float firstWait = 1,
                                              const std::string& name = "Mob") {
        auto* o = scene().createObject(name);
        o->transform().setPosition(at);
        auto* agent = o->addComponent<host::nav::NavigationAgent>();
        agent->speed = 4;
        agent->acceleration = 1000;
        auto* w = o->addComponent<Orvane::RandomMovementComponent>();
        w->_gameBeginWaitingTimeRange = {firstWait, firstWait};
        return w;
    }
    std::vector<std::string> errors() const { return log.texts(host::log::Level::Error); }
};

}  // namespace mobs_test
