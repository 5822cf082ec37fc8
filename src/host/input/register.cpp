#include "host/input/register.h"

namespace host::input {
void registerClasses(host::data::Registry& /*registry*/) {}
}  // namespace host::input
