// StarsEarningSystem: on entering the win state, earns the won level its stars by the level's
// LevelStarRule (or the defaults), keeps them as the level's best when they beat it
// (BestStars), lights that many of the win screen's stars and writes the line of each star,
// marked earned or missed; the stars are traced.
#pragma once

#include <vector>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/math.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "level/star_rule.h"

namespace Orvane {

class StarsEarningSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(StarsEarningSystem)
    // Stars and lines left out of the level data are skipped.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<StarsEarningSystem>& b);

    std::vector<host::Ref<host::ui::Image>> _stars;  // level data, in the order they light
    host::Color _litColor{1, 0.79f, 0.24f, 1};
    host::Color _dimColor{0.8f, 0.77f, 0.75f, 1};
    std::vector<host::Ref<host::ui::Text>> _lines;  // level data, one a star
    host::Color _earnedColor{0.23f, 0.18f, 0.35f, 1};
    host::Color _missedColor{0.45f, 0.42f, 0.5f, 1};

    // What the last OnInit earned, for whoever checks it.
    const StarResult& Earned() const { return earned_; }

private:
    StarResult earned_;
};

}  // namespace Orvane
