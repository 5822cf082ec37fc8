/*
 * Turns the stick's position into the monster's facing, its movement and the IsMoving flag that
 * the walk animation reads. Before reading the stick it serves a pending joystick request, either
 * by resetting the present joystick or by replacing it with a copy of the template.
 */
#include "player/player_movement_system.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/ui/joystick.h"
#include "player/player_component.h"

namespace Orvane {

void PlayerMovementSystem::OnUpdate() {
    PlayerComponent* player = game->Player.get();
    if (!player)
        throw BrokenInvariant("PlayerMovementSystem: no player loaded before the first frame");
    // Hidden monsters neither move nor take a fresh joystick; IsMoving stays as it was.
    if (!player->gameObject().activeSelf()) return;
    // Must come before game->Joystick is read below, since the reload may destroy that joystick
    // and store another.
    if (game->ShouldReloadJoystick) ReloadJoystick();

    host::ui::Joystick* joystick = game->Joystick.get();
    if (!joystick) throw BrokenInvariant("PlayerMovementSystem: no joystick loaded");
    const float h = joystick->horizontal();
    const float v = joystick->vertical();
    const host::Vec3 direction{h, 0, v};
    // A centred stick has no direction to look in, so the monster keeps its last facing.
    if (h != 0 || v != 0) player->transform().setRotation(host::Quat::lookRotation(direction));

    const float stick = std::sqrt(h * h + v * v);
    // The clamp keeps a diagonal from being faster: a stick at (1, 1) has length 1.41 and counts
    // as 1. At (0.3, 0.4) the length is 0.5, so a top speed of 4 gives 2.
    const float speed = player->MaxSpeed() * std::clamp(stick, 0.0f, 1.0f);
    if (speed != 0) {
        player->IsMoving = true;
        // The direction is normalised because speed already holds the stick's length; otherwise it
        // would count twice. A speed of 2 over a frame of 0.02 seconds moves the monster 0.04
        // units.
        player->NavAgent()->move(direction.normalized() * speed * engine().time().deltaTime);
    } else {
        player->IsMoving = false;
    }
}

void PlayerMovementSystem::ReloadJoystick() {
    if (!JoystickTemplate || !JoystickScreen)
        throw MisconfiguredData(*this, "JoystickTemplate and JoystickScreen must be set");
    host::ui::Joystick* old = game->Joystick.get();
    const auto* original = JoystickTemplate->getComponent<host::ui::Joystick>();
    // Reuse needs the joystick component on the template's own object, the same parent and a
    // matching tree. A template with its joystick only on a child therefore takes the copying path
    // below.
    if (old && original && old->transform().parent() == JoystickScreen.get() &&
        SameMake(old->gameObject(), *JoystickTemplate)) {
        // A copy of the same template: put back as a fresh copy starts, without new objects.
        old->gameObject().setActive(JoystickTemplate->activeSelf());
        old->startAfresh(*original);
        old->transform().setSiblingIndex(game->JoystickSiblingIndex);
        game->ShouldReloadJoystick = false;
        return;
    }
    if (old) scene().destroy(old->gameObject());
    host::GameObject* fresh = scene().instantiate(*JoystickTemplate, JoystickScreen.get());
    auto* widget = fresh->getComponentInChildren<host::ui::Joystick>(true);
    if (!widget)
        throw MisconfiguredData("PlayerMovementSystem: JoystickTemplate " +
                                JoystickTemplate->path() + " holds no Joystick");
    game->Joystick = widget;
    fresh->transform().setSiblingIndex(game->JoystickSiblingIndex);
    // Cleared last, so a throw above leaves the request standing.
    game->ShouldReloadJoystick = false;
}

// Compares by position, so the same components or children in another order do not match. Field
// values are not compared; the caller resets the joystick through startAfresh.
bool PlayerMovementSystem::SameMake(const host::GameObject& a, const host::GameObject& b) {
    if (a.name() != b.name() || a.components().size() != b.components().size() ||
        a.transform().childCount() != b.transform().childCount())
        return false;
    for (std::size_t i = 0; i < a.components().size(); ++i) {
        // Bound first: typeid of an expression with calls in it warns on some compilers.
        const auto& ca = *a.components()[i];
        const auto& cb = *b.components()[i];
        // Through a reference to a polymorphic class, typeid gives the object's real class, not
        // the declared one. The equal counts checked above keep the index valid for both lists.
        if (typeid(ca) != typeid(cb)) return false;
    }
    for (int i = 0; i < a.transform().childCount(); ++i)
        if (!SameMake(a.transform().children()[i]->gameObject(),
                      b.transform().children()[i]->gameObject()))
            return false;
    return true;
}

}  // namespace Orvane
