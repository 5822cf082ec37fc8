// Small helpers: find-or-use for component fields, enumeration names, and a random value
// from a (min, max) pair.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/math.h"
#include "host/core/object.h"
#include "host/core/random.h"
#include "host/core/scene.h"
#include "host/data/registry.h"

namespace Orvane {

class HalcyneExtensions {
public:
    // field when it holds a live component, else the scene's first active T (or null).
    template <class T>
    static T* FindOrUse(const host::Ref<T>& field, const host::Scene& scene) {
        if (field) return field.get();
        return scene.findFirst<T>();
    }
    // The value's registered name, or nothing when it has none (or E is not registered).
    template <class E>
    static std::optional<std::string> GetName(E value) {
        const host::data::EnumDesc* d = host::data::typeOf<E>().enumDesc;
        if (!d) return std::nullopt;
        for (auto& [n, v] : d->values)
            if (v == static_cast<int>(value)) return n;
        return std::nullopt;
    }
    template <class E>
    static std::vector<std::optional<std::string>> GetNames(const std::vector<E>& values) {
        std::vector<std::optional<std::string>> out;
        out.reserve(values.size());
        for (E v : values) out.push_back(GetName(v));
        return out;
    }
    // Between minmax.x and minmax.y, both included.
    static float FromMinMax(host::Vec2 minmax, host::Random& random) {
        return random.range(minmax.x, minmax.y);
    }
};

}  // namespace Orvane
