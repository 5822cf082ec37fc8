// Calling each item of a list as it was when the call began, while the calls may change the
// list: the items are copied first, onto the stack when they are few, so a click with its
// usual one or two listeners allocates nothing. Items hold their callables by shared pointer,
// so copying one takes no allocation either.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace host {

template <class T, class Fn>
void forEachOfSnapshot(const std::vector<T>& items, Fn&& fn) {
    constexpr std::size_t kOnStack = 8;
    if (items.size() <= kOnStack) {
        std::array<T, kOnStack> copy;
        const std::size_t n = items.size();
        for (std::size_t i = 0; i < n; ++i) copy[i] = items[i];
        for (std::size_t i = 0; i < n; ++i) fn(copy[i]);
        return;
    }
    const std::vector<T> copy = items;
    for (const T& item : copy) fn(item);
}

}  // namespace host
