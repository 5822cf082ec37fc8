/*
 * Checks how the data store turns files under the assets folder into shared asset objects. The
 * tests write small files, load them by relative path, and look at the object returned or at the
 * exact message of a failed load. They cover sharing by path, links between assets, loading a
 * folder by class, loaders chosen by file extension, and reference loops.
 */
#include <gtest/gtest.h>

#include "host/data/asset_loader.h"
#include "host/data/data_fixture.h"

namespace datatest {
namespace {

class Assets : public DataFixture {};

TEST_F(Assets, LoadOnceAndAreShared) {
    write("config/GameConfig.json", R"({"class": "Tuning", "fields": {"label": "main"}})");
    auto a = store->asset<Tuning>("config/GameConfig.json");
    // The detour through .. must come down to the same path, so the second call returns the first
    // object and the count below stays at 1.
    auto b = store->asset<Tuning>("config/../config/GameConfig.json");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->label, "main");
    EXPECT_EQ(a->assetName, "GameConfig");
    EXPECT_EQ(a->assetPath, "config/GameConfig.json");
    EXPECT_EQ(store->assetCount(), 1u);
}

TEST_F(Assets, ReferToPrefabsAndOtherAssets) {
    write("prefabs/level.json", R"({"root": {"name": "Level"}})");
    write("config/b.json", R"({"class": "Tuning", "fields": {"speed": 3}})");
    write(
        "config/a.json",
        R"({"class": "Tuning", "fields": {"prefab": {"prefab": "prefabs/level.json"}, "next": {"asset": "config/b.json"}}})");
    auto a = store->asset<Tuning>("config/a.json");
    EXPECT_EQ(a->prefab.get(), &store->prefab("prefabs/level.json"));
    EXPECT_EQ(a->next, store->asset<Tuning>("config/b.json"));
}

TEST_F(Assets, OfAClassAreLoadedFromAResourcesFolderByFileName) {
    write("Pooling/b.json", R"({"class": "Tuning"})");
    write("Pooling/a.json", R"({"class": "Tuning"})");
    write("Pooling/other.json", R"({"class": "Other"})");
    write("Pooling/notes.md", "not an asset");
    // b.json is written first, yet a comes first in the result; other.json is dropped for its
    // class and notes.md is passed over without an error.
    auto all = store->loadAllOfClass("Pooling", "Tuning");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->assetName, "a");
    EXPECT_EQ(all[1]->assetName, "b");
    EXPECT_EQ(errorOf([&] { store->loadAllOfClass("Missing", "Tuning"); }),
              "folder not found: assets/Missing");
}

TEST_F(Assets, OfTheWrongClassAreRefused) {
    write("config/other.json", R"({"class": "Other"})");
    EXPECT_EQ(errorOf([&] { store->asset<Tuning>("config/other.json"); }),
              "assets/config/other.json: expected an asset of class Tuning, got Other");
}

// A plain-text asset kind standing for images, sounds and fonts.
class Note : public host::data::Asset {
public:
    std::string text;
};

TEST_F(Assets, OfOtherFileKindsComeFromTheirRegisteredLoader) {
    registry.addShared<Note>("Note");
    // The fixture has already built the store, so a loader registered now must still be found when
    // a .note file is asked for.
    registry.addAssetLoader(
        ".note", [](host::data::AssetLoadContext& c) -> std::shared_ptr<host::data::Asset> {
            auto n = std::make_shared<Note>();
            n->text = c.readAll();
            if (n->text.empty()) c.error("empty note");
            return n;
        });
    write("notes/hello.note", "hello");
    write("notes/empty.note", "");
    EXPECT_EQ(store->asset<Note>("notes/hello.note")->text, "hello");
    // The loader supplies only its own words; the message arrives with the file's path in front.
    EXPECT_EQ(errorOf([&] { store->asset("notes/empty.note"); }),
              "assets/notes/empty.note: empty note");
    EXPECT_EQ(errorOf([&] { store->asset("notes/hello.bin"); }),
              "file not found: assets/notes/hello.bin");
}

TEST_F(Assets, ThatReferBackToThemselvesAreAnError) {
    write("config/a.json",
          R"({"class": "Tuning", "fields": {"next": {"asset": "config/b.json"}}})");
    write("config/b.json",
          R"({"class": "Tuning", "fields": {"next": {"asset": "config/a.json"}}})");
    // a leads to b and b back to a, so the error names b, whose field closes the loop, and gives a
    // as the file it came through.
    EXPECT_EQ(
        errorOf([&] { store->asset("config/a.json"); }),
        "assets/config/b.json: Tuning.next: refers back to itself through assets/config/a.json");
}

}  // namespace
}  // namespace datatest
