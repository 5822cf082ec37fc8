/*
 * Builds the filled text in one pass, resuming the search in the format past each slot, so slot
 * text inside the value stays as it is.
 */
#include "level/text_slots.h"

namespace Orvane {

std::string FillSlot(const std::string& format, std::string_view slot, const std::string& value) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = format.find(slot); at != std::string::npos;
         at = format.find(slot, from)) {
        out.append(format, from, at - from);
        out += value;
        from = at + slot.size();
    }
    out.append(format, from);
    return out;
}

}  // namespace Orvane
