// One shipped level as the game starts it: the real data store and services, the level's copy
// in the scene, its navigation mesh baked; and path questions on that mesh.
#pragma once

#include <filesystem>
#include <memory>

#include "framework/game_config.h"
#include "host/core/engine.h"
#include "host/core/math.h"
#include "host/nav/navigation_world.h"

namespace content_test {

class LevelWalk {
public:
    // Loads GameConfig.LevelContainer from the shipped assets; dataDir takes the run's files.
    explicit LevelWalk(const std::filesystem::path& dataDir);
    ~LevelWalk();

    const Orvane::LevelContainer& levels() const { return *config_->LevelContainer; }
    // Copies level index into the scene as the level loading does, readies its hide places
    // as their loading does, then bakes the mesh.
    host::GameObject& load(int index);
    host::Engine& engine() { return engine_; }
    host::nav::NavMesh& mesh();

    // The point on the mesh nearest to p (searching `reach` metres sideways); false if none.
    bool nearestOnMesh(host::Vec3 p, float reach, host::Vec3& out);
    // True when a complete path on the mesh leads from one point to the other, both
    // snapped to the mesh within `snap` metres sideways.
    bool connected(host::Vec3 from, host::Vec3 to, float snap = 0.05f);

private:
    host::Engine engine_;
    std::shared_ptr<Orvane::GameConfig> config_;
};

// Horizontal distance between two points.
float flatDistance(host::Vec3 a, host::Vec3 b);

}  // namespace content_test
