// roomBounds: the box a level's room takes up, world space, from its solid colliders (floor,
// walls, furniture), the same geometry the navigation bake reads. Triggers and the walkers'
// own colliders are left out. None for a level without solid colliders.
#pragma once

#include <optional>

#include "host/core/game_object.h"
#include "host/render/view_confine.h"

namespace Orvane {

std::optional<host::render::ViewBox> roomBounds(const host::GameObject& level);

}  // namespace Orvane
