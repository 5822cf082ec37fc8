// The browser build's overlap probe, run under Node: overlap_probe PLACEMENTS_FILE prints our
// own narrow phase's answers to the placements (overlap_probe.h) on standard output.
#include <cstdio>
#include <exception>

#include "overlap_probe.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: overlap_probe PLACEMENTS_FILE\n");
        return 2;
    }
    try {
        const std::string text = overlap_probe::answers(overlap_probe::load(argv[1]));
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "overlap_probe: %s\n", e.what());
        return 1;
    }
}
