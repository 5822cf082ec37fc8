/*
 * Draws seeded questions, puts them to a navigation mesh and records the replies as whole numbers
 * and floats. run notes the fresh mesh first, then asks for nearest polygons, paths with their
 * corners and surface moves, and walks, and last adds and removes obstacles. One generator's state
 * runs through all of it, so a draw added or moved changes the questions after it. A case reaches
 * another process through save and load as raw binary, and answers come back through toText and
 * fromText, so each pair must keep to one layout.
 */
#include "nav_probe.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/nav/nav_backend.h"
#include "host/nav/path_corridor.h"

namespace nav_probe {
namespace {

using host::Vec3;
using host::nav::NavMesh;
using host::nav::PolyRef;
using host::nav::StraightPoint;

constexpr int kNearest = 200, kPaths = 100, kWalks = 30, kObstacles = 6;
constexpr int kMaxPath = 256, kMaxCorners = 32;

// A small generator that gives the same numbers in every build.
struct Rng {
    std::uint32_t s;
    // Xorshift: a zero state would stay zero forever, so the seed must not be 0.
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the result is at
    // least 0 and stays below 1.
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    float in(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

// Braces evaluate left to right, so x, y and z take their draws in the same order under every
// compiler; function arguments would not promise that.
Vec3 pointIn(Rng& r, const NavMesh::Bounds& b) {
    return {r.in(b.min.x, b.max.x), r.in(b.min.y, b.max.y), r.in(b.min.z, b.max.z)};
}

void addVec(Answer& a, Vec3 v) {
    a.coords.insert(a.coords.end(), {v.x, v.y, v.z});
}

// The hash goes out as two 32-bit halves, each of which fits a signed 64-bit number.
void summary(std::vector<Answer>& out, const NavMesh& mesh, int index) {
    const host::nav::MeshSummary s = mesh.summary();
    out.push_back({"mesh",
                   index,
                   {s.tiles, s.polygons, s.vertices, static_cast<std::int64_t>(s.hash >> 32),
                    static_cast<std::int64_t>(s.hash & 0xffffffffu)},
                   {}});
}

// Walks a corridor from a to b as an agent does: toward the next corner, 0.1 m a step.
Answer walk(const NavMesh& mesh, int index, Vec3 a, Vec3 b) {
    Answer ans{"walk", index, {}, {}};
    const Vec3 ext{2, 4, 2};
    Vec3 start, end;
    const PolyRef from = mesh.findNearestPoly(a, ext, start);
    const PolyRef to = mesh.findNearestPoly(b, ext, end);
    // An end with no polygon near it still gives an answer, an empty one, so the number of walks
    // stays the same.
    if (!from || !to) return ans;
    PolyRef polys[kMaxPath];
    const int n = mesh.findPath(from, to, start, end, polys, kMaxPath).count;
    if (!n) return ans;
    // A path that stops short of the goal's polygon gets its end moved onto the last polygon it
    // did reach.
    if (polys[n - 1] != to) end = mesh.closestPointOnPoly(polys[n - 1], end);
    host::nav::PathCorridor corridor(kMaxPath);
    corridor.reset(from, start);
    corridor.setCorridor(end, polys, n);
    int steps = 0;
    for (; steps < 400; ++steps) {
        StraightPoint corners[8];
        const int c = corridor.findCorners(mesh, corners, 8);
        if (c == 0) break;
        Vec3 pos = corridor.position(), next = corners[0].position;
        Vec3 d{next.x - pos.x, 0, next.z - pos.z};
        const float len = std::hypot(d.x, d.z);
        // At the corner already, as seen from above; this also keeps the division by len below
        // from meeting zero.
        if (len < 1e-4f) break;
        const float stepLen = std::min(0.1f, len);
        // With the corner 0.25 m off, stepLen / len is 0.1 / 0.25, so the step covers 0.4 of d;
        // within 0.1 m it covers all of d and does not overshoot.
        corridor.movePosition(pos + d * (stepLen / len), mesh);
        // A walk that ends after 60 steps records steps 0, 25 and 50 here, then its last position
        // below.
        if (steps % 25 == 0) addVec(ans, corridor.position());
    }
    ans.ints = {steps, corridor.size(), corridor.firstPoly()};
    addVec(ans, corridor.position());
    return ans;
}

}  // namespace

bool coordsMayDiffer(const std::string& kind) {
    return kind == "straight" || kind == "walk";
}

std::vector<Answer> run(const Case& c, std::uint32_t seed) {
    std::vector<Answer> out;
    // This bake's result is not kept: the mesh below is made from the input and settings alone. It
    // runs first so that working memory too small for a tile throws before any question is asked.
    if (c.tileBuildBytes) {
        host::nav::BakePlan plan = host::nav::planBake(c.input, c.settings);
        plan.tileBuildBytes = c.tileBuildBytes;
        host::nav::bakeNavBackend(c.input, plan);
    }
    NavMesh mesh(c.input, c.settings);
    summary(out, mesh, 0);
    const NavMesh::Bounds b = mesh.bounds();
    Rng r{seed ? seed : 1};

    for (int i = 0; i < kNearest; ++i) {
        const Vec3 p = pointIn(r, b);
        Vec3 at{0, 0, 0};
        const PolyRef ref = mesh.findNearestPoly(p, {1.5f, 3, 1.5f}, at);
        Answer a{"nearest", i, {ref}, {}};
        // A miss is recorded as the zero ref alone, without coordinates, so a hit in one build and
        // a miss in the other differ in length too.
        if (ref) {
            addVec(a, at);
            float h = -1;
            a.ints.push_back(mesh.polyHeight(ref, at, h));
            a.coords.push_back(h);
        }
        out.push_back(a);
    }
    for (int i = 0; i < kPaths; ++i) {
        const Vec3 p = pointIn(r, b), q = pointIn(r, b);
        Vec3 s, e;
        const PolyRef from = mesh.findNearestPoly(p, {5, 10, 5}, s);
        const PolyRef to = mesh.findNearestPoly(q, {5, 10, 5}, e);
        // A skipped pair leaves no answer, only a gap in the index; its draws are already taken,
        // so later pairs do not shift.
        if (!from || !to) continue;
        PolyRef polys[kMaxPath];
        const host::nav::PathResult pr = mesh.findPath(from, to, s, e, polys, kMaxPath);
        Answer path{"path", i, {pr.count, pr.partial}, {}};
        path.ints.insert(path.ints.end(), polys, polys + pr.count);
        out.push_back(path);
        if (!pr.count) continue;
        // For a partial path, the straight path must end on the last polygon reached, not at a
        // goal outside the corridor.
        if (polys[pr.count - 1] != to) e = mesh.closestPointOnPoly(polys[pr.count - 1], e);
        StraightPoint corners[kMaxCorners];
        const int n = mesh.findStraightPath(s, e, polys, pr.count, corners, kMaxCorners);
        Answer straight{"straight", i, {n}, {}};
        for (int k = 0; k < n; ++k) {
            straight.ints.push_back(corners[k].flags);
            addVec(straight, corners[k].position);
        }
        out.push_back(straight);
        Vec3 moved;
        PolyRef visited[16];
        int nv = 0;
        // A quarter of the straight line toward the end, which may leave the mesh; the move itself
        // keeps to the surface from the first polygon.
        const Vec3 toward = s + (e - s) * 0.25f;
        const bool ok = mesh.moveAlongSurface(from, s, toward, moved, visited, nv, 16);
        Answer move{"move", i, {ok, nv}, {}};
        if (ok) {
            move.ints.insert(move.ints.end(), visited, visited + nv);
            addVec(move, moved);
        }
        out.push_back(move);
    }
    for (int i = 0; i < kWalks; ++i) {
        const Vec3 p = pointIn(r, b), q = pointIn(r, b);
        out.push_back(walk(mesh, i, p, q));
    }
    // Obstacles cut the mesh, one at a time, and give it back; then all at once.
    std::vector<std::uint32_t> refs;
    // Odd numbers are cylinders and even ones boxes; of the boxes, 0 and 4 stay unturned and 2
    // gets the yaw.
    for (int i = 0; i < kObstacles; ++i) {
        const Vec3 p = pointIn(r, b);
        // Radius, yaw and half extents are drawn for both kinds, used or not, so each obstacle
        // takes the same seven draws.
        const float radius = r.in(0.3f, 1.2f), yaw = r.in(0, 360);
        const Vec3 half{r.in(0.3f, 1.5f), 1, r.in(0.3f, 1.5f)};
        const std::uint32_t ref = i % 2 ? mesh.addCylinder(p - Vec3{0, 1, 0}, radius, 2)
                                        : mesh.addBox(p, half, i % 4 ? yaw : 0);
        mesh.updateObstacles();
        // Summary 0 is the fresh mesh, 1 to 6 follow each added obstacle, 7 follows the removal of
        // them all and 8 the batch at the end.
        summary(out, mesh, 1 + i);
        refs.push_back(ref);
    }
    for (std::uint32_t ref : refs) mesh.removeObstacle(ref);
    mesh.updateObstacles();
    summary(out, mesh, 1 + kObstacles);
    // As a level's load applies its obstacles: all, then one update.
    refs.clear();
    // The copy goes on from where r now stands, so these obstacles are newly drawn and not the six
    // placed above.
    Rng again = r;
    for (int i = 0; i < kObstacles; ++i) {
        const Vec3 p = pointIn(again, b);
        const float radius = again.in(0.3f, 1.2f), yaw = again.in(0, 360);
        const Vec3 half{again.in(0.3f, 1.5f), 1, again.in(0.3f, 1.5f)};
        refs.push_back(i % 2 ? mesh.addCylinder(p - Vec3{0, 1, 0}, radius, 2)
                             : mesh.addBox(p, half, i % 4 ? yaw : 0));
    }
    mesh.updateObstacles();
    summary(out, mesh, 2 + kObstacles);
    return out;
}

// When run throws, the assignment never happens, so answers stays empty beside the message.
Outcome runCatching(const Case& c, std::uint32_t seed) {
    Outcome o;
    try {
        o.answers = run(c, seed);
    } catch (const std::exception& e) {
        o.error = e.what();
    }
    return o;
}

// Both lists are preceded by their length, so the reader knows where each ends: a path answer 3
// with ints 2, 0, 17, 18 and no coordinates becomes "path 3 4 2 0 17 18 0".
std::string toText(const Outcome& o) {
    std::ostringstream s;
    if (!o.error.empty()) s << "error " << o.error << "\n";
    for (const Answer& a : o.answers) {
        s << a.kind << ' ' << a.index << ' ' << a.ints.size();
        for (std::int64_t i : a.ints) s << ' ' << i;
        s << ' ' << a.coords.size();
        for (float f : a.coords) {
            // The bits as a whole number survive the text unrounded: 1.0f is written as
            // 1065353216.
            std::uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            s << ' ' << bits;
        }
        s << '\n';
    }
    return s.str();
}

Outcome fromText(const std::string& text) {
    Outcome o;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // The rest of the line is the message, so a message has to fit on one line to come back
        // whole.
        if (line.rfind("error ", 0) == 0) {
            o.error = line.substr(6);
            continue;
        }
        std::istringstream s(line);
        Answer a;
        std::size_t n = 0;
        // The kind is read up to the next space, so kinds must be single words.
        if (!(s >> a.kind >> a.index >> n)) throw std::runtime_error("bad probe line: " + line);
        a.ints.resize(n);
        for (auto& i : a.ints) s >> i;
        s >> n;
        a.coords.resize(n);
        for (auto& f : a.coords) {
            std::uint32_t bits = 0;
            s >> bits;
            std::memcpy(&f, &bits, sizeof f);
        }
        // A stream that has failed stays failed, so this one check covers the numbers and the
        // coordinates read above.
        if (!s) throw std::runtime_error("bad probe line: " + line);
        o.answers.push_back(std::move(a));
    }
    return o;
}

namespace {

// Writes the value's bytes as they lie in memory, so callers cast to fixed-width types: a size_t
// may be narrower in WebAssembly than on the desktop.
template <class T>
void put(std::ofstream& f, const T& v) {
    f.write(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T>
T get(std::ifstream& f) {
    // A short read throws rather than handing back a partly filled value.
    T v{};
    if (!f.read(reinterpret_cast<char*>(&v), sizeof v))
        throw std::runtime_error("a probe case file ends early");
    return v;
}

constexpr std::uint32_t kCaseMagic = 0x53504e31;  // "SPN1"

}  // namespace

// The field order here is the file format; load reads the same fields in the same order, with each
// list's count before its items.
void save(const Case& c, const std::filesystem::path& file) {
    std::ofstream f(file, std::ios::binary);
    put(f, kCaseMagic);
    for (float v : {c.settings.agentRadius, c.settings.agentHeight, c.settings.agentClimb,
                    c.settings.agentSlope, c.settings.cellSize})
        put(f, v);
    put(f, static_cast<std::uint64_t>(c.tileBuildBytes));
    put(f, static_cast<std::uint32_t>(c.input.vertices.size()));
    for (Vec3 v : c.input.vertices) put(f, v.x), put(f, v.y), put(f, v.z);
    put(f, static_cast<std::uint32_t>(c.input.triangles.size()));
    for (int i : c.input.triangles) put(f, static_cast<std::int32_t>(i));
    put(f, static_cast<std::uint32_t>(c.input.solids.size()));
    for (const host::nav::SolidVolume& s : c.input.solids) {
        for (Vec3 v : s.corners) put(f, v.x), put(f, v.y), put(f, v.z);
        put(f, s.minY), put(f, s.maxY);
    }
    if (!f) throw std::runtime_error("cannot write " + file.string());
}

Case load(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + file.string());
    if (get<std::uint32_t>(f) != kCaseMagic)
        throw std::runtime_error(file.string() + " is not a probe case");
    Case c;
    for (float* v : {&c.settings.agentRadius, &c.settings.agentHeight, &c.settings.agentClimb,
                     &c.settings.agentSlope, &c.settings.cellSize})
        *v = get<float>(f);
    c.tileBuildBytes = get<std::uint64_t>(f);
    c.input.vertices.resize(get<std::uint32_t>(f));
    // The three reads sit in braces, which run left to right, so x, y and z come back in the order
    // they were written.
    for (Vec3& v : c.input.vertices) v = {get<float>(f), get<float>(f), get<float>(f)};
    c.input.triangles.resize(get<std::uint32_t>(f));
    for (int& i : c.input.triangles) i = get<std::int32_t>(f);
    c.input.solids.resize(get<std::uint32_t>(f));
    for (host::nav::SolidVolume& s : c.input.solids) {
        for (Vec3& v : s.corners) v = {get<float>(f), get<float>(f), get<float>(f)};
        s.minY = get<float>(f);
        s.maxY = get<float>(f);
    }
    return c;
}

}  // namespace nav_probe
