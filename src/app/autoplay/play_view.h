// PlayView: what the autoplayer sees of a running level, read afresh from the game's shared
// records each frame: the monster, the people and their senses, the hide places, the wander
// stops, the scare slider and the level's figures. It only reads; pointers into the scene
// are good for the frame they were read in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/scare_timing.h"
#include "app/autoplay/sight_cones.h"
#include "host/core/math.h"

namespace host {
class Engine;
}
namespace Orvane {
class GameConfig;
class GameData;
class HidePlaceComponent;
class PlayerData;
}  // namespace Orvane

namespace app {

struct PersonView {
    host::Vec3 position;
    Watcher senses;
    bool scared = false;
    bool angry = false;
    bool running = false;
    std::optional<host::Vec3> goingTo;  // the wander destination they hold
    // Only a calm person looks out for the monster: the scared, the fleeing and the angry don't.
    bool calm() const { return !scared && !angry && !running; }
};

struct PlaceView {
    const Orvane::HidePlaceComponent* place = nullptr;  // which one: compared, never followed
    std::string name;
    host::Vec3 position;
    bool intact = true;
    bool claimed = false;  // an angry person is on the way to wreck it
    Footprint footprint;   // its trigger volume: touching it hides the monster there
};

struct SliderView {
    bool shown = false;
    bool moving = false;
    float value = 0;
    Swing swing;
};

struct PlayView {
    bool ready = false;          // the level's monster is loaded
    bool monsterActive = false;  // its object is shown (not while it hides)
    host::Vec3 monster;
    float monsterRadius = 0.5f;  // of its collider, seen from above
    bool hiding = false;
    const Orvane::HidePlaceComponent* hidingPlace = nullptr;
    bool touching = false;  // inside a hide place's trigger volume
    const Orvane::HidePlaceComponent* touchingPlace = nullptr;
    float scareRadius = 0;
    std::vector<PersonView> people;
    std::vector<PlaceView> places;
    std::vector<host::Vec3> stops;  // wander destinations still in use
    SliderView slider;
    std::string scareButton;  // name of the scare button's object while it can be tapped
    int scared = 0;
    int wrecked = 0;

    bool anyoneAngry() const;
    // The view of that place, or null when the level has no such place.
    const PlaceView* find(const Orvane::HidePlaceComponent* place) const;
    // The senses of the calm people, the only ones that notice the monster.
    std::vector<Watcher> watchers() const;
    // The footprints of the intact hide places other than `except`, to keep clear of.
    std::vector<Footprint> footprints(const Orvane::HidePlaceComponent* except) const;
};

// Fills view from the running scene (ready stays false before the level's monster is there).
void readPlay(host::Engine& engine, PlayView& view);

// The shared records of the running scene, or null before its start step.
Orvane::GameData* runningGameData();
Orvane::PlayerData* runningPlayerData();
Orvane::GameConfig* runningGameConfig();

// Whether an interface object of that name is active and on a canvas, so a tap can reach it.
bool tappable(host::Engine& engine, const std::string& name);

}  // namespace app
