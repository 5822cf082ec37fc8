// The main thread's queue of deferred work, run once per frame after the after-frame
// callbacks, and real-time timers that post to it when they expire. Work that belongs to an
// owner is dropped, never run, once the owner has been destroyed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/core/object.h"

namespace host {

class DeferredQueue {
public:
    using Work = std::function<void()>;

    // Runs at this frame's deferred step (or the next frame's, when posted from inside it).
    // owner may be null: the work then always runs.
    void post(Work work, const Object* owner = nullptr);
    // Posts work once `seconds` of real time have passed (simulated in headless runs).
    // Returns an id for cancel.
    std::uint64_t after(double seconds, Work work, const Object* owner = nullptr);
    void cancel(std::uint64_t timerId);

    // Frame step: moves expired timers (in due order) to the queue, then runs what was queued
    // before this call. realTime is the engine's real clock in seconds.
    void run(double realTime);
    // Drops all work whose owner is dead (called after a scene load destroyed the old scene).
    void dropOrphans();
    std::size_t pending() const { return queue_.size(); }
    std::size_t timers() const { return timers_.size(); }
    void setNow(double realTime) { now_ = realTime; }

    struct Item {
        Work work;
        std::shared_ptr<LifeToken> owner;
        bool owned;
    };

private:
    struct Timer {
        std::uint64_t id;
        double due;
        Item item;
    };
    static bool ownerGone(const Item& i) { return i.owned && (!i.owner || !i.owner->target); }

    std::vector<Item> queue_;
    std::vector<Item> running_;
    std::vector<Timer> timers_;
    std::uint64_t nextTimer_ = 1;
    double now_ = 0;
};

}  // namespace host
