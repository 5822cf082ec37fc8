// TimeScaleHolds: the time scale as the product of named holds, so the reasons to slow or
// stop the game (the pause screen, an SDK overlay, the tutorial's freeze) never undo one
// another: lifting one leaves the others in force. A hold with an owner is dropped once the
// owner has died, so a scene reload never leaves the game frozen by a hold nobody can lift.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object.h"

namespace host {

class TimeScaleHolds {
public:
    // Room for the few holds there are, so holding in play allocates nothing.
    TimeScaleHolds() { holds_.reserve(kRoom); }

    // Puts the hold `name` at factor (0 stops the game, 1 is no slowdown; negative counts
    // as 0), replacing an earlier hold of that name. owner: whose life the hold follows, or
    // null for a hold that stays until released.
    void hold(std::string_view name, float factor, const Object* owner = nullptr);
    // Lifts the hold `name`; false when there was none.
    bool release(std::string_view name);
    [[nodiscard]] bool isHeld(std::string_view name) const;
    [[nodiscard]] bool empty() const { return holds_.empty(); }
    // The product of the factors in force; 1 with none.
    [[nodiscard]] float scale() const;
    // Drops holds whose owner has died and returns their names (empty: nothing changed).
    std::vector<std::string> dropOrphans();

private:
    static constexpr std::size_t kRoom = 8;
    struct Hold {
        std::string name;
        float factor = 1;
        bool owned = false;
        std::shared_ptr<LifeToken> owner;
    };
    std::vector<Hold> holds_;
};

}  // namespace host
