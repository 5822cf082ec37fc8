// The extension point for asset files that are not JSON records (images, sounds, fonts...):
// an asset class registers a loader for its file suffix with Registry::addAssetLoader, and
// the data store calls it the first time a file of that suffix is asked for.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "host/data/errors.h"

namespace host::data {

class Asset;
class DataStore;

class AssetLoadContext {
public:
    AssetLoadContext(DataStore& store, std::string path, std::filesystem::path file,
                     DataErrors& errors);

    // Path relative to the assets folder, e.g. "sprites/face.png".
    const std::string& path() const { return path_; }
    // Where the file is on disk (it exists when the loader is called).
    const std::filesystem::path& file() const { return file_; }
    // The whole file; an unreadable file is reported and gives an empty string.
    std::string readAll();
    // Reports a problem with this file; the load fails after the loader returns.
    void error(std::string_view message);
    // For assets made of other assets (a sprite of an image).
    DataStore& store() { return store_; }
    const Location& location() const { return location_; }
    DataErrors& errors() { return errors_; }

private:
    DataStore& store_;
    std::string path_;
    std::filesystem::path file_;
    Location location_;
    DataErrors& errors_;
};

}  // namespace host::data
