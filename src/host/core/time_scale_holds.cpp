/*
 * Keeps one entry per name and works out the scale on demand, so lifting a hold needs no saved
 * earlier value.
 */
#include "host/core/time_scale_holds.h"

#include <algorithm>

namespace host {

void TimeScaleHolds::hold(std::string_view name, float factor, const Object* owner) {
    // owned is stored beside the token so that dropOrphans can tell a hold whose owner died from
    // one that never had an owner.
    Hold h{std::string(name), std::max(0.0f, factor), owner != nullptr,
           owner ? owner->lifeToken() : nullptr};
    for (auto& existing : holds_)
        if (existing.name == name) {
            existing = std::move(h);
            return;
        }
    holds_.push_back(std::move(h));
}

bool TimeScaleHolds::release(std::string_view name) {
    auto it = std::find_if(holds_.begin(), holds_.end(), [&](auto& h) { return h.name == name; });
    if (it == holds_.end()) return false;
    holds_.erase(it);
    return true;
}

bool TimeScaleHolds::isHeld(std::string_view name) const {
    return std::any_of(holds_.begin(), holds_.end(), [&](auto& h) { return h.name == name; });
}

float TimeScaleHolds::scale() const {
    float s = 1;
    // Holds of 0.5 and 0.2 give 0.1, and a single 0 stops time whatever the others are.
    for (auto& h : holds_) s *= h.factor;
    return s;
}

std::vector<std::string> TimeScaleHolds::dropOrphans() {
    std::vector<std::string> dropped;
    for (auto it = holds_.begin(); it != holds_.end();) {
        if (it->owned && !it->owner->target) {
            dropped.push_back(std::move(it->name));
            it = holds_.erase(it);
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace host
