// Level data's texts with numbers in them ("Level {0}", "{0} of {1} scared"): the slots are
// plain markers replaced as written, so no text can ask the formatter for anything else.
#pragma once

#include <string>
#include <string_view>

namespace Orvane {

// format with every slot replaced by value.
std::string FillSlot(const std::string& format, std::string_view slot, const std::string& value);

}  // namespace Orvane
