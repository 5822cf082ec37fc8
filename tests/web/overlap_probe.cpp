/*
 * Flattens pairs of shapes into 32-bit words for a file, rebuilds them from it, and turns each
 * pair into a line of text that holds the overlap and a squared distance. Floats pass through as
 * their bits, in the file and in the text, so no rounding can hide or create a difference. The put
 * and take functions mirror each other word for word, and kWords must match what they write for
 * one shape.
 */
#include "overlap_probe.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "host/physics/shape_overlap.h"

namespace overlap_probe {
namespace {

using host::Vec3;
using host::physics::ShapeKind;
using host::physics::WorldShape;

// Float bits by copy (this build's library has no std::bit_cast).
std::uint32_t bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
float fromBits(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// A shape as 32-bit words: kind, capsule axis, then every float of it.
constexpr std::size_t kWords = 2 + 3 + 9 + 3 + 2 + 6;

void put(std::vector<std::uint32_t>& out, Vec3 v) {
    for (float f : {v.x, v.y, v.z}) out.push_back(bits(f));
}

// Moves the caller's pointer on by the three words it read, so calls in a row walk through the
// shape.
Vec3 take(const std::uint32_t*& in) {
    Vec3 v{fromBits(in[0]), fromBits(in[1]), fromBits(in[2])};
    in += 3;
    return v;
}

// The order written here is the file's layout; a field added needs the same place in take and a
// larger kWords.
void put(std::vector<std::uint32_t>& out, const WorldShape& s) {
    out.push_back(static_cast<std::uint32_t>(s.kind));
    out.push_back(static_cast<std::uint32_t>(s.capsuleAxis));
    put(out, s.center);
    for (const Vec3& axis : s.axes) put(out, axis);
    put(out, s.halfExtents);
    out.push_back(bits(s.radius));
    out.push_back(bits(s.halfSegment));
    put(out, s.aabbMin);
    put(out, s.aabbMax);
}

WorldShape take(const std::uint32_t*& in, const std::string& path) {
    WorldShape s;
    // Checked before use: the first word becomes an enum value and the second later indexes the
    // shape's three axes.
    if (in[0] > static_cast<std::uint32_t>(ShapeKind::Capsule) || in[1] > 2)
        throw std::runtime_error(path + ": not a shape placement file");
    s.kind = static_cast<ShapeKind>(in[0]);
    s.capsuleAxis = static_cast<int>(in[1]);
    in += 2;
    s.center = take(in);
    for (Vec3& axis : s.axes) axis = take(in);
    s.halfExtents = take(in);
    s.radius = fromBits(*in++);
    s.halfSegment = fromBits(*in++);
    s.aabbMin = take(in);
    s.aabbMax = take(in);
    return s;
}

// The round shapes' cores, as the narrow phase takes them.
void coreOf(const WorldShape& s, Vec3& p0, Vec3& p1) {
    // A sphere's core is its centre, so both ends coincide; a capsule at the origin along an
    // upright axis with halfSegment 0.5 runs from y -0.5 to 0.5.
    const Vec3 half = s.kind == ShapeKind::Sphere ? Vec3{} : s.axes[s.capsuleAxis] * s.halfSegment;
    p0 = s.center - half;
    p1 = s.center + half;
}

}  // namespace

void save(const std::vector<Placement>& placements, const std::string& path) {
    std::vector<std::uint32_t> words;
    words.reserve(placements.size() * kWords * 2);
    for (const Placement& p : placements) {
        put(words, p.a);
        put(words, p.b);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()),
              static_cast<std::streamsize>(words.size() * sizeof(std::uint32_t)));
    // Flushing pushes out the buffered bytes, so a failed write shows here instead of going
    // unnoticed when the stream closes.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::vector<Placement> load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.eof() && in.fail()) throw std::runtime_error("cannot read " + path);
    // 25 words a shape, two shapes, 4 bytes a word: 200 bytes a pair. A file of 400 bytes holds
    // two placements; one of 300 is refused.
    constexpr std::size_t kPairBytes = kWords * 2 * sizeof(std::uint32_t);
    if (bytes.empty() || bytes.size() % kPairBytes != 0)
        throw std::runtime_error(path + ": not a whole number of shape placements");
    std::vector<std::uint32_t> words(bytes.size() / sizeof(std::uint32_t));
    std::memcpy(words.data(), bytes.data(), bytes.size());
    std::vector<Placement> placements;
    // The size check above guarantees whole pairs, so the two takes never read past the last word.
    for (const std::uint32_t* at = words.data(); at < words.data() + words.size();) {
        Placement p;
        p.a = take(at, path);
        p.b = take(at, path);
        placements.push_back(p);
    }
    return placements;
}

std::string answers(const std::vector<Placement>& placements) {
    using namespace host::physics;
    std::string text;
    char line[32];
    for (const Placement& p : placements) {
        const bool boxA = p.a.kind == ShapeKind::Box, boxB = p.b.kind == ShapeKind::Box;
        // Stays 0 for two boxes, which have no core to measure from.
        float d2 = 0;
        Vec3 a0, a1, b0, b1;
        if (!boxA) coreOf(p.a, a0, a1);
        if (!boxB) coreOf(p.b, b0, b1);
        // For a pair with a round shape exactly one of these three cases applies. Radii are not
        // subtracted, so d2 can be above 0 while the shapes overlap.
        if (boxA && !boxB) d2 = segmentBoxDistanceSquared(b0, b1, p.a);
        if (!boxA && boxB) d2 = segmentBoxDistanceSquared(a0, a1, p.b);
        if (!boxA && !boxB) d2 = segmentSegmentDistanceSquared(a0, a1, b0, b1);
        // An overlapping pair with a squared distance of 0.25 gives "1 3e800000".
        std::snprintf(line, sizeof line, "%d %08x\n", shapesOverlap(p.a, p.b) ? 1 : 0, bits(d2));
        text += line;
    }
    return text;
}

}  // namespace overlap_probe
