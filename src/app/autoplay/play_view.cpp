/*
 * Copies the running level into a PlayView, the autoplayer's picture of one frame. readPlay
 * empties the view, finds the shared game record among the injected ones and, once a player is
 * there, lets the helpers add the people, the hide places with the wander stops, and the scare
 * screen. Without a player it stops early, leaving ready false and the lists empty. The PlayView
 * methods answer from the copied data alone, so they are only as fresh as the last readPlay.
 */
#include "app/autoplay/play_view.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/bootstrap.h"
#include "framework/game_config.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/physics/collider.h"
#include "host/ui/rect_transform.h"
#include "host/ui/slider.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"
#include "mobs/visability_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/scare_screen.h"
#include "player/scare_slider.h"

namespace app {

namespace {

// The last injected record of class T: the one the systems were given.
template <class T>
T* injected() {
    const auto& items = Orvane::Bootstrap::itemsToInject;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (auto* record = dynamic_cast<T*>(it->get())) return record;
    return nullptr;
}

void readPeople(const Orvane::GameData& game, PlayView& view) {
    for (const auto& link : game.PeacefulMobList) {
        const Orvane::PeacefulMobComponent* mob = link.get();
        if (!mob) continue;
        PersonView p;
        p.position = mob->transform().position();
        p.scared = mob->IsScared || mob->IsPassedOut();
        p.angry = mob->IsAngry;
        p.running = mob->IsRunning();
        // The values follow the order of Watcher's fields: reach, full angle, feel radius. Without
        // the component the reaches stay 0, but the position is still set, or the person would
        // count as standing at the origin once a caution slack is added.
        if (const Orvane::VisabilityComponent* senses = mob->VisabilityComponent.get())
            p.senses = {p.position, mob->transform().forward(), senses->_visionDistance,
                        senses->_visionAngle, senses->_feelDistance};
        else
            p.senses.position = p.position;
        if (const auto* wander = mob->RandomMovementComponent.get())
            if (const auto* stop = wander->CurrentDestination())
                p.goingTo = stop->transform().position();
        view.people.push_back(p);
    }
}

// From above: the place's box trigger, or a square round a sphere or capsule one.
Footprint footprintOf(const host::GameObject& object) {
    Footprint f;
    const host::Transform& t = object.transform();
    f.centre = t.position();
    host::Vec3 scale = t.lossyScale();
    host::Vec3 right = t.rotation() * host::Vec3::right();
    host::Vec3 forward = t.rotation() * host::Vec3::forward();
    // Drops the height and brings the rest back to length 1, so distances along a tilted object's
    // axis stay in metres. An axis pointing straight up leaves nothing to normalise and falls back
    // to world x.
    auto flat = [](host::Vec3 v) {
        host::Vec2 h{v.x, v.z};
        float m = h.magnitude();
        return m > 1e-6f ? h / m : host::Vec2{1, 0};
    };
    f.right = flat(right);
    f.forward = flat(forward);
    if (const auto* box = object.getComponent<host::physics::BoxCollider>()) {
        // The collider's centre is given in the object's own axes: scale it first, then rotate,
        // then move. A box 2 wide at scale 1.5 gets a half width of 1.5; fabs keeps it positive
        // when a mirrored object has a negative scale.
        f.centre = t.position() + t.rotation() * host::Vec3::scale(box->center, scale);
        f.halfWidth = std::fabs(box->size.x * scale.x) * 0.5f;
        f.halfDepth = std::fabs(box->size.z * scale.z) * 0.5f;
    } else if (const auto* sphere = object.getComponent<host::physics::SphereCollider>()) {
        // The larger horizontal scale decides: radius 0.5 at scale (1, 4, 3) gives 1.5, with the
        // height scale ignored.
        f.halfWidth = f.halfDepth =
            sphere->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    } else if (const auto* capsule = object.getComponent<host::physics::CapsuleCollider>()) {
        f.halfWidth = f.halfDepth =
            capsule->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    }
    // With none of these colliders the half sizes stay 0, and only a caller's pad gives the
    // footprint any extent.
    return f;
}

void readPlaces(const Orvane::GameData& game, PlayView& view) {
    for (const auto& link : game.HidePlaceList) {
        const Orvane::HidePlaceComponent* place = link.get();
        if (!place) continue;
        // Wrecked places stay in the list with intact false, so find() still returns them while
        // footprints() leaves them out.
        view.places.push_back({place, place->gameObject().name(), place->transform().position(),
                               !place->IsDestroyed, place->ShouldBeDestroyed,
                               footprintOf(place->gameObject())});
        if (place->IsDestroyed) ++view.wrecked;
    }
    for (const auto& link : game.RandomMovementDestList) {
        const Orvane::RandomMovementDestinationComponent* stop = link.get();
        if (stop && !stop->IsBlocked() && stop->gameObject().activeInHierarchy())
            view.stops.push_back(stop->transform().position());
    }
}

void readScareScreen(host::Engine& engine, const Orvane::GameData& game, PlayView& view) {
    const Orvane::ScareScreen* screen = game.ScareScreen.get();
    if (!screen) return;
    if (const Orvane::ScareSlider* slider = screen->ScareSlider.get()) {
        view.slider.shown = slider->gameObject().activeInHierarchy();
        view.slider.moving = slider->IsMoving();
        if (const host::ui::Slider* widget = slider->_slider.get())
            view.slider.value = widget->value();
        view.slider.swing = {slider->_sliderSpeed, slider->_startTime, slider->_greenRedSlider};
    }
    if (const host::ui::Button* button = screen->ScareButton.get()) {
        const std::string& name = button->gameObject().name();
        // The name stays empty while the button can't be tapped, so a non-empty name is itself the
        // sign that a tap can go out.
        if (tappable(engine, name)) view.scareButton = name;
    }
}

}  // namespace

bool PlayView::anyoneAngry() const {
    for (const PersonView& p : people)
        if (p.angry) return true;
    return false;
}

const PlaceView* PlayView::find(const Orvane::HidePlaceComponent* place) const {
    // A null place matches nothing. The result points into places, so it must not be kept once the
    // view is refilled.
    for (const PlaceView& p : places)
        if (place && p.place == place) return &p;
    return nullptr;
}

std::vector<Footprint> PlayView::footprints(const Orvane::HidePlaceComponent* except) const {
    std::vector<Footprint> out;
    // A null except leaves nothing out, since readPlaces stores no null places.
    for (const PlaceView& p : places)
        if (p.intact && p.place != except) out.push_back(p.footprint);
    return out;
}

std::vector<Watcher> PlayView::watchers() const {
    std::vector<Watcher> out;
    for (const PersonView& p : people)
        if (p.calm()) out.push_back(p.senses);
    return out;
}

void readPlay(host::Engine& engine, PlayView& view) {
    // Needed on every call: the readers append to the lists and count wrecked up, so with an old
    // view 4 places would become 8.
    view = {};
    const Orvane::GameData* game = runningGameData();
    const Orvane::PlayerComponent* player = game ? game->Player.get() : nullptr;
    if (!player) return;
    view.ready = true;
    view.monsterActive = player->gameObject().activeSelf();
    view.monster = player->transform().position();
    if (const auto* body = player->gameObject().getComponent<host::physics::CapsuleCollider>()) {
        host::Vec3 scale = player->transform().lossyScale();
        view.monsterRadius = body->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    }
    if (const Orvane::HideableComponent* hideable = player->HideableComponent.get()) {
        view.hiding = hideable->IsHiding;
        view.hidingPlace = hideable->HidingPlace.get();
        view.touching = hideable->IsTouchingHidePlace;
        view.touchingPlace = hideable->TouchingHidePlace.get();
        view.scareRadius = hideable->ScareRadius;
    }
    readPeople(*game, view);
    readPlaces(*game, view);
    readScareScreen(engine, *game, view);
    view.scared = game->ScaredMobs;
}

Orvane::GameData* runningGameData() {
    return injected<Orvane::GameData>();
}
Orvane::PlayerData* runningPlayerData() {
    return injected<Orvane::PlayerData>();
}
Orvane::GameConfig* runningGameConfig() {
    return injected<Orvane::GameConfig>();
}

bool tappable(host::Engine& engine, const std::string& name) {
    host::GameObject* object = engine.scene().find(name);
    // An object without a RectTransform is no interface object; like a name that isn't found, it
    // gives false.
    auto* rect = object ? object->getComponent<host::ui::RectTransform>() : nullptr;
    return rect && rect->rootCanvas();
}

}  // namespace app
