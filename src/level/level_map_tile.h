// LevelMapTile: one level on the level map: its number, its best stars and whether it is the
// next to play. Copied from a template tile for each level reached; its click (the Button on
// its own object) chooses the level.
#pragma once

#include <functional>
#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/click_binding.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace Orvane {

class LevelMapTile : public host::Component {
    HOST_COMPONENT(LevelMapTile)

    static void reflect(host::data::ClassBuilder<LevelMapTile>& b);

    // Shows level (0-based; shown from 1) with its best stars; next marks the one to play next.
    // onChosen runs on a click.
    void Show(int level, int stars, bool next, std::function<void()> onChosen);

    host::Ref<host::ui::Text> _number;   // level data
    host::Ref<host::ui::Text> _caption;  // may be empty: "NEXT" on the next level, else none
    host::Ref<host::ui::Image> _plate;   // may be empty
    std::vector<host::Ref<host::ui::Image>> _stars;  // level data
    host::Color _wonColor{0.85f, 0.79f, 0.95f, 1};
    host::Color _nextColor{0.11f, 0.49f, 0.26f, 1};
    host::Color _wonNumberColor{0.23f, 0.18f, 0.35f, 1};
    host::Color _nextNumberColor{1, 1, 1, 1};
    host::Color _litColor{1, 0.79f, 0.24f, 1};
    host::Color _dimColor{0.8f, 0.77f, 0.75f, 1};

    int Level() const { return level_; }

private:
    int level_ = -1;
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
