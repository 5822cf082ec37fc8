// The level map: every level reached with its best stars and the next marked, in order and in
// random mode; a won level played again out of turn while the record keeps the progress.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/player_data_installer.h"
#include "host/ui/button.h"
#include "host/ui/rect_transform.h"
#include "level/best_stars.h"
#include "level/level_loading_system.h"
#include "level/level_map_system.h"
#include "level/next_level_button.h"
#include "level/next_level_system.h"
#include "support/flow_scene.h"

namespace {

using namespace Orvane;

// Fixture with four levels of 60 seconds and best stars kept for the first two only, so a tile's
// star count tells which level it stands for. Level indexes count from 0 in the saved record and
// in Keep, while the tiles show them from 1.
class LevelMap : public gameplay_test::FlowScene {
public:
    LevelMap() {
        for (int i = 0; i < 4; ++i) addLevel(60);
        stars.Keep(0, 3);
        stars.Keep(1, 1);
    }
    // Loading, then the start screen with the map; the win state with its next-level button.
    void play(const std::string& saved) {
        // The record is stored before run, so it is already in the preferences when the scene is
        // built and starts.
        prefs->set("saveKey", saved);
        run([this](host::Scene& s) {
            auto* loading = addState(s, EGamestate::Loading, {EGamestate::TapToStart});
            addSystem<LevelLoadingSystem>(loading, "LevelLoading");
            auto* start = addState(s, EGamestate::TapToStart, {EGamestate::Win});
            map = addSystem<LevelMapSystem>(start, "LevelMap");
            auto button = [&s](const char* name, host::Transform* parent = nullptr) {
                auto* o = s.createObject(name, parent);
                o->addComponent<host::ui::RectTransform>();
                return o->addComponent<host::ui::Button>();
            };
            map->_openButton = button("Open");
            auto* panel = s.createObject("Map");
            map->_panel = panel->addComponent<host::ui::RectTransform>();
            map->_closeButton = button("Close", &panel->transform());
            // The tile has to carry a Button on its own object, because choose clicks the Button
            // of the tile itself.
            auto* tile =
                button("Tile", &panel->transform())->gameObject().addComponent<LevelMapTile>();
            auto* number = s.createObject("Number", &tile->transform());
            tile->_number = number->addComponent<host::ui::Text>();
            // Three images for the three stars a level can earn; tiles() later counts how many of
            // them have the lit colour.
            for (int i = 0; i < 3; ++i)
                tile->_stars.push_back(
                    s.createObject("Star", &tile->transform())->addComponent<host::ui::Image>());
            map->_tileTemplate = tile;
            map->_summary = s.createObject("Summary")->addComponent<host::ui::Text>();
            auto* win = addState(s, EGamestate::Win, {});
            auto* next = button("NextLevel");
            addSystem<NextLevelSystem>(win, "NextLevel")->NextLevelButton =
                next->gameObject().addComponent<NextLevelButton>();
            addFramework(s, {EGamestate::Loading, EGamestate::TapToStart});
        });
    }
    void click(const char* name) {
        engine.scene().find(name)->getComponent<host::ui::Button>()->invokeClick();
    }
    // A tap on the map's tile that shows number.
    void choose(int number) {
        // Tiles stand in level order from number 1, so number n is at position n - 1. With at, a
        // number that has no tile throws instead of reading past the end.
        map->Tiles().at(number - 1)->getComponent<host::ui::Button>()->invokeClick();
    }
    std::string loaded() {
        // Needs a level in the scene, since it takes the first one found without checking. The
        // object's name, such as "Level0", ends in the index counted from 0.
        return engine.scene().findAll<LevelComponent>()[0]->gameObject().name();
    }
    // Each tile as "number:stars lit[:next]".
    std::vector<std::string> tiles() const {
        std::vector<std::string> out;
        for (auto& tile : map->Tiles()) {
            int lit = 0;
            // A star counts as lit when its colour equals the tile's own lit colour, so the result
            // follows what is drawn and not what BestStars holds.
            for (auto& star : tile->_stars) lit += star->color == tile->_litColor ? 1 : 0;
            out.push_back(tile->_number->text + ":" + std::to_string(lit) +
                          (tile->_number->color == tile->_nextNumberColor ? ":next" : ""));
        }
        return out;
    }

    // Member initialisers run before the constructor's body, so the service already exists when
    // the body calls Keep on it.
    BestStars& stars = engine.services().emplace<BestStars>();
    LevelMapSystem* map = nullptr;
};

using Tiles = std::vector<std::string>;

TEST_F(LevelMap, ListsEveryLevelReachedWithItsBestStarsAndTheNextToPlay) {
    // Index 2 is the third level: tiles 1 to 3 are listed and the fourth level, not yet reached,
    // is left out. The summary counts 3 + 1 + 0 = 4 stars of 3 * 3 = 9.
    play(R"({"CurrentLevelIndex":2,"WasTutorial":true})");
    EXPECT_FALSE(map->_panel->gameObject().activeSelf());
    click("Open");
    EXPECT_TRUE(map->_panel->gameObject().activeSelf());
    EXPECT_EQ(tiles(), (Tiles{"1:3", "2:1", "3:0:next"}));
    EXPECT_EQ(map->_summary->text, "4 of 9 stars");
    // Opened a second time without closing; tiles added to the old ones would make six.
    click("Open");
    EXPECT_EQ(tiles().size(), 3u) << "opened again, the map is built anew";
    click("Close");
    EXPECT_FALSE(map->_panel->gameObject().activeSelf());
}

TEST_F(LevelMap, InRandomModeEveryLevelIsReachedAndTheNextIsTheOneDrawn) {
    // In random mode the index no longer limits the list: all four tiles appear, and index 1 only
    // decides that tile 2 is marked.
    play(R"({"CurrentLevelIndex":1,"IsLevelRandom":true,"WasTutorial":true})");
    click("Open");
    EXPECT_EQ(tiles(), (Tiles{"1:3", "2:1:next", "3:0", "4:0"}));
}

TEST_F(LevelMap, AWonLevelPlaysAgainOutOfTurnWhileTheRecordKeepsTheProgress) {
    play(R"({"CurrentLevelIndex":2,"WasTutorial":true})");
    click("Open");
    // Tile 1 is index 0. That index goes into OutOfTurn, while CurrentLevelIndex stays at 2.
    choose(1);
    EXPECT_EQ(saved()["CurrentLevelIndex"], 2) << "saved at the restart: the progress";
    frame();  // the reload
    EXPECT_EQ(loaded(), "Level0");
    EXPECT_EQ(PlayerDataInstaller::OutOfTurn(), 0);

    Bootstrap::GameRestart(0);  // a retry plays it again
    frame();
    EXPECT_EQ(loaded(), "Level0");
    Bootstrap::GameQuit();
    EXPECT_EQ(saved()["CurrentLevelIndex"], 2) << "quitting in the middle keeps the progress";

    // Won, the next level is the one the player had got to.
    Bootstrap::ChangeGameState(EGamestate::Win);
    // Level0 was the one won, yet the button leads to index 2 and not to index 1: a replay neither
    // moves the progress forward nor sets it back.
    click("NextLevel");
    EXPECT_EQ(saved()["CurrentLevelIndex"], 2);
    frame();
    EXPECT_EQ(loaded(), "Level2");
    EXPECT_EQ(PlayerDataInstaller::OutOfTurn(), std::nullopt);
}

TEST_F(LevelMap, TheNextLevelsTileEndsALevelPlayedOutOfTurn) {
    play(R"({"CurrentLevelIndex":2,"WasTutorial":true})");
    click("Open");
    // Tile 2 is index 1, a level before the progress, so it is played out of turn.
    choose(2);
    frame();
    EXPECT_EQ(loaded(), "Level1");
    click("Open");
    EXPECT_EQ(tiles(), (Tiles{"1:3", "2:1", "3:0:next"})) << "the map still shows the progress";
    // Tile 3 is the level the progress points to. Choosing it goes back to normal order, so
    // OutOfTurn is empty afterwards instead of holding 2.
    choose(3);
    frame();
    EXPECT_EQ(loaded(), "Level2");
    EXPECT_EQ(PlayerDataInstaller::OutOfTurn(), std::nullopt);
}

}  // namespace
