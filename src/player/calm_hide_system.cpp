#include "player/calm_hide_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "hideplaces/hide_place_component.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"

namespace Orvane {

namespace {

HideableComponent& Monster(const GameData& game) {
    if (!game.Player || !game.Player->HideableComponent)
        throw BrokenInvariant("CalmHideSystem: the player must be loaded before it");
    return *game.Player->HideableComponent;
}

}  // namespace

void CalmHideSystem::OnInit() {
    ShowHint(false);
    // Play is entered again after the tutorial's start card; one listener is enough.
    if (listening_) return;
    listening_ = true;
    HideableComponent& monster = Monster(*game);
    // The hide system listened first, so by now the touch has hidden the monster or not.
    monster.TouchedEvent.subscribe(
        [this](HideableComponent* h, HidePlaceComponent* place) {
            if (!h->getComponent<PlayerComponent>()) return;
            refused_ = (!h->IsHiding && !place->IsDestroyed) ? place : nullptr;
        },
        this);
    monster.UntouchedEvent.subscribe(
        [this](HideableComponent*, HidePlaceComponent* place) {
            if (refused_.get() == place) refused_ = nullptr;
        },
        this);
}

void CalmHideSystem::OnUpdate() {
    HideableComponent& monster = Monster(*game);
    HidePlaceComponent* place = refused_.get();
    // Hiding by other means, or the place wrecked meanwhile, ends the wait.
    if (place && (monster.IsHiding || place->IsDestroyed)) refused_ = place = nullptr;
    if (!place) return ShowHint(false);
    if (AnyoneAngry()) return ShowHint(true);
    ShowHint(false);
    refused_ = nullptr;
    // The same touch again, now that nothing stands in its way.
    if (monster.TouchedEvent.hasSubscribers()) monster.TouchedEvent.raise(&monster, place);
}

bool CalmHideSystem::AnyoneAngry() const {
    for (const auto& mob : game->PeacefulMobList)
        if (mob && mob->IsAngry) return true;
    return false;
}

void CalmHideSystem::ShowHint(bool show) {
    if (_angryHint && _angryHint->activeSelf() != show) _angryHint->setActive(show);
}

void CalmHideSystem::reflect(host::data::ClassBuilder<CalmHideSystem>& b) {
    b.field("_angryHint", &CalmHideSystem::_angryHint);
}

}  // namespace Orvane
