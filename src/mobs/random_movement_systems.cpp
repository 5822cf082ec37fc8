/*
 * Drives wandering from the list of mobs in game data: one system lets each mob advance its own
 * state, the other reads that state and gives an idle mob its next move or wait. The systems share
 * no fields and meet only through the mobs and the lists.
 */
#include "mobs/random_movement_systems.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"

namespace Orvane {

void RandomMovingControlSystem::OnUpdate() {
    for (auto& wanderer : game->RandomMovementList)
        if (wanderer) wanderer->UpdateValues();
}

void RandomMovementSystem::OnUpdate() {
    for (auto& link : game->RandomMovementList) {
        RandomMovementComponent* wanderer = link.get();
        if (!wanderer) continue;
        // The ready tests below are reached only by a mob that is neither held back nor busy, so a
        // move or wait in progress is not replaced.
        if (wanderer->DoNotMove() || wanderer->IsMovingBlocked() || wanderer->IsMoving() ||
            wanderer->IsWaiting())
            continue;
        if (wanderer->IsReadyToMove()) {
            GiveDestination(*wanderer);
        } else if (wanderer->IsReadyToWait()) {
            RandomMovementDestinationComponent* point = wanderer->CurrentDestination();
            if (!point)
                throw BrokenInvariant("RandomMovementSystem: " + wanderer->gameObject().path() +
                                      " arrived at a destination that no longer exists");
            const host::Vec2 range = point->WaitingTimeRange();
            wanderer->StartWaiting(engine().random().range(range.x, range.y));
        }
    }
}

void RandomMovementSystem::GiveDestination(RandomMovementComponent& wanderer) {
    auto& points = game->RandomMovementDestList;
    const int count = static_cast<int>(points.size());
    if (count > 0) {
        const int start = engine().random().range(0, count);
        int i = start;
        // The test comes last because i equals start on entry. With 4 points and start 2 the scan
        // visits 2, 3, 0, 1 and stops on returning to 2, so each point is tried once.
        do {
            RandomMovementDestinationComponent* point = points[static_cast<std::size_t>(i)].get();
            if (point && !point->IsOccupied() && !point->IsBlocked()) {
                wanderer.StartMoving(point);
                return;
            }
            i = (i + 1) % count;
        } while (i != start);
    }
    // Reached when the list is empty or every point in it is gone, occupied or blocked. The mob is
    // left without a new destination.
    host::log::error("No random destination for " + wanderer.gameObject().name());
    engine().requestQuit(1);
}

}  // namespace Orvane
