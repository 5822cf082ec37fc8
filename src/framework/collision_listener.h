// Contact relays: turn the host's collision and trigger callbacks on this object into events
// carrying the other object's transform. The 2D relay forwards 2D contacts, which our host
// does not report, so it stays idle.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"
#include "host/core/transform.h"

namespace Orvane {

class CollisionListener : public host::Component {
    HOST_COMPONENT(CollisionListener)

    void onCollisionEnter(host::Component& other) override { relay(CollisionEnterEvent, other); }
    void onCollisionExit(host::Component& other) override { relay(CollisionExitEvent, other); }
    void onTriggerEnter(host::Component& other) override { relay(TriggerEnterEvent, other); }
    void onTriggerExit(host::Component& other) override { relay(TriggetExitEvent, other); }

    Event<host::Transform&> CollisionEnterEvent;
    Event<host::Transform&> CollisionExitEvent;
    Event<host::Transform&> TriggerEnterEvent;
    Event<host::Transform&> TriggetExitEvent;

private:
    static void relay(Event<host::Transform&>& e, host::Component& other) {
        if (e.hasSubscribers()) e.raise(other.transform());
    }
};

class CollisionListener2D : public host::Component {
    HOST_COMPONENT(CollisionListener2D)

    // Entry points for a host that reports 2D contacts.
    void onCollisionEnter2D(host::Component& other) { relay(CollisionEnterEvent2D, other); }
    void onCollisionExit2D(host::Component& other) { relay(CollisionExitEvent2D, other); }
    void onTriggerEnter2D(host::Component& other) { relay(TriggerEnterEvent2D, other); }
    void onTriggerExit2D(host::Component& other) { relay(TriggetExitEvent2D, other); }

    Event<host::Transform&> CollisionEnterEvent2D;
    Event<host::Transform&> CollisionExitEvent2D;
    Event<host::Transform&> TriggerEnterEvent2D;
    Event<host::Transform&> TriggetExitEvent2D;

private:
    static void relay(Event<host::Transform&>& e, host::Component& other) {
        if (e.hasSubscribers()) e.raise(other.transform());
    }
};

}  // namespace Orvane
