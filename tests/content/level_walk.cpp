/*
 * Lets content tests walk the shipped levels without the full game. The constructor composes the
 * services over the real assets and finds the game config; load() then places a level in the scene
 * and bakes its navigation mesh. The mesh queries work on that bake, so load() has to come before
 * them.
 */
#include "level_walk.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/scene.h"
#include "host/data/data_store.h"
#include "host/nav/navigation_surface.h"

namespace content_test {

LevelWalk::LevelWalk(const std::filesystem::path& dataDir) {
    const char* source = std::getenv("SPOOK_SOURCE_DIR");
    // Thrown before any service is composed, since the assets folder cannot be found without it.
    if (!source) throw std::runtime_error("SPOOK_SOURCE_DIR is not set (ctest sets it)");
    app::RunOptions options;
    options.assetsDir = (std::filesystem::path(source) / "assets").string();
    options.dataDir = dataDir.string();
    app::composeServices(engine_, options, {});
    auto& store = engine_.services().get<host::data::DataStore>();
    config_ = store.asset<Orvane::GameConfig>("config/GameConfig.json");
    if (!config_ || !config_->LevelContainer)
        throw std::runtime_error("config/GameConfig.json has no LevelContainer");
}

LevelWalk::~LevelWalk() {
    engine_.shutdown();
}

host::GameObject& LevelWalk::load(int index) {
    // at() throws on an index out of range; a negative one turns into a huge size_t and is caught
    // too.
    const Orvane::LevelComponent& level = *levels().Levels.at(static_cast<std::size_t>(index));
    const host::Transform& t = level.transform();
    host::GameObject* copy =
        engine_.scene().instantiate(level.gameObject(), t.position(), t.rotation());
    // As the game's loading state does: the hide places first (their obstacles start
    // carving), then the bake.
    for (Orvane::HidePlaceComponent* place : engine_.scene().findAll<Orvane::HidePlaceComponent>())
        place->InitializeVariables();
    copy->requireComponent<host::nav::NavigationSurface>().buildNavMesh();
    return *copy;
}

host::nav::NavMesh& LevelWalk::mesh() {
    host::nav::NavMesh* m = engine_.services().get<host::nav::NavigationWorld>().mesh();
    // Reached when a query is made before a level has been baked.
    if (!m) throw std::logic_error("no navigation mesh baked");
    return *m;
}

bool LevelWalk::nearestOnMesh(host::Vec3 p, float reach, host::Vec3& out) {
    // reach widens the search in x and z only, the vertical extent being fixed at 1. A result of 0
    // means no polygon was found.
    return mesh().findNearestPoly(p, {reach, 1.0f, reach}, out) != 0;
}

bool LevelWalk::connected(host::Vec3 from, host::Vec3 to, float snap) {
    const host::nav::NavMesh& m = mesh();
    host::Vec3 a, b;
    const host::nav::PolyRef start = m.findNearestPoly(from, {snap, 1.0f, snap}, a);
    const host::nav::PolyRef end = m.findNearestPoly(to, {snap, 1.0f, snap}, b);
    if (!start || !end) return false;
    std::vector<host::nav::PolyRef> path(4096);
    const host::nav::PathResult r =
        m.findPath(start, end, a, b, path.data(), static_cast<int>(path.size()));
    // A partial route stops short of the goal, so the last polygon must be end itself. A route too
    // long for the 4096 entries would also lack it and count as not connected. The count is
    // checked first to keep the index from going below 0.
    return !r.partial && r.count > 0 && path[static_cast<std::size_t>(r.count - 1)] == end;
}

// Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
float flatDistance(host::Vec3 a, host::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace content_test
