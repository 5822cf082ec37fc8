// Services: the engine services of a run (physics, navigation, audio, ...), one per type,
// composed at start-up and looked up by type. Components fetch what they need once.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "host/core/type_name.h"

namespace host {

class Services {
public:
    template <class S>
    S& provide(std::shared_ptr<S> s) {
        S& ref = *s;
        map_[std::type_index(typeid(S))] = std::move(s);
        return ref;
    }
    template <class S, class... A>
    S& emplace(A&&... args) {
        return provide(std::make_shared<S>(std::forward<A>(args)...));
    }
    template <class S>
    S* find() const {
        auto it = map_.find(std::type_index(typeid(S)));
        return it == map_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    template <class S>
    S& get() const {
        if (S* s = find<S>()) return *s;
        throw std::runtime_error("engine service not provided: " + readableTypeName(typeid(S)));
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> map_;
};

}  // namespace host
