#include "level_walk.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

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
    if (!m) throw std::logic_error("no navigation mesh baked");
    return *m;
}

namespace {

dtPolyRef nearestPoly(dtNavMeshQuery& q, host::Vec3 p, float reach, float out[3]) {
    dtQueryFilter filter;
    const float ext[3] = {reach, 1.0f, reach};
    dtPolyRef ref = 0;
    q.findNearestPoly(&p.x, ext, &filter, &ref, out);
    return ref;
}

}  // namespace

bool LevelWalk::nearestOnMesh(host::Vec3 p, float reach, host::Vec3& out) {
    float at[3];
    if (!nearestPoly(mesh().query(), p, reach, at)) return false;
    out = {at[0], at[1], at[2]};
    return true;
}

bool LevelWalk::connected(host::Vec3 from, host::Vec3 to, float snap) {
    dtNavMeshQuery& q = mesh().query();
    float a[3], b[3];
    const dtPolyRef start = nearestPoly(q, from, snap, a);
    const dtPolyRef end = nearestPoly(q, to, snap, b);
    if (!start || !end) return false;
    dtQueryFilter filter;
    std::vector<dtPolyRef> path(4096);
    int count = 0;
    const dtStatus status =
        q.findPath(start, end, a, b, &filter, path.data(), &count, static_cast<int>(path.size()));
    return dtStatusSucceed(status) && !(status & DT_PARTIAL_RESULT) && count > 0 &&
           path[static_cast<std::size_t>(count - 1)] == end;
}

float flatDistance(host::Vec3 a, host::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace content_test
