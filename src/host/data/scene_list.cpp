/*
 * Reads a JSON list of scene and resource paths and turns it into scene builders or into a report
 * on the data behind it. readSceneIndex gathers its complaints and throws them together, so an
 * index that comes back names at least one scene. sceneBuilders puts off loading until a builder
 * is called, while checkAll and checkGameScene share check, which collects the store's errors and
 * counts into a CheckReport.
 */
#include "host/data/scene_list.h"

#include "host/core/json_text.h"
#include "host/data/value_reader.h"

namespace host::data {

using nlohmann::json;

namespace {

// A missing key leaves the output as it was and is no error at this point. A bad entry is reported
// under its position, such as scenes[2], and the loop goes on, so one pass shows them all.
void readPaths(const json& doc, const char* key, std::vector<std::string>& out, const Location& at,
               DataErrors& errors) {
    if (!doc.contains(key)) return;
    const json& list = doc[key];
    if (!list.is_array()) return errors.add(at, key, "expected an array of file names");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            errors.add(at, std::string(key) + "[" + std::to_string(i) + "]",
                       "expected a file name, got " + ValueReader::quote(list[i]));
        else
            out.push_back(list[i].get<std::string>());
    }
}

std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

std::string sceneArgument(const DataStore& store, std::string_view argument) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path given{std::string(argument)};
    // What is not a regular file from here is handed back unchanged, to be taken as a path within
    // the assets folder.
    if (!fs::is_regular_file(given, ec)) return std::string(argument);
    fs::path inside =
        fs::relative(fs::weakly_canonical(given, ec), fs::weakly_canonical(store.root(), ec), ec);
    std::string rel = inside.generic_string();
    // With a root of /p/assets, /p/assets/scenes/test.json becomes scenes/test.json, while
    // /p/other.json becomes ../other.json and so is returned as given.
    if (ec || rel.empty() || rel.rfind("..", 0) == 0) return std::string(argument);
    return rel;
}

SceneIndex readSceneIndex(DataStore& store, std::string_view path) {
    DataErrors errors;
    std::string problem;
    std::string norm = store.normalise(path, problem);
    json doc;
    SceneIndex index;
    if (norm.empty() || !store.readJson(norm, doc, errors, problem)) {
        if (!problem.empty()) errors.addText(problem);
        throw DataLoadError(std::move(errors));
    }
    Location at{store.display(norm), ""};
    if (!doc.is_object()) {
        errors.add(at, "", "expected {\"scenes\": [...], \"resources\": [...]}");
    } else {
        for (auto& [key, v] : doc.items())
            if (key != "scenes" && key != "resources")
                errors.add(at, "", "unknown key " + host::json::quoteText(key));
        readPaths(doc, "scenes", index.scenes, at, errors);
        readPaths(doc, "resources", index.resources, at, errors);
        // Added only when nothing else was reported, so a "scenes" value of the wrong type gives
        // one message, not two.
        if (index.scenes.empty() && errors.empty())
            errors.add(at, "scenes", "the list needs at least the game scene");
    }
    if (!errors.empty()) throw DataLoadError(std::move(errors));
    return index;
}

std::vector<Engine::SceneBuilder> sceneBuilders(DataStore& store, const SceneIndex& index) {
    std::vector<Engine::SceneBuilder> out;
    // The lambda holds the store by reference and the path by copy: the store must outlive the
    // builders, the index need not.
    for (const std::string& path : index.scenes)
        out.push_back([&store, path](Scene& scene) { store.loadScene(scene, path); });
    return out;
}

namespace {

CheckReport check(DataStore& store, const SceneIndex& index, std::size_t sceneCount) {
    CheckReport report;
    // Bounded by the list as well, so asking for one scene of an empty index checks none.
    for (std::size_t i = 0; i < sceneCount && i < index.scenes.size(); ++i) {
        const std::string& path = index.scenes[i];
        std::size_t objects = 0;
        report.errors.append(store.checkScene(path, &objects));
        report.objects += objects;
        ++report.scenes;
    }
    for (const std::string& folder : index.resources)
        report.errors.append(store.checkFolder(folder));
    // These totals are the store's own, read once both loops are done; scenes and objects are
    // summed above.
    report.prefabs = store.prefabCount();
    report.assets = store.assetCount();
    return report;
}

}  // namespace

CheckReport checkAll(DataStore& store, const SceneIndex& index) {
    return check(store, index, index.scenes.size());
}

CheckReport checkGameScene(DataStore& store, const SceneIndex& index) {
    return check(store, index, 1);
}

std::string CheckReport::text() const {
    if (ok())
        return "ok: " + plural(scenes, "scene") + ", " + plural(objects, "object") + ", " +
               plural(prefabs, "prefab") + ", " + plural(assets, "asset");
    return errors.joined(DataErrors::kShown) + "\n" + plural(errors.size(), "error") +
           " in the level data";
}

}  // namespace host::data
