// LevelPlayer: the autoplayer's hands and judgement inside a running level. Outside, it walks
// the monster along the navigation mesh to the most promising hide place, keeping out of the
// people's sight and feel where it can, and walks into the place to hide; hidden, it waits
// for someone within reach and taps the scare button timed for the green zone, or comes out
// after a while when nobody comes. In a tutorial it does what the prompt asks: walks, hides
// where the arrow points, and taps the tutorial's button instead of the scare button.
// It acts only through its Hands (the stick and taps), never on the game's objects.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/play_view.h"
#include "app/autoplay/tutorial_view.h"
#include "host/core/math.h"
#include "host/core/random.h"

namespace host {
class Engine;
}

namespace app {

// How the autoplayer plays: fixed per seed.
struct Skill {
    double reaction = 0.3;     // seconds from seeing something to acting on it
    double mistakes = 0.1;     // chance that a scare tap slips out of the green
    double steadiness = 0.45;  // largest slip of a good tap, in green half widths
};

class LevelPlayer {
public:
    class Hands {
    public:
        virtual ~Hands() = default;
        virtual void stick(host::Vec2 axes) = 0;
        virtual void tap(const std::string& objectName) = 0;
        virtual void note(const std::string& text) = 0;
    };

    LevelPlayer(host::Engine& engine, Hands& hands, const Skill& skill, host::Random& random);

    // Looks and acts for this frame.
    void frame(const PlayView& view, const TutorialView& tutorial);
    // What it is doing, for the account of a run cut short.
    const std::string& doing() const { return doing_; }

private:
    using Place = const Orvane::HidePlaceComponent*;

    double levelNow() const;
    double now() const;  // unscaled: reactions go on while the game is frozen
    void setDoing(std::string what);

    void outside(const PlayView& view, const TutorialView& tutorial);
    void hidden(const PlayView& view, const TutorialView& tutorial);
    void chooseTarget(const PlayView& view, const TutorialView& tutorial);
    // The way on from the monster to the target along the mesh; false when there is none.
    bool wayOn(const PlayView& view, const PlaceView& target, host::Vec2& want, bool& entering);
    void steer(const PlayView& view, host::Vec2 want, bool careful);
    void roam(const PlayView& view);
    void planTap(const PlayView& view);
    const PlaceView* targetIn(const PlayView& view) const;
    void fail(Place place, const std::string& why);

    host::Engine& engine_;
    Hands& hands_;
    Skill skill_;
    host::Random& random_;
    std::string doing_;

    // Outside
    Place target_ = nullptr;
    std::string targetName_;
    double nextChoice_ = 0;
    std::vector<host::Vec3> path_;
    std::map<Place, double> failedUntil_;
    Place lastPlace_ = nullptr;
    std::string lastPlaceName_;
    float bestDistance_ = 1e9f;
    double progressSince_ = 0;
    double waitingSince_ = -1;  // standing still for a person to look away
    double backingOffUntil_ = -1;
    std::optional<host::Vec3> roamPoint_;
    double roamSince_ = 0;

    // Hidden
    bool wasHiding_ = false;
    double hiddenSince_ = 0;
    bool tapped_ = false;          // the scare button was tapped in this hide
    float plannedStart_ = -1;      // the swing the tap is planned for
    std::optional<double> tapAt_;  // level clock
    bool slipping_ = false;        // this tap is a mistimed one
    double tutorialButtonSince_ = -1;
};

}  // namespace app
