/*
 * Carries one asset file's identity to its loader and files the loader's problems under that
 * file's location.
 */
#include "host/data/asset_loader.h"

#include "host/core/file_read.h"
#include "host/data/data_store.h"

namespace host::data {

AssetLoadContext::AssetLoadContext(DataStore& store, std::string path, std::filesystem::path file,
                                   DataErrors& errors)
    : store_(store),
      path_(std::move(path)),
      file_(std::move(file)),
      location_{store.display(path_), ""},
      errors_(errors) {}

std::string AssetLoadContext::readAll() {
    std::string text;
    if (!host::readWholeFile(file_, text)) {
        error("cannot read the file");
        return {};
    }
    return text;
}

void AssetLoadContext::error(std::string_view message) {
    errors_.add(location_, "", message);
}

}  // namespace host::data
