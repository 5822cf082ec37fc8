/*
 * Counts the people, hide places, wanderers and destinations under a level's root, then holds
 * those counts against the level's own fields and reports each mismatch through check. No rule
 * returns early, so one that fails does not skip the rules after it. Objects count by their active
 * state in the file, so an inactive one cannot satisfy a rule.
 */
#include "level/level_rules_check.h"

#include <fmt/format.h>

#include <cstddef>

#include "hideplaces/hide_place_component.h"
#include "host/core/game_object.h"
#include "host/nav/navigation_surface.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/random_movement_component.h"
#include "mobs/random_movement_destination_component.h"
#include "player/player_component.h"
#include "tutorial/arrow_pointer_component.h"
#include "tutorial/tutorial_component.h"

namespace Orvane {

namespace {

// The components of class T on objects active within the level's file.
template <class T, class Keep>
std::size_t countIn(const host::GameObject& level, const host::data::ComponentCheck& check,
                    Keep keep) {
    std::size_t n = 0;
    for (const T* c : level.getComponentsInChildren<T>(true))
        if (check.activeInFile(c->gameObject()) && keep(*c)) ++n;
    return n;
}

// Reports a level that holds no active component of class T.
template <class T>
void holdsOne(const host::GameObject& level, host::data::ComponentCheck& check, const char* what) {
    // The keep test accepts every component, so being active in the file is all that counts here;
    // two or more pass as well as one.
    if (countIn<T>(level, check, [](const T&) { return true; }) == 0)
        check.error("LevelComponent",
                    fmt::format("the level holds no {} ({})", what, host::classNameOf<T>()));
}

// Zero takes the plural form: "0 people", "1 person", "2 people".
std::string plural(std::size_t n, const char* one, const char* many) {
    return fmt::format("{} {}", n, n == 1 ? one : many);
}

}  // namespace

void checkLevelRules(const LevelComponent& level, host::data::ComponentCheck& check) {
    const host::GameObject& root = level.gameObject();
    auto all = [](const auto&) { return true; };
    const std::size_t people = countIn<PeacefulMobComponent>(root, check, all);
    const std::size_t places = countIn<HidePlaceComponent>(root, check, all);
    // People whose DoNotMove() is true need no destination and are left out, just as blocked
    // destinations are left out of the count below.
    const std::size_t wanderers = countIn<RandomMovementComponent>(
        root, check, [](const RandomMovementComponent& m) { return !m.DoNotMove(); });
    const std::size_t destinations = countIn<RandomMovementDestinationComponent>(
        root, check, [](const RandomMovementDestinationComponent& d) { return !d.IsBlocked(); });

    // The field's range is from 1 s; this holds when the level leaves it out.
    if (!(level.TimeToLose >= 1))
        check.error(
            "LevelComponent.TimeToLose",
            fmt::format("expected a time limit of at least 1 second, got {}", level.TimeToLose));
    // This test has to come before the cast below: a negative number turned into std::size_t
    // becomes huge and would be reported as too many scares. Needing everyone is allowed, so 4
    // scares with 4 people pass, while 5 scares with 4 people are reported.
    if (level.MobsToScareForWin < 1)
        check.error(
            "LevelComponent.MobsToScareForWin",
            fmt::format("expected at least 1 scare to win, got {}", level.MobsToScareForWin));
    else if (std::size_t(level.MobsToScareForWin) > people)
        check.error("LevelComponent.MobsToScareForWin",
                    fmt::format("{} to win, but the level holds {}",
                                plural(std::size_t(level.MobsToScareForWin), "scare", "scares"),
                                plural(people, "person", "people")));
    if (places == 0)
        check.error("LevelComponent", "the level holds no hide place (HidePlaceComponent)");
    // What the level's loading systems find in it; without them it could never start.
    holdsOne<PlayerComponent>(root, check, "monster");
    holdsOne<host::nav::NavigationSurface>(root, check, "navigation surface");
    // Levels that are not tutorials may lack both of these without a report.
    if (level.IsTutorial) {
        holdsOne<TutorialComponent>(root, check, "tutorial");
        holdsOne<ArrowPointerComponent>(root, check, "tutorial arrow");
    }
    // Equal counts fail too: 3 wanderers need at least 4 free destinations. With nobody wandering
    // the level still needs one, because 0 destinations against 0 wanderers is reported.
    if (destinations <= wanderers)
        check.error("LevelComponent",
                    fmt::format("{} (RandomMovementComponent) but {} "
                                "(RandomMovementDestinationComponent); it needs more "
                                "destinations than people who wander",
                                plural(wanderers, "person wanders", "people wander"),
                                plural(destinations, "free destination", "free destinations")));
}

}  // namespace Orvane
