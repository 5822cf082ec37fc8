#include "host/core/deferred.h"

#include <algorithm>

#include "host/core/log.h"

namespace host {

void DeferredQueue::post(Work work, const Object* owner) {
    queue_.push_back({std::move(work), owner ? owner->lifeToken() : nullptr, owner != nullptr});
}

std::uint64_t DeferredQueue::after(double seconds, Work work, const Object* owner) {
    std::uint64_t id = nextTimer_++;
    timers_.push_back(
        {id, now_ + seconds, {std::move(work), owner ? owner->lifeToken() : nullptr, owner != nullptr}});
    return id;
}

void DeferredQueue::cancel(std::uint64_t timerId) {
    std::erase_if(timers_, [&](const Timer& t) { return t.id == timerId; });
}

void DeferredQueue::run(double realTime) {
    now_ = realTime;
    if (!timers_.empty()) {
        // Stable by due time, then by creation.
        std::stable_sort(timers_.begin(), timers_.end(),
                         [](const Timer& a, const Timer& b) { return a.due < b.due; });
        auto firstLater = std::find_if(timers_.begin(), timers_.end(),
                                       [&](const Timer& t) { return t.due > realTime; });
        for (auto it = timers_.begin(); it != firstLater; ++it) queue_.push_back(std::move(it->item));
        timers_.erase(timers_.begin(), firstLater);
    }
    if (queue_.empty()) return;
    running_.swap(queue_);
    for (Item& item : running_) {
        if (ownerGone(item)) continue;
        try {
            item.work();
        } catch (const std::exception& e) {
            log::error("Exception in deferred work: {}", e.what());
        }
    }
    running_.clear();
}

void DeferredQueue::dropOrphans() {
    std::erase_if(queue_, [](const Item& i) { return ownerGone(i); });
    std::erase_if(timers_, [](const Timer& t) { return ownerGone(t.item); });
}

}  // namespace host
