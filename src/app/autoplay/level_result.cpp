/*
 * Puts one level's result into a line of text, without the parts that don't apply.
 */
#include "app/autoplay/level_result.h"

#include <fmt/format.h>

namespace app {

std::string describe(const LevelResult& r) {
    std::string outcome = r.won ? "won" : "lost";
    std::string why = r.why.empty() ? "" : " (" + r.why + ")";
    // With toScare 0 the target is unknown, so 3 scared reads "3", not "3 of 0".
    std::string scared =
        r.toScare > 0 ? fmt::format("{} of {}", r.scared, r.toScare) : fmt::format("{}", r.scared);
    return fmt::format(
        "level {}{} {} in {:.1f} s{}: {} people scared, {} of {} hide places wrecked", r.level,
        r.tutorial ? " (tutorial)" : "", outcome, r.seconds, why, scared, r.wrecked, r.places);
}

}  // namespace app
