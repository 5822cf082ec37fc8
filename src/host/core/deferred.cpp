/*
 * Holds work back until a fixed point of the frame, as plain queued items or as timers sorted by
 * due time. run moves the due timers behind what is already queued, swaps the queue into running_
 * and works through that batch. Work posted by a running item therefore lands in the emptied
 * queue_ and waits for the next call. Due times count from now_, so setNow or run has to supply
 * the clock before after is used.
 */
#include "host/core/deferred.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/log.h"

namespace host {

namespace {
// " of /Path" or " of Class on /Path" for the error line of failed work.
std::string ownerText(const DeferredQueue::Item& item) {
    Object* o = item.owner ? item.owner->target : nullptr;
    if (auto* g = dynamic_cast<GameObject*>(o)) return " of " + g->path();
    if (auto* c = dynamic_cast<Component*>(o))
        return fmt::format(" of {} on {}", c->className(), c->gameObject().path());
    return "";
}
}  // namespace

void DeferredQueue::post(Work work, const Object* owner) {
    queue_.push_back({std::move(work), owner ? owner->lifeToken() : nullptr, owner != nullptr});
}

std::uint64_t DeferredQueue::after(double seconds, Work work, const Object* owner) {
    std::uint64_t id = nextTimer_++;
    // With now_ at 10.0, a delay of 0.5 is due at 10.5: run(10.4) leaves it waiting and run(10.5)
    // takes it.
    Timer t{id,
            now_ + seconds,
            {std::move(work), owner ? owner->lifeToken() : nullptr, owner != nullptr}};
    // Kept sorted by due time (ties in the order set), so a frame only takes the front.
    auto at = std::upper_bound(timers_.begin(), timers_.end(), t.due,
                               [](double due, const Timer& b) { return due < b.due; });
    timers_.insert(at, std::move(t));
    return id;
}

// Reaches only timers still waiting. Once run has moved the item to the queue, its id matches
// nothing and the work goes ahead.
void DeferredQueue::cancel(std::uint64_t timerId) {
    std::erase_if(timers_, [&](const Timer& t) { return t.id == timerId; });
}

void DeferredQueue::run(double realTime) {
    now_ = realTime;
    if (!timers_.empty()) {
        auto firstLater = std::find_if(timers_.begin(), timers_.end(),
                                       [&](const Timer& t) { return t.due > realTime; });
        for (auto it = timers_.begin(); it != firstLater; ++it)
            queue_.push_back(std::move(it->item));
        timers_.erase(timers_.begin(), firstLater);
    }
    if (queue_.empty()) return;
    running_.swap(queue_);
    for (Item& item : running_) {
        // Tested just before each item, since an earlier one in the same batch may have destroyed
        // this owner.
        if (ownerGone(item)) continue;
        try {
            item.work();
        } catch (const std::exception& e) {
            log::error("Exception in deferred work{}: {}", ownerText(item), e.what());
        } catch (...) {
            log::error("Unknown exception in deferred work{}", ownerText(item));
        }
    }
    running_.clear();
}

void DeferredQueue::dropOrphans() {
    std::erase_if(queue_, [](const Item& i) { return ownerGone(i); });
    std::erase_if(timers_, [](const Timer& t) { return ownerGone(t.item); });
}

}  // namespace host
