// RandomMovementComponent: a mob's wander state (wait, walk to a free destination, wait
// there, go on). The four phase flags are exclusive; _isMovingBlocked suspends wandering while
// the mob reacts to the monster. Times are level-clock seconds, distances scene units.
#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/nav/navigation_agent.h"
#include "mobs/random_movement_destination_component.h"

namespace Orvane {

class RandomMovementComponent : public host::Component {
    HOST_COMPONENT(RandomMovementComponent)

    // (Re)starts the wander cycle: the first call of a level starts the level-begin wait,
    // every later one makes the mob ready to move at once.
    void InitializeValues();
    // Advances the wait timer and the arrival test once; called every frame.
    void UpdateValues();
    void StartWaiting(float waitingTime);
    void StartMoving(RandomMovementDestinationComponent* destination);
    void BlockMoving() { _isMovingBlocked = true; }
    void UnblockMoving();
    // Frees the held point; only while blocked.
    void ReleaseCurrentDestination();

    bool IsMovingBlocked() const { return _isMovingBlocked; }
    bool IsReadyToMove() const { return _isReadyToMove; }
    bool IsReadyToWait() const { return _isReadyToWait; }
    bool DoNotMove() const { return _doNotMove; }
    RandomMovementDestinationComponent* CurrentDestination() const {
        return _currentDestination.get();
    }
    bool IsWaiting() const { return _isWaiting; }
    bool IsMoving() const { return _isMoving; }

    static void reflect(host::data::ClassBuilder<RandomMovementComponent>& b);

    bool _doNotMove = false;                  // level data
    host::Vec2 _gameBeginWaitingTimeRange{};  // level data: x min, y max seconds
    bool _isWaiting = false;
    bool _isMoving = false;
    bool _isReadyToMove = false;
    bool _isReadyToWait = false;
    float _waitingTime = 0;
    float _startWaitingTime = 0;
    host::Ref<host::nav::NavigationAgent> _navigationAgent;
    host::Ref<RandomMovementDestinationComponent> _currentDestination;
    bool _isMovingBlocked = false;
    float _roundnessMistake = 0.01f;  // arrival tolerance per horizontal axis; level data
    bool _isWaitingFirst = true;
};

}  // namespace Orvane
