// Our own narrow phase in the browser build against the desktop's on the same placements, bit
// for bit: random placements of every pair of shape kinds, and placements at the very edge of
// contact (found by halving the gap down to the last float), where a difference in the
// arithmetic of the two builds would show first.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/physics/shape_overlap.h"
#include "node_program.h"
#include "overlap_probe.h"

namespace {

using host::Quat;
using host::Vec3;
using host::physics::ShapeKind;
using host::physics::WorldShape;
using overlap_probe::Placement;

WorldShape randomShape(ShapeKind kind, Vec3 center, std::mt19937& rng) {
    std::uniform_real_distribution<float> size(0.05f, 1.0f), angle(0, 360);
    WorldShape s;
    s.kind = kind;
    s.center = center;
    const Quat r = Quat::euler({angle(rng), angle(rng), angle(rng)});
    s.axes[0] = r * Vec3::right();
    s.axes[1] = r * Vec3::up();
    s.axes[2] = r * Vec3::forward();
    if (kind == ShapeKind::Box) s.halfExtents = {size(rng), size(rng), size(rng)};
    if (kind != ShapeKind::Box) s.radius = size(rng) * 0.6f;
    if (kind == ShapeKind::Capsule) {
        s.halfSegment = size(rng);
        s.capsuleAxis = static_cast<int>(rng() % 3);
    }
    s.computeBounds();
    return s;
}

WorldShape movedTo(WorldShape s, Vec3 center) {
    s.center = center;
    s.computeBounds();
    return s;
}

std::vector<Placement> placements() {
    const ShapeKind kinds[] = {ShapeKind::Box, ShapeKind::Capsule, ShapeKind::Sphere};
    std::mt19937 rng(2027);
    std::uniform_real_distribution<float> offset(-1.5f, 1.5f), unit(-1, 1);
    std::vector<Placement> out;
    for (ShapeKind ka : kinds)
        for (ShapeKind kb : kinds)
            for (int i = 0; i < 600; ++i) {
                const WorldShape a = randomShape(ka, {}, rng);
                const WorldShape b = randomShape(kb, {offset(rng), offset(rng), offset(rng)}, rng);
                out.push_back({a, b});
                // b slid out from a's centre along a direction until they part: the last
                // float step that touches and the first that does not.
                Vec3 d{unit(rng), unit(rng), unit(rng)};
                if (d.magnitude() < 0.1f) d = {1, 0, 0};
                d = d.normalized();
                float in = 0, apart = 4;
                for (int step = 0; step < 60 && in < apart; ++step) {
                    const float mid = in + (apart - in) * 0.5f;
                    if (mid <= in || mid >= apart) break;
                    const bool touch = host::physics::shapesOverlap(a, movedTo(b, d * mid));
                    (touch ? in : apart) = mid;
                }
                out.push_back({a, movedTo(b, d * in)});
                out.push_back({a, movedTo(b, d * apart)});
            }
    return out;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST(OverlapWeb, RandomPlacementsAndTheEdgeOfContactGetTheSameAnswersInBothBuilds) {
    const std::vector<Placement> all = placements();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("overlap_probe_" + std::to_string(::getpid()) + ".bin");
    overlap_probe::save(all, file.string());
    const std::string desktop = overlap_probe::answers(all);
    const std::string browser = web_test::runUnderNode(SPOOK_OVERLAP_PROBE, file);
    const std::vector<std::string> ours = lines(desktop), theirs = lines(browser);
    ASSERT_EQ(theirs.size(), all.size())
        << "the browser build answered another number of placements";
    int differing = 0, touching = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        touching += ours[i][0] == '1';
        if (ours[i] == theirs[i] || ++differing > 5) continue;
        const Placement& p = all[i];
        ADD_FAILURE() << "placement " << i << " (kinds " << int(p.a.kind) << " and "
                      << int(p.b.kind) << ", b at " << p.b.center.x << ", " << p.b.center.y << ", "
                      << p.b.center.z << "): desktop '" << ours[i] << "', browser '" << theirs[i]
                      << "'";
    }
    EXPECT_EQ(differing, 0) << "placements answered otherwise in the browser build";
    // Both answers are asked often.
    EXPECT_GT(touching, static_cast<int>(all.size()) / 4);
    EXPECT_LT(touching, static_cast<int>(all.size()) * 3 / 4);
}

}  // namespace
