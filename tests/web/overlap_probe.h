// Shape placements for our own narrow phase in both builds: the desktop build makes them and
// writes them to a file bit for bit, the browser build's probe reads them back, and each build
// answers every placement (whether the shapes overlap, and the exact squared distance of the
// round shapes' cores) in the same text, so the two texts must be equal byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/physics/world_shape.h"

namespace overlap_probe {

struct Placement {
    host::physics::WorldShape a, b;
};

// Throws std::runtime_error naming the file when it cannot be written or read whole.
void save(const std::vector<Placement>& placements, const std::string& path);
std::vector<Placement> load(const std::string& path);

// One line a placement: "1" or "0" for the overlap, and for a pair with a round shape the
// squared distance between the cores (or from the core to the box) as its float's bits.
std::string answers(const std::vector<Placement>& placements);

}  // namespace overlap_probe
