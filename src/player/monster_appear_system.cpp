/*
 * Turns an IsAppearing request into a finished exit within one pass over the hideable list. Each
 * one is moved to the exit first, then its flags are cleared and its object activated, and the
 * puff and joystick follow. Clearing IsAppearing makes a request run once; HidingPlace must
 * already be set and is left in place.
 */
#include "player/monster_appear_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "host/ui/joystick.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/poof.h"

namespace Orvane {

void MonsterAppearSystem::OnUpdate() {
    for (auto& link : game->HideableList) {
        HideableComponent* h = link.get();
        if (!h || !h->IsAppearing) continue;
        if (!h->HidingPlace)
            throw BrokenInvariant("MonsterAppearSystem: " + h->gameObject().path() +
                                  " is asked to come out but never hid");
        const host::Transform& exit = h->HidingPlace->ScareSpawner()->transform();
        host::Transform& t = h->transform();
        const host::Vec3 at = exit.position();
        t.setPosition({at.x, t.position().y, at.z});
        t.setRotation(exit.rotation());

        h->IsHiding = false;
        h->IsAppearing = false;
        h->Appear();
        // May be empty, unlike HidingPlace, which was checked above.
        if (HidePlaceComponent* touched = h->TouchingHidePlace.get())
            touched->IsHighlighted = false;
        h->RadiusSprite->setActive(false);
        h->RadiusDraw->gameObject().setActive(false);

        PlayerComponent* monster = game->Player.get();
        // Reads the monster's position after the move, so when the monster itself comes out the
        // puff is at the exit, not where it went in.
        if (monster && monster->HideableComponent)
            monster->HideableComponent->PoofParticles()->transform().setPosition(
                monster->transform().position());
        PlayPoof(*h->PoofParticles(), player->IsSoundOn);
        // Comparing transforms tells whether this hideable is on the player's object; another one
        // coming out leaves the joystick as it is.
        if (monster && &t == &monster->transform() && game->Joystick)
            game->Joystick->gameObject().setActive(true);

        engine().trace().emit("appear", {}, [&] {
            return nlohmann::json{{"object", h->gameObject().path()},
                                  {"place", h->HidingPlace->gameObject().path()}};
        });
    }
}

}  // namespace Orvane
