/*
 * Keeps the phases of a mob's wandering but does not choose what comes next. UpdateValues turns an
 * elapsed wait into ready-to-move and an arrival into ready-to-wait; a caller reads those flags
 * and answers with StartMoving or StartWaiting. The current destination stays held through the
 * wait there and is released when the next walk starts. Both start methods log an error and change
 * nothing when the phase is wrong or moving is blocked.
 */
#include "mobs/random_movement_component.h"

#include <cmath>

#include "framework/errors.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/transform.h"

namespace Orvane {

namespace {

float levelNow(const host::Component& c) {
    return static_cast<float>(c.engine().time().levelTime);
}

}  // namespace

void RandomMovementComponent::InitializeValues() {
    // Cleared before StartWaiting below, which refuses while _isMoving is set.
    _isWaiting = false;
    _isMoving = false;
    _isReadyToMove = false;
    _isReadyToWait = false;
    _navigationAgent = &gameObject().requireComponent<host::nav::NavigationAgent>();
    if (_isWaitingFirst) {
        StartWaiting(
            engine().random().range(_gameBeginWaitingTimeRange.x, _gameBeginWaitingTimeRange.y));
        _isWaitingFirst = false;
    } else {
        _isReadyToMove = true;
    }
}

void RandomMovementComponent::UpdateValues() {
    // A wait of 3 s begun at level time 12 ends on the first update at 15 or later.
    if (_isWaiting && levelNow(*this) - _startWaitingTime >= _waitingTime) {
        _isWaiting = false;
        _isReadyToMove = true;
    }
    RandomMovementDestinationComponent* point = _currentDestination.get();
    // No destination has been given before the first walk, so there is no arrival to test.
    if (!point) return;
    // A square of half-side _roundnessMistake around the point; height does not count.
    const host::Vec3 at = transform().position();
    const host::Vec3 target = point->transform().position();
    // With a tolerance of 0.01 and a target x of 5, 5.005 counts as arrived and 5.02 does not; z
    // must pass as well.
    if (_isMoving && std::fabs(at.x - target.x) < _roundnessMistake &&
        std::fabs(at.z - target.z) < _roundnessMistake) {
        _isMoving = false;
        _isReadyToWait = true;
    }
}

void RandomMovementComponent::StartWaiting(float waitingTime) {
    if (_isMoving) {
        host::log::error("Mob cannot start waiting. It is in moving mod.");
        return;
    }
    if (_isMovingBlocked) {
        host::log::error("Mob cannot start waiting. Moving is blocked.");
        return;
    }
    _waitingTime = waitingTime;
    _startWaitingTime = levelNow(*this);
    _isWaiting = true;
    _isReadyToWait = false;
}

void RandomMovementComponent::StartMoving(RandomMovementDestinationComponent* destination) {
    if (_isWaiting) {
        host::log::error("Mob cannot start moving. It is in waiting mod.");
        return;
    }
    if (_isMovingBlocked) {
        host::log::error("Mob cannot start moving. Moving is blocked.");
        return;
    }
    if (!destination)
        throw BrokenInvariant("RandomMovementComponent.StartMoving on " + gameObject().path() +
                              ": no destination given");
    if (!_navigationAgent)
        throw BrokenInvariant("RandomMovementComponent on " + gameObject().path() +
                              " has no navigation agent: InitializeValues has not run");
    // Release comes before Occupy so that a mob sent again to the point it already holds still
    // ends up occupying it.
    if (RandomMovementDestinationComponent* old = _currentDestination.get()) old->Release();
    _currentDestination = destination;
    destination->Occupy();
    (void)_navigationAgent->setDestination(destination->transform().position());
    _isMoving = true;
    _isReadyToMove = false;
}

// Starts the cycle afresh instead of resuming it: an unfinished walk or wait is dropped. Once the
// level-begin wait has been used up, the mob is ready to move at once.
void RandomMovementComponent::UnblockMoving() {
    InitializeValues();
    _isMovingBlocked = false;
}

void RandomMovementComponent::ReleaseCurrentDestination() {
    // A mob that is not blocked may still be walking to its point or waiting there, so it keeps
    // it.
    if (!_isMovingBlocked) return;
    if (RandomMovementDestinationComponent* point = _currentDestination.get()) point->Release();
}

void RandomMovementComponent::reflect(host::data::ClassBuilder<RandomMovementComponent>& b) {
    b.needs<host::nav::NavigationAgent>();
    b.field("_doNotMove", &RandomMovementComponent::_doNotMove)
        .field("_gameBeginWaitingTimeRange", &RandomMovementComponent::_gameBeginWaitingTimeRange)
        .field("_roundnessMistake", &RandomMovementComponent::_roundnessMistake);
}

}  // namespace Orvane
