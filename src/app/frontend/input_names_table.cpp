// The browser build's input names: the key names its keyboard gives (key_names), as there is
// no SDL to ask.
#include "app/frontend/input_names.h"
#include "app/frontend/key_names.h"

namespace app::frontend {

bool isInputName(std::string_view name) {
    return isKnownKeyName(name);
}

}  // namespace app::frontend
