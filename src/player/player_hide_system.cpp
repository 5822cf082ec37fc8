/*
 * Hides the monster when it touches a hide place or when the tap-to-hide button fires; both ways
 * end in HidePlayer. That method records the hiding state on the monster, then switches the screen
 * from walking to scaring. It also leaves a request in the shared game data, which the movement
 * system serves once the monster is active again.
 */
#include "player/player_hide_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "host/ui/joystick.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/poof.h"
#include "player/scare_screen.h"
#include "player/tap_to_hide_button.h"

namespace Orvane {

void PlayerHideSystem::OnInit() {
    if (!game->Player || !game->Player->HideableComponent)
        throw BrokenInvariant("PlayerHideSystem: the player must be loaded before it");
    if (!game->TapToHideButton || !game->ScareScreen || !game->Joystick)
        throw BrokenInvariant(
            "PlayerHideSystem: the tap-to-hide button, the scare screen and the joystick must be "
            "loaded before it");
    HideableComponent& monster = *game->Player->HideableComponent;
    monster.TouchedEvent.subscribe(
        [this](HideableComponent* h, HidePlaceComponent* p) { PlayerTouchedHidePlace(h, p); },
        this);
    monster.UntouchedEvent.subscribe(
        [this](HideableComponent* h, HidePlaceComponent* p) { PlayerUntouchedHidePlace(h, p); },
        this);
    game->TapToHideButton->TapToHideEvent.subscribe([this] { HidePlayer(); }, this);
}

void PlayerHideSystem::PlayerTouchedHidePlace(HideableComponent* hideable,
                                              HidePlaceComponent* hidePlace) {
    // The event hands over a HideableComponent, which need not sit on the player's object, so
    // others are turned away here.
    if (!hideable->getComponent<PlayerComponent>()) return;
    if (hidePlace->IsDestroyed) return;
    // One angry mob is enough to refuse; empty links in the list are skipped. These refusals
    // belong to the touch path, while HidePlayer itself tests only TouchingHidePlace.
    for (auto& mob : game->PeacefulMobList)
        if (mob && mob->IsAngry) return;
    hidePlace->IsHighlighted = true;
    // HidePlayer takes the place from TouchingHidePlace, not from this handler's argument, so that
    // link must be set before the event is raised.
    HidePlayer();
}

void PlayerHideSystem::PlayerUntouchedHidePlace(HideableComponent* hideable,
                                                HidePlaceComponent* hidePlace) {
    if (!hideable->getComponent<PlayerComponent>()) return;
    hidePlace->IsHighlighted = false;
    game->TapToHideButton->gameObject().setActive(false);
}

void PlayerHideSystem::HidePlayer() {
    HideableComponent& m = *game->Player->HideableComponent;
    // A tap before any touch has no place to hide in (and nowhere to come out later).
    if (!m.TouchingHidePlace) return;
    m.IsHiding = true;
    m.HidingPlace = m.TouchingHidePlace.get();
    host::render::ParticleSystem& poof = *m.PoofParticles();
    // Detached before Hide(), so that what happens to the monster's object does not carry over to
    // the puff as its child.
    poof.transform().setParent(nullptr);  // it stays behind, a root from now on
    poof.transform().setPosition(m.transform().position());
    PlayPoof(poof, player->IsSoundOn);
    m.Hide();

    ScareScreen& screen = *game->ScareScreen;
    screen.gameObject().setActive(true);
    // The scare screen opens without its slider; while the slider is inactive,
    // PlayerVisionChangingSystem pulses the disc instead of showing a zone.
    screen.ScareSlider->gameObject().setActive(false);
    game->TapToHideButton->gameObject().setActive(false);
    host::ui::Joystick& joystick = *game->Joystick;
    joystick.gameObject().setActive(false);

    // The flag waits until the monster is active again. The index is saved now so that the
    // joystick then returns to the same place among its siblings.
    game->ShouldReloadJoystick = true;
    game->JoystickSiblingIndex = joystick.transform().siblingIndex();

    host::Transform& disc = m.RadiusDraw->transform();
    disc.setParent(nullptr);
    disc.gameObject().setActive(true);
    const host::Vec3 place = m.HidingPlace->transform().position();
    // Only x and z come from the hide place; the disc keeps its own height. With the place at (3,
    // 1, 7) and the disc at height 0.1, it goes to (3, 0.1, 7).
    disc.setPosition({place.x, disc.position().y, place.z});

    engine().trace().emit("hide", {}, [&] {
        return nlohmann::json{{"object", m.gameObject().path()},
                              {"place", m.HidingPlace->gameObject().path()}};
    });
}

}  // namespace Orvane
