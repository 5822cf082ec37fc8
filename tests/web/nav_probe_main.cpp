// The browser build's navigation probe, run under Node: nav_probe CASE_FILE SEED prints the
// answers (nav_probe.h) as text lines on standard output.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "nav_probe.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: nav_probe CASE_FILE SEED\n");
        return 2;
    }
    try {
        const nav_probe::Case c = nav_probe::load(argv[1]);
        const std::string text = nav_probe::toText(nav_probe::runCatching(
            c, static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10))));
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nav_probe: %s\n", e.what());
        return 1;
    }
}
