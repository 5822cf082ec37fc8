/*
 * Turns a path relative to the assets folder into a built, cached asset, or into errors. Loads go
 * through loadAsset, which has startLoad clean the path and stop repeats and loops, then picks a
 * registered loader or the JSON reader and files the outcome under the normalised path in assets_
 * or failed_. Failures travel two ways: faults inside a file are added to the error list, while a
 * path that cannot be followed sets problem, for the place that named it to report. asset and
 * loadAllOfClass join the two and throw; checkFolder returns them.
 */
#include "host/data/data_store.h"

#include <algorithm>
#include <iterator>

#include "host/core/file_read.h"
#include "host/core/json_text.h"
#include "host/data/asset_loader.h"
#include "host/data/value_reader.h"

namespace host::data {

namespace fs = std::filesystem;
using nlohmann::json;

DataStore::DataStore(Engine& engine, Registry& registry, fs::path root, std::string displayRoot)
    : engine_(engine),
      registry_(registry),
      root_(std::move(root)),
      displayRoot_(std::move(displayRoot)) {
    // Reads root_, as the parameter has been moved from. A root of "game/assets/" ends in a
    // separator and so has no file name; its parent path "game/assets" gives "assets".
    if (displayRoot_.empty()) {
        fs::path name = root_.lexically_normal();
        if (!name.has_filename()) name = name.parent_path();
        displayRoot_ = name.filename().string();
    }
}

std::string DataStore::normalise(std::string_view path, std::string& problem) const {
    if (path.empty()) {
        problem = "empty file name";
        return {};
    }
    fs::path p{std::string(path)};
    // On Windows "C:x" and "/x" are not absolute, yet joining either to root_ would drop some or
    // all of it, so root names and root directories are tested as well.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        problem = "file name must be relative to the assets folder: " +
                  host::json::quoteText(std::string(path));
        return {};
    }
    // One spelling for each path, with '/' on every platform, because the result is the key of the
    // caches: "levels/../mobs/a.json" becomes "mobs/a.json". After this step a path that climbs
    // out can only start with "..", and "a/.." has become ".". The test is on the text alone; the
    // disk is not asked.
    std::string norm = p.lexically_normal().generic_string();
    if (norm == "." || norm == ".." || norm.rfind("../", 0) == 0) {
        problem = "file name leaves the assets folder: " + host::json::quoteText(std::string(path));
        return {};
    }
    return norm;
}

std::string DataStore::display(std::string_view path) const {
    return displayRoot_.empty() ? std::string(path) : displayRoot_ + "/" + std::string(path);
}

fs::path DataStore::fileOf(std::string_view path) const {
    return root_ / fs::path(std::string(path));
}

bool DataStore::readJson(const std::string& path, json& out, DataErrors& errors,
                         std::string& problem) {
    fs::path file = fileOf(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        problem = "file not found: " + display(path);
        return false;
    }
    std::string text;
    if (!host::readWholeFile(file, text)) {
        errors.add({display(path), ""}, "", "cannot read the file");
        return false;
    }
    std::string error;
    if (!host::json::parseBounded(text, out, error)) {
        errors.add({display(path), ""}, "", "invalid JSON: " + error);
        return false;
    }
    return true;
}

std::string DataStore::startLoad(std::string_view path, DataErrors& errors, std::string& problem) {
    std::string norm = normalise(path, problem);
    if (norm.empty()) return norm;
    // An empty return with problem still empty means the errors are already in the list, so
    // callers add problem only when it has text.
    if (auto it = failed_.find(norm); it != failed_.end()) {
        errors.append(it->second);
        return {};
    }
    // If A refers to B and B to A, the second request for A finds it here and stops the recursion.
    // Assets and prefabs share this set, so a loop through both kinds is caught too.
    if (loading_.count(norm)) {
        problem = "refers back to itself through " + display(norm);
        return {};
    }
    return norm;
}

std::shared_ptr<Asset> DataStore::loadAsset(std::string_view path, DataErrors& errors,
                                            std::string& problem) {
    std::string norm = startLoad(path, errors, problem);
    if (norm.empty()) return nullptr;
    if (auto it = assets_.find(norm); it != assets_.end()) return it->second;
    // A missing file is not put in failed_: each place that refers to it gets its own problem to
    // report, and a file that appears later can still load.
    std::error_code ec;
    if (!fs::is_regular_file(fileOf(norm), ec)) {
        problem = "file not found: " + display(norm);
        return nullptr;
    }
    loading_.insert(norm);
    // Kept apart from the caller's list, so that failed_ holds just what this file and the files
    // it refers to gave, and an earlier error elsewhere does not make this load fail.
    DataErrors own;
    std::shared_ptr<Asset> a;
    // A registered loader goes first, even for a .json path; the JSON reader is the fallback. The
    // size test keeps size() - 5 from wrapping round on short names.
    if (const AssetLoader* loader = registry_.findAssetLoader(norm)) {
        AssetLoadContext context(*this, norm, fileOf(norm), own);
        a = (*loader)(context);
        // Without this a null result would be remembered as a failure with no message to show.
        if (!a && own.empty()) context.error("the loader made no asset");
    } else if (norm.size() > 5 && norm.substr(norm.size() - 5) == ".json") {
        a = readJsonAsset(norm, own);
    } else {
        own.add({display(norm), ""}, "", "no loader for files of this kind");
    }
    loading_.erase(norm);
    // An asset that was made but has errors is dropped here, so assets_ holds only assets that
    // loaded without errors.
    if (!own.empty() || !a) {
        failed_[norm] = own;
        errors.append(own);
        return nullptr;
    }
    a->assetPath = norm;
    // Only the last extension goes: "mobs/rat.v2.json" is named "rat.v2". A name with no dot stays
    // whole.
    std::string stem = fs::path(norm).filename().string();
    a->assetName = stem.substr(0, stem.rfind('.'));
    assets_[norm] = a;
    return a;
}

std::shared_ptr<Asset> DataStore::readJsonAsset(const std::string& path, DataErrors& errors) {
    json doc;
    std::string problem;
    if (!readJson(path, doc, errors, problem)) return nullptr;
    Location at{display(path), ""};
    if (!doc.is_object() || !doc.contains("class") || !doc["class"].is_string()) {
        errors.add(at, "", "expected an asset: {\"class\": name, \"fields\": {...}}");
        return nullptr;
    }
    // An unknown key does not end the read, so the errors of the fields below are reported in the
    // same run.
    for (auto& [key, v] : doc.items())
        if (key != "class" && key != "fields")
            errors.add(at, "", "unknown key " + host::json::quoteText(key));
    std::string name = doc["class"].get<std::string>();
    const ClassDesc* cls = registry_.find(name);
    if (!cls || !cls->isShared || !cls->createShared) {
        errors.add(at, name,
                   !cls             ? "unknown asset class"
                   : !cls->isShared ? "is not an asset class"
                                    : "is an abstract class");
        return nullptr;
    }
    std::shared_ptr<Shared> made = cls->createShared();
    auto a = std::dynamic_pointer_cast<Asset>(made);
    if (!a) {
        errors.add(at, name, "is a record, not an asset class");
        return nullptr;
    }
    ValueReader reader(*this, errors, nullptr);
    // Filled by readFields and handed to requireFields. When the file has no "fields" key it stays
    // empty, and the required fields are still checked.
    std::vector<const FieldDesc*> given;
    if (doc.contains("fields")) {
        Shared* raw = made.get();
        reader.readFields(
            doc["fields"], *cls, [raw](const ClassDesc& d) { return d.selfOfShared(raw); }, at, "",
            &given);
    }
    reader.requireFields(*cls, given, at);
    // Validators run only after a read without errors, so they do not judge half-filled values.
    // They go from the class up to its bases, and one that throws does not stop the rest.
    if (errors.empty()) {
        for (const ClassDesc* c = cls; c; c = c->base) {
            if (!c->validate) continue;
            try {
                c->validate(*made);
            } catch (const std::exception& e) {
                errors.add(at, name, e.what());
            }
        }
    }
    return a;
}

std::shared_ptr<Asset> DataStore::asset(std::string_view path) {
    DataErrors errors;
    std::string problem;
    std::shared_ptr<Asset> a = loadAsset(path, errors, problem);
    if (!a) {
        if (!problem.empty()) errors.addText(problem);
        throw DataLoadError(std::move(errors));
    }
    return a;
}

namespace {

// The files directly in a folder, by name; a missing folder is reported.
std::vector<std::string> filesIn(const DataStore& store, std::string_view folder,
                                 DataErrors& errors) {
    std::vector<std::string> out;
    std::string problem;
    // The assets folder itself is let past normalise, which refuses both "" and ".".
    std::string norm =
        folder.empty() || folder == "." ? std::string() : store.normalise(folder, problem);
    if (!problem.empty()) {
        errors.addText(problem);
        return out;
    }
    std::error_code ec;
    fs::path dir = store.root() / norm;
    if (!fs::is_directory(dir, ec)) {
        errors.addText("folder not found: " + store.display(norm));
        return out;
    }
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file())
            out.push_back((norm.empty() ? "" : norm + "/") + entry.path().filename().string());
    // Directory order is unspecified; sorting keeps results and error order the same between runs.
    std::sort(out.begin(), out.end());
    return out;
}

// Mirrors the choice of reader in loadAsset: a file that would get "no loader for files of this
// kind" there is passed over in a folder scan. The two must change together.
bool loadable(const Registry& registry, const std::string& path) {
    return registry.findAssetLoader(path) ||
           (path.size() > 5 && path.substr(path.size() - 5) == ".json");
}

}  // namespace

std::vector<std::shared_ptr<Asset>> DataStore::loadAllOfClass(std::string_view folder,
                                                              const ClassDesc& cls) {
    DataErrors errors;
    std::vector<std::shared_ptr<Asset>> out;
    // Files of other classes are loaded too, since the class is known only afterwards; an error in
    // one of them fails the whole call.
    for (const std::string& path : filesIn(*this, folder, errors)) {
        if (!loadable(registry_, path)) continue;
        std::string problem;
        std::shared_ptr<Asset> a = loadAsset(path, errors, problem);
        if (!problem.empty()) errors.addText(problem);
        const ClassDesc* got = a ? registry_.classOf(*a) : nullptr;
        if (got && got->isA(cls)) out.push_back(std::move(a));
    }
    if (!errors.empty()) throw DataLoadError(std::move(errors));
    return out;
}

std::vector<std::shared_ptr<Asset>> DataStore::loadAllOfClass(std::string_view folder,
                                                              std::string_view className) {
    const ClassDesc* cls = registry_.find(className);
    if (!cls) {
        DataErrors e;
        e.addText("unknown asset class " + std::string(className));
        throw DataLoadError(std::move(e));
    }
    return loadAllOfClass(folder, *cls);
}

DataErrors DataStore::checkFolder(std::string_view folder) {
    DataErrors errors;
    for (const std::string& path : filesIn(*this, folder, errors)) {
        if (!loadable(registry_, path)) continue;
        std::string problem;
        // The result is not needed, but assets that load stay in the cache for later use.
        loadAsset(path, errors, problem);
        if (!problem.empty()) errors.addText(problem);
    }
    return errors;
}

}  // namespace host::data
