// The start-up's error boundary, the same for every front end: what fails while the services
// are composed and the scene list is loaded is printed and ends the program with exit code 2.
#pragma once

#include <functional>
#include <optional>

namespace app {

// Runs steps. Level data that cannot be loaded is printed as the loader wrote it, any other
// error as "spookhide: what"; both answer 2. Else answers what steps answers: an exit code to
// end with at once (a run that only checks the data), or nothing to go on.
std::optional<int> guardStartUp(const std::function<std::optional<int>()>& steps);

}  // namespace app
