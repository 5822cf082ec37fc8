// Level data that once reached the navigation bake, the particle buffers or the pools with
// sizes no game can hold is refused at load, by the game's own classes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/data/data_store.h"
#include "support/temp_folder.h"

namespace {

// One row of the table below. The component JSON is pasted into a scene, and message is the whole
// text the load must fail with, compared exactly.
struct RangeCase {
    const char* name;
    const char* component;  // one component of the object "/A"
    const char* message;    // "" when it loads
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name and JSON
// instead of raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name << ": " << c.component;
}

class LevelDataRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(LevelDataRanges, SizesOfGridsAndBuffersAreCheckedAtLoad) {
    auto& registry = host::data::Registry::global();
    app::registerGameClasses(registry);
    testing_support::TempFolder folder("spook-ranges");
    host::Engine engine;
    host::data::DataStore store(engine, registry, folder.path(), "assets");
    // The closing text ends the components array, object A, the objects array and the root, so a
    // row supplies just the component. The scene is passed as text, so no scenes/s.json has to
    // exist in the folder.
    std::string scene = std::string(R"({"objects": [{"name": "A", "components": [)") +
                        GetParam().component + "]}]}";
    // Stays empty when nothing is thrown, so one comparison below serves both the rows that must
    // load and those that must fail.
    std::string error;
    try {
        store.loadSceneText(engine.scene(), scene, "scenes/s.json");
    } catch (const host::data::DataLoadError& e) {
        error = e.what();
    }
    EXPECT_EQ(error, GetParam().message);
}

// A cellSize of 0 is accepted although 1e-6, which is larger, is refused for being under 0.01. The
// particle count 2000000000 still fits a 32-bit int, so that row tests the limit of 100000 and not
// integer overflow. The last argument turns each name into part of a test name, so names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    GameClasses, LevelDataRanges,
    ::testing::Values(
        RangeCase{"HugeAgentRadius",
                  R"({"class": "NavigationSurface", "fields": {"agentRadius": 1e30}})",
                  "assets/scenes/s.json: /A NavigationSurface.agentRadius: expected a number from "
                  "0.01 to 10, got 1e+30"},
        RangeCase{"TinyCells", R"({"class": "NavigationSurface", "fields": {"cellSize": 1e-6}})",
                  "assets/scenes/s.json: /A NavigationSurface.cellSize: expected a number from "
                  "0.01 to 10 (or 0), got 1e-06"},
        RangeCase{"CellsPickedForMe",
                  R"({"class": "NavigationSurface", "fields": {"cellSize": 0, "agentSlope": 45}})",
                  ""},
        RangeCase{"SteepSlope", R"({"class": "NavigationSurface", "fields": {"agentSlope": 90}})",
                  "assets/scenes/s.json: /A NavigationSurface.agentSlope: expected a number from 0 "
                  "to 89, got 90"},
        RangeCase{"HugeObstacle",
                  R"({"class": "NavigationObstacle", "fields": {"size": [1, 1e9, 1]}})",
                  "assets/scenes/s.json: /A NavigationObstacle.size: expected numbers from 0 to "
                  "1000, got [1,1000000000.0,1]"},
        RangeCase{"ParticlesBeyondMemory",
                  R"({"class": "ParticleSystem", "fields": {"maxParticles": 2000000000}})",
                  "assets/scenes/s.json: /A ParticleSystem.maxParticles: expected a number from 0 "
                  "to 100000, got 2000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataRanges, APoolAssetAsksForAFewThousandCopiesAtMost) {
    auto& registry = host::data::Registry::global();
    app::registerGameClasses(registry);
    testing_support::TempFolder folder("spook-ranges");
    std::filesystem::create_directories(folder / "Pooling");
    // The temporary stream closes at the end of this statement, so the JSON is on disk before the
    // store reads it.
    std::ofstream(folder / "Pooling/p.json") << R"({"class": "Pool", "fields": {"capacity": 1e9}})";
    host::Engine engine;
    host::data::DataStore store(engine, registry, folder.path(), "assets");
    try {
        store.asset("Pooling/p.json");
        // Reached only if the asset loads without throwing; without this line the test would then
        // pass with nothing checked.
        ADD_FAILURE() << "loaded";
    } catch (const host::data::DataLoadError& e) {
        EXPECT_STREQ(e.what(),
                     "assets/Pooling/p.json: Pool.capacity: expected a number from 0 to 10000, got "
                     "1000000000.0");
    }
}

}  // namespace
