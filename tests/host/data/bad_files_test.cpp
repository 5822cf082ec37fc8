/*
 * Feeds broken level data to the store and compares the error text with the exact text expected.
 * Two tables drive the parameterised tests: one holds bad "objects" arrays that get wrapped into a
 * scene file, the other whole bad files. For a row, the fixture writes the files into its assets
 * folder, then errorOf runs the load and hands back the message. The single tests at the end cover
 * missing files, too deep nesting and very long error lists. The tables hold full messages, so new
 * wording in the loader has to be copied here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/data/data_fixture.h"

namespace datatest {
namespace {

// The objects text must be a complete JSON array, brackets included, because the test puts it
// straight behind the "objects" key.
struct BadScene {
    // Also becomes the name of the test, so two rows must still differ once their spaces and
    // punctuation have turned into underscores.
    const char* what;
    const char* objects;  // the scene's "objects" array
    // Compared whole: a row that provokes several errors lists them in the order they are
    // reported, with a line break between them and none at the end.
    const char* message;
};

// gtest finds this function through the type's namespace, so it has to stay beside BadScene.
// Without it a failing row would be shown as raw bytes instead of its description.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.what;
}

// A row lists every error its scene provokes, so the rest of that scene has to be valid. The row
// with the empty list shows how: Lamp sits on A itself, Mob on its child B and AllFields on C
// elsewhere in the file, which meets the three needs of Switch and leaves only the empty names to
// report. The whole number 3000000000 is refused because a 32-bit int ends at 2147483647.
const BadScene kBadScenes[] = {
    {"wrong value type",
     R"([{"name": "A", "components": [{"class": "Mob", "fields": {"_runningSpeed": "fast"}}]}])",
     "assets/scenes/bad.json: /A Mob._runningSpeed: expected a number, got \"fast\""},
    {"unknown field",
     R"([{"name": "A", "components": [{"class": "Mob", "fields": {"_speed": 1}}]}])",
     "assets/scenes/bad.json: /A Mob._speed: no such field in Mob"},
    {"unknown class", R"([{"name": "A", "components": [{"class": "Ghost"}]}])",
     "assets/scenes/bad.json: /A Ghost: unknown component class"},
    {"abstract class", R"([{"name": "A", "components": [{"class": "MobBase"}]}])",
     "assets/scenes/bad.json: /A MobBase: is an abstract class and cannot be placed on an object"},
    {"asset class as component", R"([{"name": "A", "components": [{"class": "Tuning"}]}])",
     "assets/scenes/bad.json: /A Tuning: is not a component class"},
    {"whole number expected",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"count": 2.5}}]}])",
     "assets/scenes/bad.json: /A AllFields.count: expected a whole number, got 2.5"},
    {"number out of range",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"count": 3000000000}}]}])",
     "assets/scenes/bad.json: /A AllFields.count: number out of range: 3000000000"},
    {"vector of the wrong size",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"v3": [1, 2]}}]}])",
     "assets/scenes/bad.json: /A AllFields.v3: expected an array of 3 numbers, got an array of 2"},
    {"bad colour",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"color": "#12345"}}]}])",
     "assets/scenes/bad.json: /A AllFields.color: expected a colour: [r, g, b], [r, g, b, a] or "
     "\"#rrggbb\", got \"#12345\""},
    {"unknown enum value",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"mode": "Fly"}}]}])",
     "assets/scenes/bad.json: /A AllFields.mode: expected one of Idle, Run, Hide, got \"Fly\""},
    {"a number for an enum that names all its values",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"mode": "5"}}]}])",
     "assets/scenes/bad.json: /A AllFields.mode: expected one of Idle, Run, Hide, got \"5\""},
    {"bad array element",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"numbers": [1, "x"]}}]}])",
     "assets/scenes/bad.json: /A AllFields.numbers[1]: expected a whole number, got \"x\""},
    {"required fields left out",
     R"([{"name": "A", "components": [{"class": "Lamp", "fields": {"label": "desk"}}]}])",
     "assets/scenes/bad.json: /A Lamp.watts: is required: give it in \"fields\"\n"
     "assets/scenes/bad.json: /A Lamp.socket: is required: give it in \"fields\""},
    {"required reference given as null",
     R"([{"name": "A", "components": [{"class": "Lamp", "fields": {"watts": 40, "socket": null}}]}])",
     "assets/scenes/bad.json: /A Lamp.socket: is required and cannot be null"},
    {"parts a class needs left out",
     R"([{"name": "A", "components": [{"class": "Switch", "fields": {"names": ["x"]}}]}])",
     "assets/scenes/bad.json: /A Switch: needs a Lamp on its object\n"
     "assets/scenes/bad.json: /A Switch: needs a Mob on its object or below it\n"
     "assets/scenes/bad.json: /A Switch: needs an AllFields in its file"},
    {"required list given empty, the parts it needs found where they may be",
     R"([{"name": "A", "components": [{"class": "Lamp", "fields": {"watts": 1, "socket": {"path": "/A"}}}, {"class": "Switch", "fields": {"names": []}}], "children": [{"name": "B", "components": [{"class": "Mob"}]}]}, {"name": "C", "components": [{"class": "AllFields"}]}])",
     "assets/scenes/bad.json: /A Switch.names: is required and cannot be empty"},
    {"run-time state set by data",
     R"([{"name": "A", "components": [{"class": "Lamp", "fields": {"watts": 40, "socket": {"path": "/A"}, "lit": true}}]}])",
     "assets/scenes/bad.json: /A Lamp.lit: is run-time state, which level data cannot set"},
    {"dangling id",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"object": {"ref": "ghost"}}}]}])",
     "assets/scenes/bad.json: /A AllFields.object: no object with id \"ghost\" in this file"},
    {"dangling path",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"object": {"path": "/B"}}}]}])",
     "assets/scenes/bad.json: /A AllFields.object: no object at path \"/B\" in this file"},
    {"reference to the wrong class",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"mob": {"ref": "b"}}}]}, {"name": "B", "id": "b"}])",
     "assets/scenes/bad.json: /A AllFields.mob: /B has no Mob"},
    {"reference of the wrong shape",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"object": "B"}}]}])",
     "assets/scenes/bad.json: /A AllFields.object: expected an object reference {\"ref\": id}, "
     "{\"path\": \"/A/B\"}, {\"prefab\": file} or null, got \"B\""},
    {"duplicate id", R"([{"name": "A", "id": "x"}, {"name": "B", "id": "x"}])",
     "assets/scenes/bad.json: /B id: duplicate id \"x\", first used by /A"},
    {"missing prefab", R"([{"name": "A", "prefab": "prefabs/none.json"}])",
     "assets/scenes/bad.json: /A prefab: file not found: assets/prefabs/none.json"},
    {"prefab made of itself", R"([{"name": "A", "prefab": "prefabs/loop.json"}])",
     "assets/prefabs/loop.json: /L prefab: refers back to itself through assets/prefabs/loop.json"},
    {"missing asset",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"tuning": {"asset": "config/none.json"}}}]}])",
     "assets/scenes/bad.json: /A AllFields.tuning: file not found: assets/config/none.json"},
    {"asset of the wrong class",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"tuning": {"asset": "config/other.json"}}}]}])",
     "assets/scenes/bad.json: /A AllFields.tuning: expected an asset of class Tuning, got Other "
     "(assets/config/other.json)"},
    {"errors inside an asset",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"tuning": {"asset": "config/broken.json"}}}]}])",
     "assets/config/broken.json: Tuning.colour: no such field in Tuning\n"
     "assets/config/broken.json: Tuning.speed: expected a number, got true"},
    {"file outside the assets folder",
     R"([{"name": "A", "components": [{"class": "AllFields", "fields": {"tuning": {"asset": "../secret.json"}}}]}])",
     "assets/scenes/bad.json: /A AllFields.tuning: file name leaves the assets folder: "
     "\"../secret.json\""},
    {"object without a name", R"([{"components": []}])",
     "assets/scenes/bad.json: objects: expected \"name\": a non-empty name without '/', got none"},
    {"layer out of range", R"([{"name": "A", "layer": 40}])",
     "assets/scenes/bad.json: /A layer: expected a layer from 0 to 31, got 40"},
    {"misspelt key", R"([{"name": "A", "childern": []}])",
     "assets/scenes/bad.json: /A: unknown key \"childern\""},
    {"prefab copy with components",
     R"([{"name": "A", "prefab": "prefabs/none.json", "components": []}])",
     "assets/scenes/bad.json: /A: unknown key \"components\" (an object made from a prefab takes "
     "name, id, active, layer, transform and overrides)\n"
     "assets/scenes/bad.json: /A prefab: file not found: assets/prefabs/none.json"},
};

// Each row runs on a fixture object of its own, and so with a new engine, registry and store;
// nothing loaded for one row is seen by the next.
class BadFiles : public DataFixture, public ::testing::WithParamInterface<BadScene> {
protected:
    // Files the bad scenes refer to.
    void writeShared() {
        // A valid asset of the wrong class, for the row that puts it into a Tuning field.
        write("config/other.json", R"({"class": "Other"})");
        // Two faults in one file. The expected text names this asset and not the scene that refers
        // to it, and has colour before speed although the file gives speed first.
        write("config/broken.json",
              R"({"class": "Tuning", "fields": {"speed": true, "colour": 1}})");
        // The root is a copy of the very file it stands in, so following the reference would never
        // end.
        write("prefabs/loop.json", R"({"root": {"name": "L", "prefab": "prefabs/loop.json"}})");
    }
};

TEST_P(BadFiles, AreRefusedWithAMessageNamingFileObjectAndField) {
    // Written for every row, though few use them. prefabs/none.json and config/none.json must stay
    // unwritten, because the rows about missing files name them.
    writeShared();
    const BadScene& c = GetParam();
    // The outer braces are added here, so whatever is refused lies in the row's array and not at
    // the top level of the file.
    write("scenes/bad.json", std::string(R"({"objects": )") + c.objects + "}");
    // errorOf returns "" when nothing is thrown, so a scene that loads by mistake fails this
    // comparison too.
    EXPECT_EQ(errorOf([&] { store->loadScene(engine.scene(), "scenes/bad.json"); }), c.message);
    // A failed load must leave nothing behind, even where an earlier object was fine, as A is in
    // the duplicate id row.
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

// gtest takes only letters, digits and underscores in these names and wants them unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(Scenes, BadFiles, ::testing::ValuesIn(kBadScenes), [](const auto& info) {
    std::string name;
    // Each replaced character gives its own underscore, so "empty, the" becomes "empty__the". The
    // cast to unsigned char is needed because isalnum is undefined for negative char values.
    for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// Here the text is the complete file, which allows faults outside the objects array, down to text
// that does not parse.
struct BadDocument {
    const char* what;
    const char* text;
    const char* message;
};

void PrintTo(const BadDocument& c, std::ostream* os) {
    *os << c.what;
}

// The first text has 13 characters and stops inside the array, so the parser meets the end of
// input at column 14.
const BadDocument kBadDocuments[] = {
    {"not JSON", "{\"objects\": [",
     "assets/scenes/bad.json: invalid JSON: parse error at line 1, column 14: syntax error while "
     "parsing value - unexpected end of input; expected '[', '{', or a literal"},
    {"not an object", "[]", "assets/scenes/bad.json: expected a scene: {\"objects\": [...]}"},
    {"no objects", "{}", "assets/scenes/bad.json: expected \"objects\" to be an array of objects"},
    {"unknown top-level key", R"({"objects": [], "object": []})",
     "assets/scenes/bad.json: unknown key \"object\""},
};

// No row refers to another file, so there is nothing to write beyond the bad file itself.
class BadDocuments : public DataFixture, public ::testing::WithParamInterface<BadDocument> {};

TEST_P(BadDocuments, AreRefusedAsAWhole) {
    // Written as it stands, without the wrapping that the scene rows get.
    write("scenes/bad.json", GetParam().text);
    EXPECT_EQ(errorOf([&] { store->loadScene(engine.scene(), "scenes/bad.json"); }),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BadDocuments, ::testing::ValuesIn(kBadDocuments),
                         [](const auto& info) {
                             // Same rule as for the scene rows: "unknown top-level key" becomes
                             // unknown_top_level_key.
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

using DataFiles = DataFixture;

TEST_F(DataFiles, AMissingSceneFileIsNamed) {
    EXPECT_EQ(errorOf([&] { store->loadScene(engine.scene(), "scenes/none.json"); }),
              "file not found: assets/scenes/none.json");
    // The complaint is about the form of the name, so it quotes the name as given and does not put
    // assets/ in front of it as the message above does.
    EXPECT_EQ(errorOf([&] { store->loadScene(engine.scene(), "/etc/passwd"); }),
              "file name must be relative to the assets folder: \"/etc/passwd\"");
}

TEST_F(DataFiles, ObjectsNestedWithoutEndAreRefused) {
    std::string deep = R"({"name": "X"})";
    // Wraps from the inside out: 80 turns around the first object give 81 objects, one inside the
    // other, past the limit of 64. In brackets that is 2 a turn, 1 for the innermost object and 2
    // for the file, 163 in all. This has to stay below the 256 levels the JSON reader allows, or
    // the test would meet that limit instead.
    for (int i = 0; i < 80; ++i) deep = R"({"name": "X", "children": [)" + deep + "]}";
    write("scenes/deep.json", R"({"objects": [)" + deep + "]}");
    EXPECT_NE(errorOf([&] {
                  store->loadScene(engine.scene(), "scenes/deep.json");
              }).find("objects nested deeper than 64"),
              std::string::npos);
}

TEST_F(DataFiles, AFileFullOfBadValuesShowsTheFirstAndCountsTheRest) {
    std::string objects;
    // One bad value per object, so the number of errors equals the number of objects. The comma is
    // left off before the first object to keep the array valid.
    for (int i = 0; i < 100000; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "M)" + std::to_string(i) +
                   R"(", "components": [{"class": "Mob", "fields": {"_runningSpeed": "x"}}]})";
    // Caught here and not through errorOf, because the test needs the exception's list of errors
    // as well as its text.
    try {
        // The text is passed in directly and no file is written; the last argument supplies the
        // name that messages use.
        store->loadSceneText(engine.scene(), R"({"objects": [)" + objects + "]}", "scenes/b.json");
        ADD_FAILURE() << "loaded";
    } catch (const host::data::DataLoadError& e) {
        // The list keeps every error; only the text of what() is cut short.
        EXPECT_EQ(e.errors().size(), 100000u);
        std::string what = e.what();
        // 50 errors and the closing line make 51 lines, hence 50 line breaks. The closing line
        // counts what is left: 100000 - 50 = 99950.
        EXPECT_EQ(std::count(what.begin(), what.end(), '\n'), 50);
        EXPECT_EQ(what.substr(what.rfind('\n') + 1), "... and 99950 more errors");
        EXPECT_EQ(what.substr(0, what.find('\n')),
                  "assets/scenes/b.json: /M0 Mob._runningSpeed: expected a number, got \"x\"");
    }
}

TEST_F(DataFiles, DeeplyNestedValuesAreRefusedBeforeAnythingWalksThem) {
    // The brackets balance, so this is well-formed JSON and only its depth can be refused. Code
    // that recursed once per level could run out of stack on it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string field = R"({"class": "AllFields", "fields": {"numbers": )" + deep + "}}";
    write("scenes/deep.json", R"({"objects": [{"name": "A", "components": [)" + field + "]}]}");
    write("prefabs/deep.json", R"({"root": {"name": "A", "components": [)" + field + "]}}");
    write("config/deep.json", R"({"class": "Tuning", "fields": {"speed": )" + deep + "}}");
    // The bracket that opens level 257 is the one refused. Before deep starts, 6 brackets are open
    // and 87 characters have passed, so it is the 251st '[' of deep, at column 87 + 251 = 338.
    EXPECT_EQ(errorOf([&] { store->loadScene(engine.scene(), "scenes/deep.json"); }),
              "assets/scenes/deep.json: invalid JSON: nested deeper than 256 levels at line 1, "
              "column 338");
    // A prefab has a single root instead of an array of objects, so only 5 brackets are open after
    // 83 characters: 83 + 252 = 335.
    EXPECT_EQ(errorOf([&] { store->prefab("prefabs/deep.json"); }),
              "assets/prefabs/deep.json: invalid JSON: nested deeper than 256 levels at line 1, "
              "column 335");
    // In the asset 2 brackets are open after 40 characters: 40 + 255 = 295.
    EXPECT_EQ(errorOf([&] { store->asset("config/deep.json"); }),
              "assets/config/deep.json: invalid JSON: nested deeper than 256 levels at line 1, "
              "column 295");
    // Text handed over in memory meets the same limit as text read from a file.
    EXPECT_NE(errorOf([&] {
                  store->loadSceneText(engine.scene(), R"({"objects": )" + deep + "}",
                                       "scenes/text.json");
              }).find("nested deeper than 256 levels"),
              std::string::npos);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
}

}  // namespace
}  // namespace datatest
