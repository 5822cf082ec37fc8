// Loading a level-sized scene file (about 200 objects with components, references and prefab
// copies) from disk, checked and built. Target: under 20 ms a load. And reporting a file full
// of bad values: linear in their number (100,000 in well under a second).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/core/engine.h"
#include "host/data/data_store.h"

namespace {

// Times two kinds of load through DataStore: a generated level read from disk, and a generated
// scene text in which each object carries one bad value. levelText() and pose() build the level as
// JSON, which LoadLevel writes to a temporary folder beside the prefab it names. The names given
// in each reflect() must match the keys in that JSON, and the classes and EMood are registered
// before a load needs them. Each benchmark has its own registry, engine and store, and prepares
// its input before the timed loop.
enum class EMood { Calm = 0, Angry = 1 };

// The fields cover different conversions from JSON: numbers, an enum by name, a colour from a hex
// string, a list of references and a single one.
class BenchMob final : public host::Component {
    HOST_COMPONENT(BenchMob)
    float _walkingSpeed = 2, _runningSpeed = 5, _visionDistance = 6;
    int _index = 0;
    EMood mood = EMood::Calm;
    host::Color tint;
    std::vector<host::Ref<host::Transform>> _destinations;
    host::Ref<host::GameObject> _icon;
    static void reflect(host::data::ClassBuilder<BenchMob>& b) {
        b.field("_walkingSpeed", &BenchMob::_walkingSpeed)
            .field("_runningSpeed", &BenchMob::_runningSpeed);
        b.field("_visionDistance", &BenchMob::_visionDistance).field("_index", &BenchMob::_index);
        b.field("mood", &BenchMob::mood).field("tint", &BenchMob::tint);
        b.field("_destinations", &BenchMob::_destinations).field("_icon", &BenchMob::_icon);
    }
};

class BenchProp final : public host::Component {
    HOST_COMPONENT(BenchProp)
    std::string label;
    host::Vec3 size;
    bool solid = true;
    static void reflect(host::data::ClassBuilder<BenchProp>& b) {
        b.field("label", &BenchProp::label)
            .field("size", &BenchProp::size)
            .field("solid", &BenchProp::solid);
    }
};

// Returns a bare key and value with no comma or outer braces, so callers supply those. Objects
// stand in rows of 17: i = 20 gives position (3, 0, 1) and a yaw of 740 % 360 = 20 degrees.
std::string pose(int i) {
    return R"("transform": {"position": [)" + std::to_string(i % 17) + ", 0, " +
           std::to_string(i / 17) + R"(], "rotation": [0, )" + std::to_string((i * 37) % 360) +
           R"(, 0], "scale": [1, 1, 1]})";
}

// 20 destinations, 40 mobs with a child each, 60 props, 20 prefab copies, plus groups.
std::string levelText() {
    std::string dest, mobs, props, copies;
    // JSON allows no trailing comma, so each entry but the first puts one before itself.
    for (int i = 0; i < 20; ++i)
        dest += std::string(i ? "," : "") + R"({"name": "Point)" + std::to_string(i) +
                R"(", "id": "p)" + std::to_string(i) + R"(", )" + pose(i) + "}";
    // Mob 7 refers to icon7, the id of its own child, which comes later in the text, so that
    // reference points forward.
    for (int i = 0; i < 40; ++i)
        mobs +=
            std::string(i ? "," : "") + R"({"name": "Mob)" + std::to_string(i) + R"(", )" +
            pose(i) +
            R"(, "components": [{"class": "BenchMob", "fields": {"_walkingSpeed": 2.5, "_runningSpeed": 6,
                "_index": )" +
            std::to_string(i) + R"(, "mood": "Angry", "tint": "#ff8800",
                "_destinations": [{"ref": "p1"}, {"ref": "p5"}, {"path": "/Level/Destinations/Point9"}],
                "_icon": {"ref": "icon)" +
            std::to_string(i) + R"("}}}], "children": [{"name": "Icon", "id": "icon)" +
            std::to_string(i) + R"(", "active": false}]})";
    for (int i = 0; i < 60; ++i)
        props +=
            std::string(i ? "," : "") + R"({"name": "Prop)" + std::to_string(i) +
            R"(", "layer": 8, )" + pose(i) +
            R"(, "components": [{"class": "BenchProp", "fields": {"label": "chair", "size": [1, 2, 1]}}]})";
    for (int i = 0; i < 20; ++i)
        copies += std::string(i ? "," : "") + R"({"name": "Hide)" + std::to_string(i) +
                  R"(", "prefab": "prefabs/hide.json", )" + pose(i) + "}";
    // The group names matter: the mobs' path /Level/Destinations/Point9 goes through two of them.
    // The text spells out 1 + 4 + 20 + 80 + 60 + 20 = 185 objects, not counting the prefab's
    // children.
    return R"({"objects": [{"name": "Level", "children": [
        {"name": "Destinations", "children": [)" +
           dest + R"(]},
        {"name": "Mobs", "children": [)" +
           mobs + R"(]},
        {"name": "Props", "children": [)" +
           props + R"(]},
        {"name": "HidePlaces", "children": [)" +
           copies + R"(]}]}]})";
}

void LoadLevel(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("spook-bench-level-" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    // The stream is a temporary destroyed at the end of the statement, so the file is flushed and
    // closed before the store reads it.
    std::ofstream(root / "scenes/level.json") << levelText();
    std::ofstream(root / "prefabs/hide.json")
        << R"({"root": {"name": "HidePlace", "components": [{"class": "BenchProp", "fields": {"label": "wardrobe"}}],
               "children": [{"name": "Exit"}, {"name": "Debris", "active": false}]}})";

    host::data::Registry registry;
    registry.addEnum<EMood>("EMood", {{"Calm", 0}, {"Angry", 1}});
    registry.addComponent<BenchMob>();
    registry.addComponent<BenchProp>();
    host::Engine engine;
    host::data::DataStore store(engine, registry, root);
    for (auto _ : state) {
        store.loadScene(engine.scene(), "scenes/level.json");
        // Counting and unloading stay off the clock, and unloading here keeps one pass's objects
        // out of the next.
        state.PauseTiming();
        state.counters["objects"] = double(engine.scene().objectCount());
        engine.scene().unloadForSceneLoad();
        state.ResumeTiming();
    }
    fs::remove_all(root);
}
BENCHMARK(LoadLevel)->Unit(benchmark::kMillisecond);

// A file with n bad values: every error is collected (each once) and reported. Linear in n.
void ReportBadValues(benchmark::State& state) {
    host::data::Registry registry;
    registry.addEnum<EMood>("EMood", {{"Calm", 0}, {"Angry", 1}});
    registry.addComponent<BenchMob>();
    host::Engine engine;
    host::data::DataStore store(engine, registry, std::filesystem::temp_directory_path());
    std::string text = R"({"objects": [)";
    // The string "x" cannot fill the integer _index, so n objects give n bad values.
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += std::string(i ? "," : "") + R"({"name": "M)" + std::to_string(i) +
                R"(", "components": [{"class": "BenchMob", "fields": {"_index": "x"}}]})";
    text += "]}";
    for (auto _ : state) {
        try {
            store.loadSceneText(engine.scene(), text, "scenes/bad.json");
        } catch (const host::data::DataLoadError& e) {
            benchmark::DoNotOptimize(e.errors().size());
        }
    }
    state.SetComplexityN(state.range(0));
}
// Runs n = 1,000, 10,000 and 100,000 and fits the times to a multiple of n; a large RMS in the
// report means growth that is not linear.
BENCHMARK(ReportBadValues)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
