// LevelMapSystem: the level map on the start screen. Its open button shows every level the
// player has reached, each with its best stars (BestStars), the next one to play marked. A
// click on the next one starts it; on a won one, plays that level again out of turn (the
// record keeps the player's progress: PlayerDataInstaller::PlayOutOfTurn) from a fresh start.
// In random mode every level has been reached and the next is the one drawn.
#pragma once

#include <vector>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/math.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "level/level_map_tile.h"

namespace Orvane {

class LevelMapSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(LevelMapSystem)
    // Hides the map and wires its buttons; opens it at once when asked for (OpenAtNextStart).
    // Throws when the buttons, the panel or the tile template are not set.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<LevelMapSystem>& b);

    // The next start screen opens with the map (the pause screen's way back to it).
    static void OpenAtNextStart() { openAtNextStart_ = true; }
    static bool OpensAtNextStart() { return openAtNextStart_; }

    void Open();
    void Close();
    // What a click on level's tile does.
    void Choose(int level);

    host::Ref<host::ui::Button> _openButton;    // level data, on the start screen
    host::Ref<host::ui::Button> _closeButton;   // level data, on the map
    host::Ref<host::ui::RectTransform> _panel;  // level data: the map, shown and hidden
    host::Ref<LevelMapTile> _tileTemplate;      // level data, an inactive tile
    host::Ref<host::ui::Text> _summary;         // may be empty: "12 of 18 stars"
    std::int32_t _columns = 3;
    host::Vec2 _spacing{280, 300};  // canvas units between tile centres

    // The tiles of the last Open, in level order.
    const std::vector<host::Ref<LevelMapTile>>& Tiles() const { return tiles_; }

private:
    static inline bool openAtNextStart_ = false;

    host::ui::ClickBinding openClick_, closeClick_;
    std::vector<host::Ref<LevelMapTile>> tiles_;
};

}  // namespace Orvane
