/*
 * Runs the steps in one try block whose handlers are tried in order, data errors before the
 * general case; both fall through to 2.
 */
#include "app/compose/start_up_errors.h"

#include <cstdio>
#include <exception>

#include "host/data/errors.h"

namespace app {

std::optional<int> guardStartUp(const std::function<std::optional<int>()>& steps) {
    try {
        return steps();
    } catch (const host::data::DataLoadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "spookhide: %s\n", e.what());
    }
    return 2;
}

}  // namespace app
