/*
 * Builds the error text from the component's class name, its object's path and the description of
 * the problem.
 */
#include "framework/errors.h"

#include "host/core/component.h"
#include "host/core/game_object.h"

namespace Orvane {

MisconfiguredData::MisconfiguredData(const host::Component& where, std::string_view what)
    : std::runtime_error(std::string(where.className()) + " on " + where.gameObject().path() +
                         ": " + std::string(what)) {}

}  // namespace Orvane
