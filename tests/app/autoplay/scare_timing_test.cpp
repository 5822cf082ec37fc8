/*
 * Checks the arithmetic that times a tap on a swinging slider: where the swing stands, when it is
 * next green and for how long, and when to tap. The first two tests compare single results with
 * figures worked out by hand. The later ones let aimTap choose a moment and put it to inGreen, so
 * the two have to agree on what green is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/autoplay/scare_timing.h"

namespace {

using app::Swing;

constexpr double kPi = 3.141592653589793;

TEST(ScareTiming, TheSwingStartsAtZeroAndTopsOutHalfAPeriodLater) {
    Swing s{2, 10, 0.7f};
    EXPECT_NEAR(app::swingValue(s, 10), 0, 1e-6);
    EXPECT_NEAR(app::swingValue(s, 10 + kPi / 2), 1, 1e-6);
    EXPECT_NEAR(app::swingValue(s, 10 + kPi), 0, 1e-6);
    EXPECT_NEAR(app::swingValue(s, 10 + kPi / 4), 0.5, 1e-6);
    // The threshold is 0.7: the top, at 1, is above it, and 0.5 a quarter period after the start
    // is below.
    EXPECT_TRUE(app::inGreen(s, 10 + kPi / 2));
    EXPECT_FALSE(app::inGreen(s, 10 + kPi / 4));
}

TEST(ScareTiming, GreenStretchesAreCentredOnTheTopsAndAsWideAsTheThresholdAllows) {
    struct Case {
        const char* name;
        Swing swing;
        double earliest;
        std::optional<double> middle;
        double halfWidth;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The widths follow from a value of (1 - cos(speed * t)) / 2. For 0.9 that needs cos(2t) <=
    // -0.8, so green opens at acos(-0.8) / 2 = 1.249 and closes as far past the top at 1.571, a
    // half width of 0.322.
    const Case cases[] = {
        // speed 2: period pi, tops at start + pi/2 + k pi.
        {"first top", {2, 10, 0.5f}, 10, 10 + kPi / 2, kPi / 4},
        {"past a top: the next one", {2, 10, 0.5f}, 10 + kPi / 2 + 0.01, 10 + 3 * kPi / 2, kPi / 4},
        {"exactly on a top", {2, 10, 0.5f}, 10 + 3 * kPi / 2, 10 + 3 * kPi / 2, kPi / 4},
        {"before the swing began", {2, 10, 0.5f}, 0, 10 + kPi / 2, kPi / 4},
        {"high threshold: narrow", {2, 0, 0.9f}, 0, kPi / 2, (kPi - std::acos(-0.8)) / 2},
        {"threshold 1: only the top", {2, 0, 1}, 0, kPi / 2, 0},
        {"threshold 0: always green", {2, 0, 0}, 3.5, 3.5, inf},
        {"threshold above 1: never green", {2, 0, 1.01f}, 0, std::nullopt, 0},
        {"a still slider with a threshold", {0, 0, 0.3f}, 0, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        auto m = app::nextGreenMiddle(c.swing, c.earliest);
        ASSERT_EQ(m.has_value(), c.middle.has_value()) << c.name;
        if (m) {
            EXPECT_NEAR(*m, *c.middle, 1e-9) << c.name;
        }
        double w = app::greenHalfWidth(c.swing);
        // The difference of two infinities is not a number, so the endless stretch is compared by
        // equality.
        if (std::isinf(c.halfWidth)) {
            EXPECT_EQ(w, c.halfWidth) << c.name;
        } else {
            EXPECT_NEAR(w, c.halfWidth, 1e-6) << c.name;  // thresholds are single precision
        }
    }
}

TEST(ScareTiming, AnAimedTapLandsInGreenUnlessItSlipsPastTheStretch) {
    // Speeds and thresholds of the kind levels use; the tap is judged by the game's own test.
    for (float speed : {1.5f, 3.0f, 6.0f})
        for (float green : {0.3f, 0.7f, 0.95f})
            for (double now : {12.0, 12.8, 20.3}) {
                Swing s{speed, 12, green};
                // A slip counts in half widths of the green stretch, so anything between -1 and 1
                // still lands in it.
                for (double slip : {-0.9, -0.5, 0.0, 0.5, 0.9}) {
                    auto t = app::aimTap(s, now, 0.3, slip);
                    ASSERT_TRUE(t.has_value());
                    EXPECT_GE(*t, now);
                    EXPECT_TRUE(app::inGreen(s, *t))
                        << "speed " << speed << " green " << green << " slip " << slip;
                }
                // At threshold 0.3 half a stretch is 1.98 radians of the swing; 1.3 of them is
                // 2.58, short of the next stretch, which opens 4.30 from the top.
                for (double slip : {-1.3, 1.3}) {
                    auto t = app::aimTap(s, now, 0.3, slip);
                    ASSERT_TRUE(t.has_value());
                    // Only a slip back to before now can be saved by waiting for now.
                    if (*t > now) {
                        EXPECT_FALSE(app::inGreen(s, *t)) << "slip " << slip;
                    }
                }
            }
}

TEST(ScareTiming, TheTapWaitsForTheReactionAndNeverForANeverGreenSwing) {
    Swing s{2, 0, 0.5f};                   // tops at pi/2 + k pi
    auto t = app::aimTap(s, 1.5, 0.3, 0);  // the top at 1.57 comes before a reaction can
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, 3 * kPi / 2, 1e-9);
    EXPECT_FALSE(app::aimTap({2, 0, 1.2f}, 0, 0.3, 0).has_value());
    // An endless stretch has no width to scale the slip by, so the 0.5 changes nothing: 4 + 0.3.
    EXPECT_EQ(app::aimTap({2, 0, 0}, 4, 0.3, 0.5), 4.3);  // always green: as soon as it can
}

}  // namespace
