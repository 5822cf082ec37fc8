// When to tap the scare button. The slider swings as the game moves it,
//   value(t) = (sin((t - start) * speed - pi/2) + 1) / 2,
// starting at 0, and a tap is good while the value is at least the green threshold. The
// autoplayer aims its tap at the middle of a green stretch (the top of a swing) that comes
// after it has had time to react; its slip moves the tap off the middle by a fraction of
// the stretch's half width, so a slip beyond 1 either way lands in the red.
#pragma once

#include <optional>

namespace app {

struct Swing {
    float speed = 0;      // radians per second
    float startTime = 0;  // level clock seconds when the swing began
    float green = 0;      // value from which the zone is green
};

float swingValue(const Swing& s, double t);
bool inGreen(const Swing& s, double t);
// Seconds from the middle of a green stretch to either end; 0 when the swing never reaches
// the green zone (a threshold above 1, or no speed with a threshold above 0), infinite
// when it is never anything else.
double greenHalfWidth(const Swing& s);
// The middle of the first green stretch whose middle is at or after `earliest`; `earliest`
// itself when the value is always green; none when it never is.
std::optional<double> nextGreenMiddle(const Swing& s, double earliest);
// The level-clock time to tap: the next green middle at least `reaction` seconds after
// `now`, moved by slip half widths (never before now); none when the swing is never green.
std::optional<double> aimTap(const Swing& s, double now, double reaction, double slip);

}  // namespace app
