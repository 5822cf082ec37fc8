// Runs the browser build's navigation probe under Node on a case and compares its answers
// with the desktop build's on the same case.
#pragma once

#include <string>
#include <vector>

#include "nav_probe.h"

namespace nav_probe {

// The browser build's answers; throws std::runtime_error when it cannot be run (the web
// preset not built: ./test builds it).
Outcome runInBrowserBuild(const Case& c, std::uint32_t seed);

struct Comparison {
    std::vector<std::string> mismatches;   // answers that must be equal and are not
    std::vector<std::string> differences;  // straight-path and walk coordinates that moved
    float largest = 0;                     // metres, the largest of those
    int compared = 0;
};
Comparison compare(const Outcome& desktop, const Outcome& browser);

}  // namespace nav_probe
