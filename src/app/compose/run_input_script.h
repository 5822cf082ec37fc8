// The input script a run plays (--input), read before the run starts by whichever runner
// plays it, so a bad script ends every kind of run the same way.
#pragma once

#include <optional>

#include "app/compose/command_line.h"
#include "app/headless/input_script.h"

namespace app {

// Reads the script the options name into script (left empty without --input). False after
// printing why the script cannot be read; the run then ends with exit code 2.
bool readRunInputScript(const RunOptions& options, std::optional<InputScript>& script);

}  // namespace app
