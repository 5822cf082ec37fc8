// The scene and prefab half of DataStore.
#include "host/core/json_text.h"
#include "host/data/component_check.h"
#include "host/data/data_store.h"
#include "host/data/object_tree.h"

namespace host::data {

using nlohmann::json;

namespace {

// The counterpart of readJson for text already in memory; shown is the file name used in the
// message.
bool parseText(std::string_view text, json& out, const std::string& shown, DataErrors& errors) {
    std::string error;
    if (host::json::parseBounded(text, out, error)) return true;
    errors.add({shown, ""}, "", "invalid JSON: " + error);
    return false;
}

}  // namespace

// Follows the same path as loadAsset, but the result is a raw pointer to an object in the engine's
// template store, and buildPrefab enters it in prefabs_.
GameObject* DataStore::loadPrefab(std::string_view path, DataErrors& errors, std::string& problem) {
    std::string norm = startLoad(path, errors, problem);
    if (norm.empty()) return nullptr;
    if (auto it = prefabs_.find(norm); it != prefabs_.end()) return it->second;
    DataErrors own;
    json doc;
    if (!readJson(norm, doc, own, problem)) {
        // A missing file sets problem and leaves own empty, so it is not remembered as failed;
        // unreadable or invalid JSON is.
        if (!own.empty()) failed_[norm] = own;
        errors.append(own);
        return nullptr;
    }
    // Marked only around the build, since parsing follows no references. A prefab that names
    // itself, directly or through others, meets this entry in startLoad.
    loading_.insert(norm);
    GameObject* root = buildPrefab(norm, doc, own);
    loading_.erase(norm);
    if (!root) {
        failed_[norm] = own;
        errors.append(own);
    }
    return root;
}

// Expects errors to be empty on entry, because any entry counts as a failure of this prefab.
// Reading and resolving both run before the first test, so their errors are reported together.
GameObject* DataStore::buildPrefab(const std::string& path, const json& doc, DataErrors& errors) {
    ObjectTree tree(*this, display(path), errors);
    tree.readPrefab(doc);
    tree.resolve();
    if (!errors.empty()) return nullptr;
    GameObject* root = tree.build(engine_.templates()).front();
    // What only the built objects show: sizes through their scale, a level's rules.
    checkBuiltObjects(registry_, std::span<GameObject* const>(&root, 1), display(path), errors);
    if (!errors.empty()) {
        engine_.templates().destroy(*root);  // at once: the template store runs no frames
        return nullptr;
    }
    // Entered only after the last check, so a lookup cannot return a root that was destroyed
    // above.
    prefabs_[path] = root;
    return root;
}

GameObject& DataStore::prefab(std::string_view path) {
    DataErrors errors;
    std::string problem;
    GameObject* root = loadPrefab(path, errors, problem);
    if (!root) {
        if (!problem.empty()) errors.addText(problem);
        throw DataLoadError(std::move(errors));
    }
    return *root;
}

GameObject& DataStore::instantiate(std::string_view prefabPath, Scene& scene, Transform* parent) {
    return *scene.instantiate(prefab(prefabPath), parent);
}

GameObject& DataStore::addPrefabText(std::string_view path, std::string_view text) {
    DataErrors errors;
    std::string problem;
    std::string norm = normalise(path, problem);
    if (norm.empty()) {
        errors.addText(problem);
        throw DataLoadError(std::move(errors));
    }
    // A second text under the same path is refused rather than replacing the pointer to the first
    // template.
    if (prefabs_.count(norm)) {
        errors.add({display(norm), ""}, "", "a prefab of this name is already loaded");
        throw DataLoadError(std::move(errors));
    }
    json doc;
    GameObject* root = nullptr;
    if (parseText(text, doc, display(norm), errors)) {
        // Text can refer to its own path as a file can, so it needs the same loop mark.
        loading_.insert(norm);
        root = buildPrefab(norm, doc, errors);
        loading_.erase(norm);
    }
    if (!root) throw DataLoadError(std::move(errors));
    return *root;
}

void DataStore::buildScene(Scene& scene, const json& doc, const std::string& path) {
    DataErrors errors;
    ObjectTree tree(*this, display(path), errors);
    tree.readScene(doc);
    tree.resolve();
    // Thrown before the build, so a scene with errors in its data gets no objects.
    if (!errors.empty()) throw DataLoadError(std::move(errors));
    tree.build(scene);
}

void DataStore::loadScene(Scene& scene, std::string_view path) {
    DataErrors errors;
    std::string problem;
    std::string norm = normalise(path, problem);
    json doc;
    // checkedPath_ is empty when nothing is held, and norm is empty for a bad path; without the
    // first test those two would match and an empty document would be built.
    if (!norm.empty() && norm == checkedPath_) {
        // The file as the check read it (the launch checks the game scene, then loads it).
        doc = std::move(checkedDoc_);
        // The document has been moved out and serves one load. Cleared before buildScene, which
        // may throw, so the next load reads the file again.
        checkedPath_.clear();
        buildScene(scene, doc, norm);
        return;
    }
    if (norm.empty() || !readJson(norm, doc, errors, problem)) {
        if (!problem.empty()) errors.addText(problem);
        throw DataLoadError(std::move(errors));
    }
    buildScene(scene, doc, norm);
}

// path is not normalised or looked up here.
void DataStore::loadSceneText(Scene& scene, std::string_view text, std::string_view path) {
    DataErrors errors;
    json doc;
    if (!parseText(text, doc, display(path), errors)) throw DataLoadError(std::move(errors));
    buildScene(scene, doc, std::string(path));
}

DataErrors DataStore::checkScene(std::string_view path, std::size_t* objectCount) {
    DataErrors errors;
    std::string problem;
    std::string norm = normalise(path, problem);
    json doc;
    if (norm.empty() || !readJson(norm, doc, errors, problem)) {
        if (!problem.empty()) errors.addText(problem);
        return errors;
    }
    ObjectTree tree(*this, display(norm), errors);
    tree.readScene(doc);
    tree.resolve();
    // Set even when the scene has errors, but left untouched when the file could not be read or
    // parsed.
    if (objectCount) *objectCount = tree.objectCount();
    // Only one checked scene is held; dropping it here means a scene that fails below leaves no
    // document behind for loadScene.
    checkedPath_.clear();
    if (!errors.empty()) return errors;
    // What only the built objects show, as for a prefab: built where no frame runs, then gone.
    const std::vector<GameObject*> roots = tree.build(engine_.templates());
    checkBuiltObjects(registry_, roots, display(norm), errors);
    // The trial objects go whether or not the check found errors; loadScene builds its own from
    // the kept document.
    for (GameObject* root : roots) engine_.templates().destroy(*root);
    if (errors.empty()) {
        checkedPath_ = norm;
        checkedDoc_ = std::move(doc);
    }
    return errors;
}

}  // namespace host::data
