/*
 * Builds the level map afresh at each Open, so progress and stars won since the last one show.
 * OnInit must come first: it checks the references that Open and Close use unchecked, and binds
 * the buttons. Each tile carries a callback into Choose, which either closes the map and starts
 * the level on the stage or records the choice and restarts the game.
 */
#include "level/level_map_system.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/game_config.h"
#include "framework/player_data_installer.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "level/best_stars.h"
#include "level/star_rule.h"

namespace Orvane {

void LevelMapSystem::reflect(host::data::ClassBuilder<LevelMapSystem>& b) {
    b.field("_openButton", &LevelMapSystem::_openButton)
        .required()
        .field("_closeButton", &LevelMapSystem::_closeButton)
        .required()
        .field("_panel", &LevelMapSystem::_panel)
        .required()
        .field("_tileTemplate", &LevelMapSystem::_tileTemplate)
        .required()
        .field("_summary", &LevelMapSystem::_summary)
        .field("_columns", &LevelMapSystem::_columns)
        .range(1, 30)
        .field("_spacing", &LevelMapSystem::_spacing);
}

void LevelMapSystem::OnInit() {
    if (!_openButton || !_closeButton || !_panel || !_tileTemplate)
        throw MisconfiguredData(*this,
                                "_openButton, _closeButton, _panel and _tileTemplate must be set");
    // The template only serves to be copied and must not show as a tile itself.
    _tileTemplate->gameObject().setActive(false);
    Close();
    openClick_.bind(*_openButton, [this] { Open(); });
    closeClick_.bind(*_closeButton, [this] { Close(); });
    // The request is static, so it outlives this component. It is cleared before opening so that
    // one request opens the map once.
    if (openAtNextStart_) {
        openAtNextStart_ = false;
        Open();
    }
}

void LevelMapSystem::Open() {
    for (auto& tile : tiles_)
        if (tile) scene().destroy(tile->gameObject());
    tiles_.clear();
    const int count = config && config->LevelContainer
                          ? static_cast<int>(config->LevelContainer->Levels.size())
                          : 0;
    const int progress = PlayerDataInstaller::Progress(*player);
    // With progress 2 of 6 levels, 3 tiles appear: levels 0 and 1, and level 2 as the next. The
    // clamp keeps the count within the list when progress stands at its end.
    const int reached = player->IsLevelRandom ? count : std::clamp(progress + 1, 0, count);
    const BestStars& best = BestStars::Of(engine());
    const auto* place = _tileTemplate->gameObject().getComponent<host::ui::RectTransform>();
    const host::Vec2 origin = place ? place->anchoredPosition : host::Vec2{};
    const int columns = std::max(1, _columns);
    int stars = 0;
    for (int level = 0; level < reached; ++level) {
        host::GameObject* copy =
            scene().instantiate(_tileTemplate->gameObject(), _tileTemplate->transform().parent());
        copy->setName(fmt::format("Level{}", level + 1));  // as the map shows it
        // Copied from a template that is switched off, so it has to be switched on.
        copy->setActive(true);
        if (auto* rect = copy->getComponent<host::ui::RectTransform>()) {
            // Each row is centred on the template's position. With 3 columns and spacing 280 by
            // 300, level 3 lands at (-280, -300) from it and level 4 at (0, -300).
            const int column = level % columns, row = level / columns;
            rect->anchoredPosition =
                origin +
                host::Vec2{(column - (columns - 1) * 0.5f) * _spacing.x, -row * _spacing.y};
        }
        auto* tile = copy->getComponent<LevelMapTile>();
        // The callback takes level by value, as the loop variable is gone by the time of a click.
        tile->Show(level, best.Best(level), level == progress, [this, level] { Choose(level); });
        stars += best.Best(level);
        tiles_.push_back(tile);
    }
    if (_summary) _summary->text = fmt::format("{} of {} stars", stars, kMaxStars * reached);
    _panel->gameObject().setActive(true);
}

void LevelMapSystem::Close() {
    _panel->gameObject().setActive(false);
}

void LevelMapSystem::Choose(int level) {
    const int progress = PlayerDataInstaller::Progress(*player);
    // While a level is being played out of turn, the next level isn't the one on the stage, so
    // choosing it takes the restart below.
    if (level == progress && !PlayerDataInstaller::OutOfTurn()) {
        // The next level is the one on the stage already.
        Close();
        // In any other state the click just closes the map.
        if (Bootstrap::GetCurrentGamestate() == EGamestate::TapToStart)
            Bootstrap::ChangeGameState(EGamestate::Game);
        return;
    }
    // An empty value for the next level ends out-of-turn play; any other level is passed by its
    // index. This has to be set before the restart.
    PlayerDataInstaller::PlayOutOfTurn(level == progress ? std::nullopt
                                                         : std::optional<int>(level));
    Bootstrap::GameRestart(0);
}

}  // namespace Orvane
