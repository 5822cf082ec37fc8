/*
 * Carries one case through the browser build and sets its outcome against the desktop's. The case
 * travels to Node as a temporary file and the answers come back as text, parsed into the same
 * Outcome type the desktop side uses. The comparison pairs answers by kind and index, then sorts
 * each pair into equal, moved or mismatched. Paths whose corner counts disagree are measured as
 * lines in space instead of number by number.
 */
#include "web_probe.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

#include "node_program.h"

namespace nav_probe {
namespace {

std::string describe(const Answer& a) {
    std::ostringstream s;
    s << a.kind << ' ' << a.index;
    return s.str();
}

// The answer's numbers, cut short.
std::string show(const Answer& a) {
    std::ostringstream s;
    s << "ints";
    for (std::size_t i = 0; i < a.ints.size() && i < 12; ++i) s << ' ' << a.ints[i];
    if (a.ints.size() > 12) s << " ...";
    s << " coords";
    for (std::size_t i = 0; i < a.coords.size() && i < 9; ++i) s << ' ' << a.coords[i];
    if (a.coords.size() > 9) s << " ...";
    return s.str();
}

// How far the farthest corner of one path (x, y, z triples) lies from the other path.
float farthestFrom(const std::vector<float>& from, const std::vector<float>& path) {
    auto corner = [](const std::vector<float>& v, std::size_t i) {
        return host::Vec3{v[i * 3], v[i * 3 + 1], v[i * 3 + 2]};
    };
    const std::size_t n = path.size() / 3;
    float farthest = 0;
    for (std::size_t i = 0; i < from.size() / 3; ++i) {
        const host::Vec3 p = corner(from, i);
        // Starting from the first corner lets a path of a single corner work, since the segment
        // loop then never runs. An empty path gives 1e9, so it can't pass for a close match.
        float nearest = n ? host::Vec3::distance(p, corner(path, 0)) : 1e9f;
        for (std::size_t k = 1; k < n; ++k) {
            const host::Vec3 a = corner(path, k - 1), ab = corner(path, k) - a;
            const float len2 = host::Vec3::dot(ab, ab);
            // Clamping keeps the nearest point on the segment: for a = (0,0,0), ab = (4,0,0) and p
            // = (7,0,4), 28/16 = 1.75 becomes 1 and the distance is 5, measured to the end.
            // Repeated corners have zero length and would divide by zero.
            const float t =
                len2 > 0 ? std::clamp(host::Vec3::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            nearest = std::min(nearest, host::Vec3::distance(p, a + ab * t));
        }
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

}  // namespace

Outcome runInBrowserBuild(const Case& c, std::uint32_t seed) {
    // Process id and seed together keep concurrent runs from overwriting each other's case.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("nav_probe_case_" + std::to_string(::getpid()) + "_" + std::to_string(seed) + ".bin");
    save(c, file);
    return fromText(web_test::runUnderNode(SPOOK_WEB_PROBE, file, std::to_string(seed)));
}

Comparison compare(const Outcome& desktop, const Outcome& browser) {
    Comparison c;
    if (desktop.error != browser.error)
        c.mismatches.push_back("errors: desktop '" + desktop.error + "', browser '" +
                               browser.error + "'");
    // Holds pointers into browser.answers, so a reference taken from it outlives the erase below.
    // Whatever is never erased had no desktop partner.
    std::map<std::pair<std::string, int>, const Answer*> theirs;
    for (const Answer& b : browser.answers) theirs[{b.kind, b.index}] = &b;
    for (const Answer& d : desktop.answers) {
        auto it = theirs.find({d.kind, d.index});
        if (it == theirs.end()) {
            c.mismatches.push_back(describe(d) + ": the browser build gave no answer");
            continue;
        }
        const Answer& b = *it->second;
        theirs.erase(it);
        ++c.compared;
        const bool mayDiffer = coordsMayDiffer(d.kind);
        const bool sameShape = d.ints == b.ints && d.coords.size() == b.coords.size();
        // A walk that steered by a moved corner may take other steps: only where it ends is
        // compared then. A straight path may have a corner more or less where three lie
        // nearly in a line: the two are compared as lines then.
        const bool walkElsewhere = d.kind == "walk" && !sameShape;
        const bool otherCorners = d.kind == "straight" && !sameShape;
        if (!sameShape && !walkElsewhere && !otherCorners) {
            c.mismatches.push_back(describe(d) + ": desktop " + show(d) + "; browser " + show(b));
            continue;
        }
        float largest = 0;
        if (otherCorners) {
            // Measured both ways, because a path that stops short lies wholly on the longer one:
            // ending at 1 m instead of 5 m along a line gives 0 one way and 4 the other.
            largest = std::max(farthestFrom(d.coords, b.coords), farthestFrom(b.coords, d.coords));
        } else if (walkElsewhere) {
            // Counts back from the end because the lengths may differ; the last three numbers are
            // the final x, y, z.
            for (std::size_t k = 1; k <= 3 && k <= d.coords.size() && k <= b.coords.size(); ++k)
                largest = std::max(largest, std::fabs(d.coords[d.coords.size() - k] -
                                                      b.coords[b.coords.size() - k]));
        } else {
            for (std::size_t k = 0; k < d.coords.size(); ++k)
                largest = std::max(largest, std::fabs(d.coords[k] - b.coords[k]));
        }
        if (largest == 0) continue;
        if (!mayDiffer) {
            c.mismatches.push_back(describe(d) + ": coordinates differ by " +
                                   std::to_string(largest) + " m");
            continue;
        }
        c.largest = std::max(c.largest, largest);
        c.differences.push_back(describe(d) + ": " + std::to_string(largest * 100) + " cm");
    }
    for (const auto& [key, b] : theirs)
        c.mismatches.push_back(describe(*b) + ": the desktop build gave no answer");
    return c;
}

}  // namespace nav_probe
