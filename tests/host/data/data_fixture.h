// A throw-away assets folder, an engine and a store reading from it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/core/engine.h"
#include "host/data/data_store.h"
#include "host/data/test_classes.h"
#include "support/temp_folder.h"

namespace datatest {

class DataFixture : public ::testing::Test {
protected:
    DataFixture() {
        registerTestClasses(registry);
        store = std::make_unique<host::data::DataStore>(engine, registry, root, "assets");
    }
    void write(const std::string& path, const std::string& text) {
        std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The message of a failing load, or "" when it loaded.
    template <class F>
    static std::string errorOf(F&& load) {
        try {
            load();
        } catch (const host::data::DataLoadError& e) {
            return e.what();
        }
        return "";
    }

    testing_support::TempFolder folder{"spook-data"};
    std::filesystem::path root = folder.path();
    host::Engine engine;
    host::data::Registry registry;
    std::unique_ptr<host::data::DataStore> store;
};

}  // namespace datatest
