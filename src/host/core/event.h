// Event<Args...>: a list of handlers raised in subscription order. A handler bound to an owner
// (a component or object) is dropped, never called, once the owner has been destroyed, so a
// destroyed listener cannot be reached. Handlers may subscribe or unsubscribe while raised;
// the change takes effect from the next raise. A copy starts with no handlers: they belong to
// the instance they were added to, so a copied component needs no copy code for its events.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/core/object.h"

namespace host {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }  // keeps its own handlers
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;
    ~Event() = default;

    // Returns an id for unsubscribe. owner may be null: the handler then stays until removed.
    int subscribe(Handler handler, const Object* owner = nullptr) {
        int id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler)),
                             owner ? owner->lifeToken() : nullptr, owner != nullptr});
        return id;
    }
    void unsubscribe(int id) {
        for (auto& h : handlers_)
            if (h.id == id) h.removed = true;
        if (raising_ == 0) compact();
    }
    // Drops every handler; ids are not reused afterwards.
    void clear() {
        for (auto& h : handlers_) h.removed = true;
        if (raising_ == 0) compact();
    }
    // True if a raise would call anyone.
    bool hasListeners() const {
        for (auto& h : handlers_)
            if (live(h)) return true;
        return false;
    }
    void raise(Args... args) {
        // Counted down however the raise ends, a handler's exception included.
        struct Raising {
            Event& e;
            explicit Raising(Event& event) : e(event) { ++e.raising_; }
            ~Raising() {
                if (--e.raising_ == 0) e.compact();
            }
        } raising(*this);
        // By index and only those present when raised: a handler may subscribe more.
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!live(handlers_[i])) continue;
            // Held by shared pointer: the list may grow (and move) while it runs.
            std::shared_ptr<Handler> h = handlers_[i].handler;
            (*h)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<LifeToken> owner;
        bool owned;
        bool removed = false;
    };
    static bool live(const Entry& e) {
        return !e.removed && (!e.owned || (e.owner && e.owner->target));
    }
    void compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !live(e); });
    }

    std::vector<Entry> handlers_;
    int nextId_ = 1;
    int raising_ = 0;
};

}  // namespace host
