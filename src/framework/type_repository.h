// TypeRepository<TValue>: one value per type, keyed by the type argument of each call.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "host/core/game_object.h"

namespace Orvane {

template <class TValue>
class TypeRepository {
public:
    using Map = std::unordered_map<std::type_index, std::shared_ptr<TValue>>;

    TypeRepository() : dataBase(std::make_shared<Map>()) {}
    // Uses the given map as is (shared, not copied).
    explicit TypeRepository(std::shared_ptr<Map> existing) : dataBase(std::move(existing)) {}

    // Throws std::out_of_range when there is no entry under T.
    template <class T>
    std::shared_ptr<T> Get() const {
        auto it = dataBase->find(key<T>());
        if (it == dataBase->end())
            throw std::out_of_range("no entry of type " + host::classNameOf<T>());
        return std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    void TryCreateData(std::shared_ptr<T> data) {
        dataBase->try_emplace(key<T>(), std::move(data));
    }
    template <class T>
    void OverrideData(std::shared_ptr<T> data) {
        auto it = dataBase->find(key<T>());
        if (it != dataBase->end()) it->second = std::move(data);
    }
    // data only selects T.
    template <class T>
    void Remove(const std::shared_ptr<T>& /*data*/) {
        dataBase->erase(key<T>());
    }
    template <class T>
    bool HasType() const {
        return dataBase->count(key<T>()) > 0;
    }

    std::shared_ptr<Map> dataBase;

private:
    template <class T>
    static std::type_index key() {
        static_assert(std::is_base_of_v<TValue, T> || std::is_same_v<TValue, T>);
        return std::type_index(typeid(T));
    }
};

}  // namespace Orvane
