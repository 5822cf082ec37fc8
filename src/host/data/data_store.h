// DataStore: the level data of one run. Reads scene, prefab and asset files from the assets
// folder, checks them against the class registry and builds them. Assets load once and are
// shared (cached by path); prefab roots are built once into the engine's template store.
// Every load checks the whole file (and what it refers to) first and throws DataLoadError
// with all the errors found; nothing is built then.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/engine.h"
#include "host/data/errors.h"
#include "host/data/registry.h"

namespace host::data {

class DataStore {
public:
    // root: the assets folder. Messages show files as displayRoot/path (default: the root's
    // own folder name, so "assets/levels/level_02.json" wherever the game is run from).
    DataStore(Engine& engine, Registry& registry, std::filesystem::path root,
              std::string displayRoot = "");

    Engine& engine() const { return engine_; }
    Registry& registry() const { return registry_; }
    const std::filesystem::path& root() const { return root_; }

    // Paths are relative to the assets folder, with '/' between folders.
    std::shared_ptr<Asset> asset(std::string_view path);
    template <class T>
    std::shared_ptr<T> asset(std::string_view path);
    // Every asset of cls (or a class derived from it) directly in folder, by file name.
    std::vector<std::shared_ptr<Asset>> loadAllOfClass(std::string_view folder,
                                                       const ClassDesc& cls);
    std::vector<std::shared_ptr<Asset>> loadAllOfClass(std::string_view folder,
                                                       std::string_view className);

    // The template root of a prefab file, in engine().templates().
    GameObject& prefab(std::string_view path);
    // A copy of a prefab in scene, through the scene's instantiate.
    GameObject& instantiate(std::string_view prefabPath, Scene& scene, Transform* parent = nullptr);
    // Reads a prefab from text and keeps it under path, as if it were that file.
    GameObject& addPrefabText(std::string_view path, std::string_view text);

    // Builds the objects of a scene file into scene (at its root).
    void loadScene(Scene& scene, std::string_view path);
    // The same from text; path names it in messages.
    void loadSceneText(Scene& scene, std::string_view text, std::string_view path);
    // Checks a scene file and everything it refers to, building it only among the templates
    // (where no frame runs) for what the built objects show. Returns the errors; objectCount
    // receives the number of objects it describes.
    DataErrors checkScene(std::string_view path, std::size_t* objectCount = nullptr);
    // Checks every file directly in folder that has a loader (JSON records and others).
    DataErrors checkFolder(std::string_view folder);

    std::size_t assetCount() const { return assets_.size(); }
    std::size_t prefabCount() const { return prefabs_.size(); }

    // ---- for the readers of this folder ----------------------------------------------
    // A normalised path, or empty with problem set when it is absolute or leaves the folder.
    std::string normalise(std::string_view path, std::string& problem) const;
    // The checks every load of a file starts with: a clean path, an earlier failure (its
    // errors are added again), a load that refers back to itself. The normalised path, or
    // empty when the load stops here.
    std::string startLoad(std::string_view path, DataErrors& errors, std::string& problem);
    std::string display(std::string_view path) const;
    std::filesystem::path fileOf(std::string_view path) const;
    // Null when the asset cannot be had: problem says why to the referring place (missing
    // file, a loop); errors in the asset file itself are added to errors.
    std::shared_ptr<Asset> loadAsset(std::string_view path, DataErrors& errors,
                                     std::string& problem);
    GameObject* loadPrefab(std::string_view path, DataErrors& errors, std::string& problem);
    // Parses a JSON file; on failure adds the error (parse errors) or sets problem (missing).
    bool readJson(const std::string& path, nlohmann::json& out, DataErrors& errors,
                  std::string& problem);

private:
    std::shared_ptr<Asset> readJsonAsset(const std::string& path, DataErrors& errors);
    GameObject* buildPrefab(const std::string& path, const nlohmann::json& doc, DataErrors& errors);
    void buildScene(Scene& scene, const nlohmann::json& doc, const std::string& path);

    Engine& engine_;
    Registry& registry_;
    std::filesystem::path root_;
    std::string displayRoot_;
    std::map<std::string, std::shared_ptr<Asset>> assets_;
    std::map<std::string, GameObject*> prefabs_;
    std::map<std::string, DataErrors> failed_;  // files that did not load, with their errors
    std::set<std::string> loading_;             // files being read now, to catch loops
    // The last scene checked without errors, parsed, for its first load to build from.
    std::string checkedPath_;
    nlohmann::json checkedDoc_;
};

template <class T>
std::shared_ptr<T> DataStore::asset(std::string_view path) {
    std::shared_ptr<Asset> a = asset(path);
    auto typed = std::dynamic_pointer_cast<T>(a);
    if (!typed) {
        const ClassDesc* want = registry_.find<T>();
        const ClassDesc* got = registry_.classOf(*a);
        DataErrors e;
        e.add({display(path), ""}, "",
              "expected an asset of class " + (want ? want->name : classNameOf<T>()) + ", got " +
                  (got ? got->name : "an unregistered class"));
        throw DataLoadError(std::move(e));
    }
    return typed;
}

}  // namespace host::data
