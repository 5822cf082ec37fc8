/*
 * Dresses one tile from the values given to Show and binds its click. Nothing is looked up here:
 * the caller supplies the stars, the next mark and the action. Text and image references left
 * unset are skipped.
 */
#include "level/level_map_tile.h"

#include <string>

#include "host/core/game_object.h"

namespace Orvane {

void LevelMapTile::reflect(host::data::ClassBuilder<LevelMapTile>& b) {
    b.field("_number", &LevelMapTile::_number)
        .field("_caption", &LevelMapTile::_caption)
        .field("_plate", &LevelMapTile::_plate)
        .field("_stars", &LevelMapTile::_stars)
        .field("_wonColor", &LevelMapTile::_wonColor)
        .field("_nextColor", &LevelMapTile::_nextColor)
        .field("_wonNumberColor", &LevelMapTile::_wonNumberColor)
        .field("_nextNumberColor", &LevelMapTile::_nextNumberColor)
        .field("_litColor", &LevelMapTile::_litColor)
        .field("_dimColor", &LevelMapTile::_dimColor);
}

void LevelMapTile::Show(int level, int stars, bool next, std::function<void()> onChosen) {
    level_ = level;
    if (_number) {
        _number->text = std::to_string(level + 1);
        _number->color = next ? _nextNumberColor : _wonNumberColor;
    }
    if (_caption) {
        // Cleared explicitly, since a copied tile would otherwise keep the template's caption.
        _caption->text = next ? "NEXT" : "";
        _caption->color = _nextNumberColor;
    }
    if (_plate) _plate->color = next ? _nextColor : _wonColor;
    // With 2 stars, places 0 and 1 are lit and place 2 is dim. A next level that already has
    // stars, as a drawn one may in random mode, shows its places as well.
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (!_stars[i]) continue;
        // The next level shows no stars it has not won; a won one shows the three places.
        _stars[i]->gameObject().setActive(!next || stars > 0);
        _stars[i]->color = static_cast<int>(i) < stars ? _litColor : _dimColor;
    }
    // Bound to the tile's own object, with the callback moved into the binding.
    click_.bind(gameObject(), std::move(onChosen));
}

}  // namespace Orvane
