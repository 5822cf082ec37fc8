// The scene list (assets/scenes/index.json): scene files by index, index 0 the game scene,
// plus the resources folders whose assets are loaded by class at run time. Turns into the
// engine's scene builders, and is what the data check starts from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/engine.h"
#include "host/data/data_store.h"

namespace host::data {

// {"scenes": ["scenes/game.json", ...], "resources": ["Pooling"]}; paths within the assets folder.
struct SceneIndex {
    std::vector<std::string> scenes;
    std::vector<std::string> resources;
};

inline constexpr std::string_view kSceneIndexPath = "scenes/index.json";

// A scene named on the command line: a path within the assets folder, or a file path that
// lies inside it (e.g. "assets/scenes/test.json" from the project folder).
std::string sceneArgument(const DataStore& store, std::string_view argument);

// Throws DataLoadError naming what is wrong with the file.
SceneIndex readSceneIndex(DataStore& store, std::string_view path = kSceneIndexPath);

// One builder per scene; each loads its file into the scene it is given (throws DataLoadError).
std::vector<Engine::SceneBuilder> sceneBuilders(DataStore& store, const SceneIndex& index);

struct CheckReport {
    DataErrors errors;
    std::size_t scenes = 0, objects = 0, prefabs = 0, assets = 0;
    bool ok() const { return errors.empty(); }
    // "ok: 1 scene, 12 objects, 2 prefabs, 3 assets", or the first errors one a line and a
    // count of them all.
    std::string text() const;
};

// Checks every scene of the index, every prefab and asset they reach and the assets of the
// resources folders, without building any scene.
CheckReport checkAll(DataStore& store, const SceneIndex& index);
// The same for the game scene alone (index 0) and the resources folders: what a run loads.
// The game only ever loads scene 0; another scene of the list is checked when it is loaded.
CheckReport checkGameScene(DataStore& store, const SceneIndex& index);

}  // namespace host::data
