// People as the game ships them: assets/prefabs/person.json read through the data store as
// the game reads it, and copied into the live scene. A copy comes inactive, so a test first
// sets what it depends on (speeds, senses, the animator's set-up), then wakes it with
// setActive(true). Header-only; its users link app_compose for the classes' registration.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/data_store.h"
#include "host/data/registry.h"
#include "support/gameplay_scene.h"

namespace testing_support {

class PersonBuilder {
public:
    static constexpr const char* kPrefab = "prefabs/person.json";

    explicit PersonBuilder(host::Engine& engine) : engine_(engine) {
        auto& registry = host::data::Registry::global();
        app::registerEngineClasses(registry);
        gameplay_test::registerOnce();
        if (!engine.services().find<host::data::DataStore>())
            engine.services().emplace<host::data::DataStore>(engine, registry, shippedAssets(),
                                                             "assets");
    }

    // An inactive copy of the shipped person at the root of the live scene (or of the scene
    // being built), at `at` facing yaw degrees.
    host::GameObject& inactiveCopy(host::Vec3 at, float yaw = 0, const std::string& name = "Person",
                                   host::Scene* into = nullptr) {
        auto& store = engine_.services().get<host::data::DataStore>();
        host::GameObject& prefab = store.prefab(kPrefab);
        // The template never runs callbacks, so taking it inactive for the copy changes nothing.
        prefab.setActive(false);
        host::GameObject& copy = *(into ? *into : engine_.scene()).instantiate(prefab);
        prefab.setActive(true);
        copy.setName(name);
        copy.transform().setPosition(at);
        copy.transform().setEulerAngles({0, yaw, 0});
        return copy;
    }

    static std::filesystem::path shippedAssets() {
        const char* source = std::getenv("SPOOK_SOURCE_DIR");
        if (!source) throw std::runtime_error("SPOOK_SOURCE_DIR is not set (ctest sets it)");
        return std::filesystem::path(source) / "assets";
    }

private:
    host::Engine& engine_;
};

}  // namespace testing_support
