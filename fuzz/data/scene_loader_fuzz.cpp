// libFuzzer target: any bytes given to the scene and prefab loader either load or are refused
// with DataLoadError; nothing else may happen (no crash, no other exception, no leak).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/data/data_store.h"

namespace {

enum class EKind { One = 1, Two = 2 };

class FuzzAsset : public host::data::Asset {
public:
    float value = 1;
    host::Ref<host::GameObject> prefab;
    static void reflect(host::data::ClassBuilder<FuzzAsset>& b) {
        b.field("value", &FuzzAsset::value).field("prefab", &FuzzAsset::prefab);
    }
};

class FuzzPart final : public host::Component {
    HOST_COMPONENT(FuzzPart)
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    host::Vec3 v3;
    host::Color color;
    EKind kind = EKind::One;
    std::vector<float> list;
    host::Ref<host::GameObject> object;
    host::Ref<FuzzPart> part;
    host::Ref<host::Transform> point;
    std::shared_ptr<FuzzAsset> asset;
    std::vector<host::Ref<host::GameObject>> objects;
    static void reflect(host::data::ClassBuilder<FuzzPart>& b) {
        b.field("flag", &FuzzPart::flag)
            .field("count", &FuzzPart::count)
            .field("speed", &FuzzPart::speed);
        b.field("text", &FuzzPart::text)
            .field("v3", &FuzzPart::v3)
            .field("color", &FuzzPart::color);
        b.field("kind", &FuzzPart::kind)
            .field("list", &FuzzPart::list)
            .field("object", &FuzzPart::object);
        b.field("part", &FuzzPart::part)
            .field("point", &FuzzPart::point)
            .field("asset", &FuzzPart::asset);
        b.field("objects", &FuzzPart::objects);
    }
};

struct World {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("spook-fuzz-assets-" + std::to_string(::getpid()));
    host::data::Registry registry;

    World() {
        registry.addEnum<EKind>("EKind", {{"One", 1}, {"Two", 2}});
        registry.addShared<FuzzAsset>("FuzzAsset");
        registry.addComponent<FuzzPart>();
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "config");
        std::ofstream(root / "prefabs/p.json")
            << R"({"root": {"name": "P", "components": [{"class": "FuzzPart"}], "children": [{"name": "C"}]}})";
        std::ofstream(root / "config/a.json")
            << R"({"class": "FuzzAsset", "fields": {"prefab": {"prefab": "prefabs/p.json"}}})";
        host::log::setStderr(false);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    host::Engine engine;
    host::data::DataStore store(engine, world.registry, world.root, "assets");
    try {
        store.loadSceneText(engine.scene(), text, "scenes/fuzz.json");
        engine.step(1.0f / 60);
    } catch (const host::data::DataLoadError&) {
    }
    try {
        store.addPrefabText("prefabs/fuzz.json", text);
        store.instantiate("prefabs/fuzz.json", engine.scene());
    } catch (const host::data::DataLoadError&) {
    }
    return 0;
}
