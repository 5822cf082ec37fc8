// List operations: a bounded push that keeps the most recent items, and random picks drawn
// with the engine's integer range (upper bound excluded).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/random.h"

namespace Orvane {

class CollectionExtensions {
public:
    // Keeps the maxCount most recent items, oldest first; maxCount < 1 throws.
    template <class T>
    static void Push(std::vector<T>& list, T item, int maxCount) {
        if (maxCount < 1)
            throw std::out_of_range("Push: maxCount " + std::to_string(maxCount) +
                                    " is less than 1");
        if (static_cast<int>(list.size()) < maxCount) {
            list.push_back(std::move(item));
            return;
        }
        for (int i = 1; i < maxCount; ++i) list[i - 1] = std::move(list[i]);
        list[maxCount - 1] = std::move(item);
    }
    template <class T>
    static const T& GetRandom(const std::vector<T>& list, host::Random& random) {
        return GetRandom(list, random, 0, 0);
    }
    // max 0 means the list's count; the index is drawn from [min, max).
    template <class T>
    static const T& GetRandom(const std::vector<T>& list, host::Random& random, int min, int max) {
        int rng = 0;
        return GetRandom(list, random, rng, min, max);
    }
    // The same draw, also giving back the index. An index outside the list throws.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list, host::Random& random, int& rng, int min,
                              int max) {
        if (max == 0) max = static_cast<int>(list.size());
        rng = random.range(min, max);
        if (rng < 0 || rng >= static_cast<int>(list.size()))
            throw std::out_of_range("GetRandom: index " + std::to_string(rng) +
                                    " outside a list of " + std::to_string(list.size()));
        return list[rng];
    }
};

}  // namespace Orvane
