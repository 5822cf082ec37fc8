// The navigation probe: bakes one input and asks the mesh a fixed, seeded set of questions
// (nearest polygons, paths, straight paths, corridor walks, obstacle cuts), the same in the
// desktop build and in the browser build, so the two backends' answers can be compared.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/nav/nav_mesh.h"

namespace nav_probe {

struct Case {
    host::nav::BakeInput input;
    host::nav::BakeSettings settings;
    std::size_t tileBuildBytes = 0;  // the tile cache's working memory; 0: as planned
};

// One answer: what was asked (kind and number), its whole numbers (refs, counts, flags) and
// its coordinates.
struct Answer {
    std::string kind;
    int index = 0;
    std::vector<std::int64_t> ints;
    std::vector<float> coords;
};

// Kinds whose coordinates may differ between the builds' library versions (straight-path
// corners at tile seams, and the walks that steer by them); all others must be equal.
bool coordsMayDiffer(const std::string& kind);

std::vector<Answer> run(const Case& c, std::uint32_t seed);

// A bake that fails ends the run with its message in `error`.
struct Outcome {
    std::vector<Answer> answers;
    std::string error;
};
Outcome runCatching(const Case& c, std::uint32_t seed);

// Answers as text lines and back (floats exactly, as their bits).
std::string toText(const Outcome& o);
Outcome fromText(const std::string& text);

// Cases as files, for the browser build's probe to read.
void save(const Case& c, const std::filesystem::path& file);
Case load(const std::filesystem::path& file);

}  // namespace nav_probe
