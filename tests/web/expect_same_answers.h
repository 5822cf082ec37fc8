// The test that the browser build's navigation answers as the desktop's on one case.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "nav_probe.h"
#include "web_probe.h"

namespace nav_probe {

// Within this of each other, a straight path's corners are the same corner: the browser's
// newer library moves some at tile seams by about 3 cm.
inline constexpr float kSeamTolerance = 0.05f;

inline void expectSameAnswers(const Case& c, std::uint32_t seed) {
    const Outcome desktop = runCatching(c, seed);
    ASSERT_EQ(desktop.error, "");
    const Outcome browser = runInBrowserBuild(c, seed);
    const Comparison cmp = compare(desktop, browser);
    EXPECT_GT(cmp.compared, 100) << "the probe asked too little to show anything";
    for (const std::string& m : cmp.mismatches) ADD_FAILURE() << m;
    EXPECT_LE(cmp.largest, kSeamTolerance);
    for (const std::string& d : cmp.differences) std::printf("  moved: %s\n", d.c_str());
    std::printf("%d answers compared, %zu with corners moved (at most %.2f cm)\n", cmp.compared,
                cmp.differences.size(), cmp.largest * 100);
}

}  // namespace nav_probe
