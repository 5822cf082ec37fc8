// Event: a list of handlers with subscribe and unsubscribe, raised only when someone listens.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Orvane {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for unsubscribe; ids are never reused, even after clear().
    int subscribe(Handler handler) {
        int id = nextId()++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    bool hasSubscribers() const { return !handlers_.empty(); }
    void clear() { handlers_.clear(); }
    // Calls every handler subscribed when the raise starts, in subscription order.
    void raise(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    static int& nextId() {
        static int id = 1;
        return id;
    }
    std::vector<Entry> handlers_;
};

}  // namespace Orvane
