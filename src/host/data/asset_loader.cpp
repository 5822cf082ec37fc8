/*
 * Gives an asset loader what it needs for one file: its paths, its bytes and a place to report
 * errors, each filed under the location built once from the store's display name.
 */
#include "host/data/asset_loader.h"

#include <fstream>
#include <iterator>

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
    std::ifstream in(file_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reading to the end sets eof, so a failed stream without eof means the file did not open or
    // broke off.
    if (!in && !in.eof()) {
        error("cannot read the file");
        return {};
    }
    return text;
}

void AssetLoadContext::error(std::string_view message) {
    errors_.add(location_, "", message);
}

}  // namespace host::data
