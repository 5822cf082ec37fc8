// The level player against a small stand-in for the game: a floor with furniture on a real
// navigation mesh, a monster moved by the stick as the movement system moves it, hiding on
// touch, a slider that swings while someone is within reach, and a scare button.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/level_player.h"
#include "host/core/engine.h"
#include "host/nav/navigation_surface.h"
#include "host/nav/navigation_world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace {

using app::PlayView;
using host::Vec2;
using host::Vec3;

constexpr float kSpeed = 4.5f;  // the monster's top speed
constexpr float kTouch = 1.5f;  // from a 2 x 2 place's centre: the mesh ends at 1.45
constexpr float kReach = 2.5f;  // the scare radius
constexpr float kFrame = 1.0f / 60;

float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

struct Person {
    Vec3 position;
    Vec3 forward{0, 0, 1};
    float sight = 0, angle = 0, feel = 0;
};

struct Game : app::LevelPlayer::Hands {
    host::Engine engine;
    host::physics::PhysicsWorld& physics =
        engine.services().emplace<host::physics::PhysicsWorld>(engine);
    host::nav::NavigationWorld& nav = engine.services().emplace<host::nav::NavigationWorld>(engine);
    host::Random random{7};
    app::Skill skill{0.3, 0, 0.45};
    std::optional<app::LevelPlayer> player;

    struct Place {
        std::string name;
        Vec3 position;
    };
    std::vector<Place> places;
    std::vector<Vec3> stops;
    std::vector<Person> people;
    Vec3 monster{-8, 0, 0};
    int hidingIn = -1;
    double sliderSince = -1;
    app::Swing swing{3, 0, 0.7f};
    Vec2 stickAxes{};
    std::vector<float> tapValues;  // the slider's value at each scare tap, -1 with nobody near
    std::vector<std::string> notes;
    bool everSeen = false;

    void stick(Vec2 axes) override { stickAxes = axes; }
    void tap(const std::string& name) override {
        ASSERT_EQ(name, "ScareButton");
        ASSERT_GE(hidingIn, 0) << "tapped the scare button while outside";
        tapValues.push_back(sliderSince >= 0 ? app::swingValue(swing, level()) : -1.0f);
        // Out at the exit point, a step in front of the place.
        monster = places[std::size_t(hidingIn)].position + Vec3{0, 0, -2};
        hidingIn = -1;
        sliderSince = -1;
    }
    void note(const std::string& text) override { notes.push_back(text); }

    Game() {
        auto* floor = engine.scene().createObject("floor");
        floor->transform().setPosition({0, -0.1f, 0});
        floor->addComponent<host::physics::BoxCollider>()->size = {24, 0.2f, 24};
        surface =
            engine.scene().createObject("surface")->addComponent<host::nav::NavigationSurface>();
        surface->agentRadius = 0.45f;
    }
    void place(const std::string& name, Vec3 at) {
        auto* o = engine.scene().createObject(name);
        o->transform().setPosition({at.x, 0.5f, at.z});
        o->addComponent<host::physics::BoxCollider>()->size = {2, 1, 2};
        places.push_back({name, at});
    }
    void start() {
        surface->buildNavMesh();
        player.emplace(engine, *this, skill, random);
    }
    double level() const { return engine.time().levelTime; }
    // The place names stand in for the game's components: the player only compares them.
    const Orvane::HidePlaceComponent* id(std::size_t i) const {
        return reinterpret_cast<const Orvane::HidePlaceComponent*>(&places[i]);
    }

    PlayView view() const {
        PlayView v;
        v.ready = true;
        v.monsterActive = hidingIn < 0;
        v.monster = monster;
        v.hiding = hidingIn >= 0;
        v.hidingPlace = v.hiding ? id(std::size_t(hidingIn)) : nullptr;
        v.scareRadius = kReach;
        for (const Person& p : people) {
            app::PersonView pv;
            pv.position = p.position;
            pv.senses = {p.position, p.forward, p.sight, p.angle, p.feel};
            v.people.push_back(pv);
        }
        for (std::size_t i = 0; i < places.size(); ++i)
            v.places.push_back({id(i),
                                places[i].name,
                                places[i].position,
                                true,
                                false,
                                {places[i].position, {1, 0}, {0, 1}, 1, 1}});
        v.monsterRadius = 0.48f;
        v.stops = stops;
        v.slider.shown = v.slider.moving = sliderSince >= 0;
        v.slider.swing = swing;
        v.slider.value = sliderSince >= 0 ? app::swingValue(swing, level()) : 0;
        if (v.hiding) v.scareButton = "ScareButton";
        return v;
    }

    void frame() {
        player->frame(view(), {});
        if (hidingIn < 0) {
            Vec3 next = monster + Vec3{stickAxes.x, 0, stickAxes.y} * (kSpeed * kFrame);
            host::nav::NavMeshHit hit;
            if (nav.samplePosition(next, hit, 1)) monster = {hit.position.x, 0, hit.position.z};
            for (const Person& p : people) {
                app::Watcher w{p.position, p.forward, p.sight, p.angle, p.feel};
                if (app::inSight(w, monster) || app::inFeel(w, monster)) everSeen = true;
            }
            for (std::size_t i = 0; i < places.size(); ++i)
                if (flat(monster, places[i].position) < kTouch) hidingIn = int(i);
        } else if (sliderSince < 0) {
            for (const Person& p : people)
                if (Vec3::distance(p.position, places[std::size_t(hidingIn)].position) <= kReach) {
                    sliderSince = level();
                    swing.startTime = float(level());
                }
        }
        engine.step(kFrame);
    }
    // Runs until done() or the time is up; the frames it took.
    template <class Done>
    int runUntil(Done done, double seconds) {
        int n = 0;
        while (!done() && n < seconds * 60) frame(), ++n;
        return n;
    }

private:
    host::nav::NavigationSurface* surface = nullptr;
};

TEST(LevelPlayer, HeadsForThePlaceByThePeoplesStopsAndWalksIntoIt) {
    Game g;
    g.place("Crate", {-5, 0, 0});  // near, but nobody comes by
    g.place("Sofa", {6, 0, 4});    // where the people stop
    g.stops = {{6, 0, 6}, {8, 0, 4}};
    g.start();
    g.runUntil([&] { return g.hidingIn >= 0; }, 20);
    ASSERT_EQ(g.hidingIn, 1) << "hid in the wrong place or not at all";
}

TEST(LevelPlayer, TapsInTheGreenWhenSomeoneComesWithinReach) {
    for (double mistakes : {0.0, 1.0}) {
        Game g;
        g.skill.mistakes = mistakes;
        g.place("Sofa", {-4, 0, 0});
        g.start();
        g.runUntil([&] { return g.hidingIn >= 0; }, 10);
        ASSERT_EQ(g.hidingIn, 0);
        g.runUntil([] { return false; }, 1);  // settled in before anyone comes
        g.people.push_back({{-4, 0, 2}});     // no senses: it only stands within reach
        g.runUntil([&] { return !g.tapValues.empty(); }, 10);
        ASSERT_EQ(g.tapValues.size(), 1u) << "mistakes " << mistakes;
        if (mistakes == 0)
            EXPECT_GE(g.tapValues[0], g.swing.green) << "a steady player's tap";
        else
            EXPECT_LT(g.tapValues[0], g.swing.green) << "a slipping player's tap";
    }
}

TEST(LevelPlayer, ComesOutWhenNobodyComesNearAndTriesAgain) {
    Game g;
    g.place("Sofa", {-4, 0, 0});
    g.place("Bed", {6, 0, 0});
    g.start();
    g.runUntil([&] { return g.hidingIn >= 0; }, 10);
    ASSERT_EQ(g.hidingIn, 0);
    int frames = g.runUntil([&] { return !g.tapValues.empty(); }, 30);
    ASSERT_EQ(g.tapValues.size(), 1u);
    EXPECT_EQ(g.tapValues[0], -1.0f);  // nobody within reach: only coming out
    EXPECT_GT(frames, 7 * 60);         // after waiting a while
    // Out again, it goes on to the other place rather than straight back.
    g.runUntil([&] { return g.hidingIn >= 0; }, 20);
    EXPECT_EQ(g.hidingIn, 1);
}

TEST(LevelPlayer, GoesAroundAPersonsSightOnTheWay) {
    Game g;
    g.place("Sofa", {8, 0, 0});
    // Looking across the straight way from the side: sight 5 m, 76 degrees, feel 1.5 m.
    g.people.push_back({{0, 0, -4}, {0, 0, 1}, 5, 76, 1.5f});
    g.start();
    g.runUntil([&] { return g.hidingIn >= 0; }, 30);
    EXPECT_EQ(g.hidingIn, 0);
    EXPECT_FALSE(g.everSeen);
}

TEST(LevelPlayer, KeepsClearOfTheOtherPlacesOnTheWay) {
    Game g;
    g.place("Crate", {-3, 0, 0.5f});  // right on the way, and nobody comes by
    g.place("Sofa", {6, 0, 0});
    g.stops = {{6, 0, 2}, {8, 0, 0}};
    g.start();
    g.runUntil([&] { return g.hidingIn >= 0; }, 20);
    EXPECT_EQ(g.hidingIn, 1) << "touched the crate on the way";
}

}  // namespace
