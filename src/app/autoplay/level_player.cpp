#include "app/autoplay/level_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/autoplay/hide_place_choice.h"
#include "host/core/engine.h"
#include "host/nav/navigation_world.h"

namespace app {

namespace {

using host::Vec2;
using host::Vec3;

constexpr float kStep = 1.2f;  // metres looked ahead for the people's senses
constexpr Caution kCaution{0.6f, 8};
constexpr Caution kTutorialCaution{1.2f, 15};  // being seen restarts a tutorial
constexpr double kLookAgain = 0.5;             // seconds between choices of a hide place
constexpr double kStuck = 3;        // seconds of getting no nearer before it tries elsewhere
constexpr double kFailFor = 15;     // seconds a place that did not work is left alone
constexpr double kWaitForLook = 3;  // seconds it waits for someone to look away, then risks it
constexpr double kTutorialWaitForLook = 10;
constexpr float kPlaceReach = 3;        // a place can be walked into when its path ends this near
constexpr float kEnter = 0.6f;          // metres from the path's end it walks straight in
constexpr float kHoldOff = 2.4f;        // metres from a place it waits while someone is angry
constexpr double kPatience = 8;         // seconds hidden with nobody in reach, then it comes out
constexpr double kPatienceComing = 16;  // ... when someone is on the way
constexpr double kPromptPopIn = 2;      // seconds a tutorial prompt may take to pop in
constexpr float kClearance = 0.15f;     // metres kept between the monster and other hide places
constexpr float kRoamRadius = 6;
constexpr double kRoamPatience = 4;

float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

float pathLength(const std::vector<Vec3>& path) {
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i) total += Vec3::distance(path[i - 1], path[i]);
    return total;
}

// Horizontal distance from p to the segment a-b: how near a person's way passes a place.
float distanceToWay(Vec3 p, Vec3 a, Vec3 b) {
    Vec2 ab{b.x - a.x, b.z - a.z}, ap{p.x - a.x, p.z - a.z};
    float len2 = Vec2::dot(ab, ab);
    float k = len2 > 1e-8f ? std::clamp(Vec2::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * k).magnitude();
}

Vec2 unit(Vec2 v) {
    float m = v.magnitude();
    return m > 1e-6f ? v / m : Vec2{};
}

}  // namespace

LevelPlayer::LevelPlayer(host::Engine& engine, Hands& hands, const Skill& skill,
                         host::Random& random)
    : engine_(engine), hands_(hands), skill_(skill), random_(random) {}

double LevelPlayer::levelNow() const {
    return engine_.time().levelTime;
}

double LevelPlayer::now() const {
    return engine_.time().unscaledTime;
}

void LevelPlayer::setDoing(std::string what) {
    doing_ = std::move(what);
}

void LevelPlayer::frame(const PlayView& view, const TutorialView& tutorial) {
    if (!view.ready) {
        hands_.stick({0, 0});
        setDoing("waiting for the level's monster");
        return;
    }
    if (view.hiding && !wasHiding_) {
        hiddenSince_ = levelNow();
        tapped_ = false;
        plannedStart_ = -1;
        tapAt_.reset();
        tutorialButtonSince_ = -1;
        lastPlace_ = view.hidingPlace;
        const PlaceView* place = view.find(view.hidingPlace);
        lastPlaceName_ = place ? place->name : "a hide place";
        target_ = nullptr;
        hands_.note("hid in " + lastPlaceName_);
    } else if (!view.hiding && wasHiding_) {
        nextChoice_ = 0;
        hands_.note("came out of " + lastPlaceName_);
    }
    wasHiding_ = view.hiding;
    if (view.hiding)
        hidden(view, tutorial);
    else
        outside(view, tutorial);
}

const PlaceView* LevelPlayer::targetIn(const PlayView& view) const {
    for (const PlaceView& p : view.places)
        if (p.place == target_ && p.intact && !p.claimed) return &p;
    return nullptr;
}

void LevelPlayer::fail(Place place, const std::string& why) {
    failedUntil_[place] = levelNow() + kFailFor;
    hands_.note(fmt::format("leaving {} for now: {}", targetName_, why));
    if (target_ == place) target_ = nullptr;
    nextChoice_ = 0;
}

void LevelPlayer::outside(const PlayView& view, const TutorialView& tutorial) {
    if (!view.monsterActive) {  // coming out this very frame
        hands_.stick({0, 0});
        return;
    }
    if (levelNow() >= nextChoice_ || !targetIn(view)) chooseTarget(view, tutorial);
    const PlaceView* target = targetIn(view);
    if (!target) {
        roam(view);
        return;
    }
    // Touching the place without hiding: it was refused (someone was angry), so step out and
    // come in again.
    if (view.touching && view.touchingPlace == target_ && !view.anyoneAngry() &&
        now() >= backingOffUntil_ + 1.0)
        backingOffUntil_ = now() + 0.5;
    if (now() < backingOffUntil_) {
        Vec3 away = view.monster - target->position;
        hands_.stick(unit({away.x, away.z}));
        setDoing("stepping out of " + targetName_ + " to get in again");
        return;
    }
    Vec2 want;
    bool entering = false;
    if (!wayOn(view, *target, want, entering)) {
        fail(target_, "no way there");
        return;
    }
    float distance = flat(view.monster, target->position);
    if (view.anyoneAngry() && distance < kHoldOff) {
        // Nobody can hide while someone is angry: wait beside it till they have calmed down.
        hands_.stick({0, 0});
        progressSince_ = levelNow();
        setDoing("waiting by " + targetName_ + " while someone is angry");
        return;
    }
    // Progress is the way left to walk: a way round a wall first leads off.
    float left = pathLength(path_) + flat(path_.back(), target->position);
    if (left < bestDistance_ - 0.2f) {
        bestDistance_ = left;
        progressSince_ = levelNow();
    } else if (levelNow() - progressSince_ > kStuck) {
        fail(target_, "got no nearer");
        return;
    }
    setDoing((entering ? "walking into " : "walking to ") + targetName_);
    steer(view, want, tutorial.running);
}

void LevelPlayer::chooseTarget(const PlayView& view, const TutorialView& tutorial) {
    nextChoice_ = levelNow() + kLookAgain;
    auto* nav = engine_.services().find<host::nav::NavigationWorld>();
    std::vector<Watcher> watchers = view.watchers();
    std::vector<PlaceOption> options;
    std::vector<Vec3> path;
    for (const PlaceView& p : view.places) {
        PlaceOption o;
        o.usable = p.intact && !p.claimed;
        o.walk = std::numeric_limits<float>::infinity();
        if (o.usable && nav && nav->findPath(view.monster, p.position, path) &&
            flat(path.back(), p.position) <= kPlaceReach)
            o.walk = pathLength(path);
        for (Vec3 stop : view.stops)
            if (Vec3::distance(stop, p.position) <= view.scareRadius) ++o.stopsInReach;
        for (const PersonView& person : view.people) {
            if (!person.calm()) continue;
            if (Vec3::distance(person.position, p.position) <= view.scareRadius)
                ++o.peopleInReach;
            else if (person.goingTo && distanceToWay(p.position, person.position,
                                                     *person.goingTo) <= view.scareRadius)
                ++o.peopleComing;  // on their way there, or passing by on the way
        }
        o.watched = watched(watchers, p.position, kCaution);
        o.justLeft = p.place == lastPlace_;
        auto failed = failedUntil_.find(p.place);
        o.failed = failed != failedUntil_.end() && failed->second > levelNow();
        // The tutorial's arrow shows the way: only the place under it will do.
        if (tutorial.running && tutorial.arrow && o.usable) {
            float nearest = 1e9f;
            for (const PlaceView& q : view.places)
                nearest = std::min(nearest, flat(q.position, *tutorial.arrow));
            if (flat(p.position, *tutorial.arrow) > nearest + 1e-3f) o.usable = false;
        }
        options.push_back(o);
    }
    int best = choosePlace(options);
    // Keep to the place it is heading for unless another is clearly better.
    for (std::size_t i = 0; i < view.places.size(); ++i) {
        if (view.places[i].place != target_ || best < 0 || int(i) == best) continue;
        const PlaceOption& current = options[i];
        if (current.usable && !current.failed && std::isfinite(current.walk) &&
            placeScore(current) >= placeScore(options[std::size_t(best)]) - 1.0f)
            best = int(i);
    }
    Place chosen = best < 0 ? nullptr : view.places[std::size_t(best)].place;
    if (chosen == target_) return;
    target_ = chosen;
    targetName_ = chosen ? view.places[std::size_t(best)].name : "";
    bestDistance_ = 1e9f;
    progressSince_ = levelNow();
    if (chosen) hands_.note("heading for " + targetName_);
}

bool LevelPlayer::wayOn(const PlayView& view, const PlaceView& target, Vec2& want, bool& entering) {
    auto* nav = engine_.services().find<host::nav::NavigationWorld>();
    if (!nav || !nav->findPath(view.monster, target.position, path_)) return false;
    if (flat(path_.back(), target.position) > kPlaceReach) return false;
    // The path starts where the monster stands; its next corner is the way on.
    Vec3 aim = path_.back();
    for (std::size_t i = 1; i < path_.size(); ++i)
        if (flat(path_[i], view.monster) > 0.3f) {
            aim = path_[i];
            break;
        }
    entering = flat(view.monster, path_.back()) < kEnter;
    if (entering) aim = target.position;  // the path ends at the furniture: walk into it
    want = {aim.x - view.monster.x, aim.z - view.monster.z};
    return want.magnitude() > 1e-4f;
}

void LevelPlayer::steer(const PlayView& view, Vec2 want, bool careful) {
    std::vector<Watcher> watchers = view.watchers();
    Caution caution = careful ? kTutorialCaution : kCaution;
    // Clear of the other hide places too: touching one would hide the monster there.
    std::vector<Footprint> others = view.footprints(target_);
    KeepClear keep{others, view.monsterRadius + kClearance};
    auto heading = safeHeading(view.monster, want, watchers, kStep, caution, 105, keep);
    // About to be seen where it stands: any way out will do.
    if (!heading && watched(watchers, view.monster, caution))
        heading = safeHeading(view.monster, want, watchers, kStep, caution, 180, keep);
    if (heading) {
        waitingSince_ = -1;
        hands_.stick(*heading);
        return;
    }
    if (waitingSince_ < 0) waitingSince_ = levelNow();
    if (levelNow() - waitingSince_ < (careful ? kTutorialWaitForLook : kWaitForLook)) {
        hands_.stick({0, 0});
        progressSince_ = levelNow();
        setDoing("waiting for someone to look away");
        return;
    }
    hands_.stick(unit(want));  // waited long enough: on, and be seen if it must
}

void LevelPlayer::roam(const PlayView& view) {
    setDoing("looking for a hide place");
    auto* nav = engine_.services().find<host::nav::NavigationWorld>();
    bool arrived = roamPoint_ && flat(*roamPoint_, view.monster) < 0.6f;
    if (!roamPoint_ || arrived || levelNow() - roamSince_ > kRoamPatience) {
        roamPoint_.reset();
        roamSince_ = levelNow();
        std::vector<Watcher> watchers = view.watchers();
        for (int attempt = 0; nav && attempt < 8; ++attempt) {
            Vec2 c = random_.insideUnitCircle() * kRoamRadius;
            host::nav::NavMeshHit hit;
            if (nav->samplePosition({view.monster.x + c.x, view.monster.y, view.monster.z + c.y},
                                    hit, 3) &&
                flat(hit.position, view.monster) > 1.2f &&
                !watched(watchers, hit.position, kCaution)) {
                roamPoint_ = hit.position;
                break;
            }
        }
    }
    std::vector<Vec3> path;
    if (!roamPoint_ || !nav || !nav->findPath(view.monster, *roamPoint_, path) || path.size() < 2) {
        hands_.stick({0, 0});
        return;
    }
    Vec3 next = path[1];
    steer(view, {next.x - view.monster.x, next.z - view.monster.z}, false);
}

void LevelPlayer::planTap(const PlayView& view) {
    const Swing& swing = view.slider.swing;
    plannedStart_ = swing.startTime;
    slipping_ = random_.value() < float(skill_.mistakes);
    float steady = float(skill_.steadiness);
    double slip = slipping_ ? (random_.value() < 0.5f ? -1.0 : 1.0) * random_.range(1.2f, 1.8f)
                            : random_.range(-steady, steady);
    double reaction = skill_.reaction * random_.range(0.8f, 1.25f);
    tapAt_ = aimTap(swing, levelNow(), reaction, slip);
}

void LevelPlayer::hidden(const PlayView& view, const TutorialView& tutorial) {
    hands_.stick({0, 0});
    const std::string& place = lastPlaceName_;
    if (tutorial.running && !tutorial.tapButton.empty()) {
        // The tutorial has frozen the game and asks for the tap that scares.
        // Its button shows while the prompt still pops in; the tap goes once the freeze is on.
        if (tutorialButtonSince_ < 0) tutorialButtonSince_ = now();
        double waited = now() - tutorialButtonSince_;
        bool frozen = engine_.time().timeScale == 0;
        if (!tapped_ && waited >= skill_.reaction && (frozen || waited > kPromptPopIn)) {
            hands_.tap(tutorial.tapButton);
            hands_.note("tapped " + tutorial.tapButton + " as the tutorial asks");
            tapped_ = true;
        }
        setDoing("scaring as the tutorial asks");
        return;
    }
    if (tapped_) {
        setDoing("scaring from " + place);
        return;
    }
    if (view.slider.shown && view.slider.moving) {
        if (tutorial.running) {
            // The tutorial's own prompt comes with the green zone: wait for it.
            setDoing("waiting for the tutorial's prompt to scare");
            return;
        }
        if (plannedStart_ != view.slider.swing.startTime) planTap(view);
        setDoing("waiting for the green zone in " + place);
        if (tapAt_ && levelNow() >= *tapAt_ && !view.scareButton.empty()) {
            hands_.tap(view.scareButton);
            tapped_ = true;
            bool green = view.slider.value >= view.slider.swing.green;
            hands_.note(fmt::format("tapped {} at {:.2f}, {} (green from {:.2f})", view.scareButton,
                                    view.slider.value, green ? "in the green" : "in the red",
                                    view.slider.swing.green));
        }
        return;
    }
    plannedStart_ = -1;
    tapAt_.reset();
    bool someoneComing = false;
    if (const PlaceView* hideout = view.find(view.hidingPlace))
        for (const PersonView& p : view.people)
            if (p.calm() && p.goingTo &&
                Vec3::distance(*p.goingTo, hideout->position) <= view.scareRadius + 1)
                someoneComing = true;
    double patience = someoneComing ? kPatienceComing : kPatience;
    setDoing("hiding in " + place + ", waiting for someone to come near");
    if (levelNow() - hiddenSince_ > patience && !view.scareButton.empty()) {
        hands_.tap(view.scareButton);
        tapped_ = true;
        hands_.note("nobody came near " + place + "; coming out");
    }
}

}  // namespace app
