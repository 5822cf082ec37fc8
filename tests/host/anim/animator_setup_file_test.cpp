// Animator set-ups read from level data are checked as a whole when they load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/anim/animator_setup.h"
#include "host/anim/register.h"
#include "host/core/engine.h"
#include "host/data/data_store.h"
#include "support/temp_folder.h"

namespace {

// Good.json loads through the same store first, which shows that the folder, registry and class
// work, so the later error comes from what Bad.json holds: a transition to 'Ajar' when 'Idle' is
// its one state.
TEST(AnimatorSetupFile, ABrokenSetUpStopsTheLoadNamingTheFileAndTheEntry) {
    testing_support::TempFolder folder("spook-anim");
    const std::filesystem::path& root = folder.path();
    std::filesystem::create_directories(root / "anim");
    // Each ofstream is a temporary destroyed at the end of its statement, so the file is flushed
    // and closed before the store reads it.
    std::ofstream(root / "anim/Good.json")
        << R"({"class":"AnimatorSetup","fields":{"stateNames":["Idle","Scare"],"stateClips":["idle","jumpOut"],
              "stateLengths":[1,0.5],"triggerParameters":["scare"],
              "transitionFrom":["Idle","Scare"],"transitionTo":["Scare","Idle"],
              "transitionConditions":["scare","atEnd"]}})";
    std::ofstream(root / "anim/Bad.json")
        << R"({"class":"AnimatorSetup","fields":{"stateNames":["Idle"],"stateClips":["idle"],
              "stateLengths":[1],"transitionFrom":["Idle"],"transitionTo":["Ajar"],
              "transitionConditions":["atEnd"]}})";
    host::Engine engine;
    host::data::Registry registry;
    host::anim::registerClasses(registry);
    // The last argument is the prefix seen in error messages, hence assets/anim/Bad.json for a
    // file that lies in the temporary folder.
    host::data::DataStore store(engine, registry, root, "assets");

    EXPECT_NE(store.asset<host::anim::AnimatorSetup>("anim/Good.json"), nullptr);
    try {
        store.asset("anim/Bad.json");
        // Reached when asset() returns without throwing, which would otherwise let the test pass.
        ADD_FAILURE() << "a set-up with an unknown state loaded";
    } catch (const host::data::DataLoadError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("assets/anim/Bad.json"), std::string::npos) << what;
        EXPECT_NE(what.find("no state named 'Ajar'"), std::string::npos) << what;
    }
}

}  // namespace
