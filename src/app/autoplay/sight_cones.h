// What the people in the house would notice, as the autoplayer judges it: a point is watched
// when it lies in a person's sight sector (within the horizontal reach and half the opening
// to either side of their heading) or within their feel radius. Walls are not taken into
// account, so a point behind one counts as watched: the judgement errs on the safe side.
#pragma once

#include <optional>
#include <span>

#include "host/core/math.h"

namespace app {

struct Watcher {
    host::Vec3 position;
    host::Vec3 forward{0, 0, 1};  // the person's heading
    float sightReach = 0;         // measured in the horizontal plane
    float sightAngle = 0;         // full opening, degrees
    float feelReach = 0;          // measured in 3D
};

// A hide place's trigger volume seen from above: a box to keep clear of on the way to another
// one, since touching it hides the monster there.
struct Footprint {
    host::Vec3 centre;
    host::Vec2 right{1, 0};    // unit axis of the half width, world x and z
    host::Vec2 forward{0, 1};  // unit axis of the half depth
    float halfWidth = 0;
    float halfDepth = 0;
};

// Whether p is within pad metres of the footprint (a box grown by pad on every side).
bool inside(const Footprint& f, host::Vec3 p, float pad);

// Slack added to every reach (metres) and to the half opening (degrees).
struct Caution {
    float metres = 0;
    float degrees = 0;
};

bool inSight(const Watcher& w, host::Vec3 p, Caution c = {});
bool inFeel(const Watcher& w, host::Vec3 p, Caution c = {});
bool watched(std::span<const Watcher> ws, host::Vec3 p, Caution c = {});

// Footprints to keep clear of and by how much; from within one (or its pad) a step may only
// lead further out, so the way out stays open and the way back in is closed.
struct KeepClear {
    std::span<const Footprint> footprints;
    float pad = 0;
};

// The horizontal unit heading to take from `from` when the way on is `want` (x and z; any
// length but zero): `want` itself when the points along a step of `step` metres stay
// unwatched and clear, else the smallest turn of it, in 15 degree steps up to maxTurn either
// way, that keeps them so (left before right on equal turns); none when there is no such one.
std::optional<host::Vec2> safeHeading(host::Vec3 from, host::Vec2 want, std::span<const Watcher> ws,
                                      float step, Caution c, float maxTurn = 105,
                                      KeepClear keep = {});

}  // namespace app
