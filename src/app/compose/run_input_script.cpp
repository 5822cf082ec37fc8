/*
 * Loads the script only when an input file is named; a ScriptError becomes one line on stderr and
 * false, other exceptions pass through.
 */
#include "app/compose/run_input_script.h"

#include <cstdio>

namespace app {

bool readRunInputScript(const RunOptions& options, std::optional<InputScript>& script) {
    if (options.inputFile.empty()) return true;
    try {
        script = InputScript::load(options.inputFile);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "spookhide: %s\n", e.what());
        return false;
    }
    return true;
}

}  // namespace app
