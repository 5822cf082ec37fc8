// One typo in the shipped level data at a time, each of which once passed the check and then
// froze the game, ate its memory, could never be won or lost, or left it sitting in Loading.
// Each is now one line from the check, the line --check-data prints, and nothing else.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/data/data_store.h"
#include "host/data/scene_list.h"
#include "support/temp_folder.h"

namespace {

using nlohmann::ordered_json;

// One row of the table: which shipped file is changed, where and how, and the complaint that must
// come of it. A value alone is put in, a null value takes something out, and each spreads an array
// over several elements; mutatedAssets picks among the three. The rows fill the members by
// position, so a new member belongs at the end with a default, as each has, or the rows no longer
// fit.
struct Mutation {
    // Also becomes the test's name, through the lambda at the end of the table. GoogleTest accepts
    // only letters, digits and underscores there, and no name twice.
    const char* name;
    const char* file;  // under assets/
    // The JSON pointer of the value changed; "@Class/rest" starts at the first component of
    // that class in the file, wherever the file's objects have moved.
    const char* pointer;
    // The new value; null: the value is taken out (a member, or an element of an array). With each,
    // the value is an array whose elements go into the elements of the array at pointer, at the
    // pointer each names.
    std::function<ordered_json()> value;
    // Compared whole, so wording and number format count: 1e6 is a floating-point number to the
    // JSON library and comes back as 1000000.0, while 100000 stays an integer. Where a value
    // breaks two limits, one is named: 4999 newlines make 5000 lines, but the row expects the
    // complaint about 1024 bytes. 100 newlines fit within the bytes and give 101 lines, over the
    // 16 allowed.
    const char* line;  // what the check says
    // For the destinations, pointer names the array of nine children and value gives nine
    // booleans; number i goes to components/0/fields/_isBlocked of child i. Six times true leaves
    // 3 free for 3 wanderers, which must still fail, because the rule wants more destinations than
    // people, not as many.
    const char* each = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Mutation's namespace.
// Without it a failing row would be shown as raw bytes instead of by name.
void PrintTo(const Mutation& m, std::ostream* os) {
    *os << m.name;
}

// Lets a row write its value as JSON text, which keeps the difference between 100000 and 1e6 that
// the expected lines show. Text that is not JSON throws, and as the rows call this inside their
// lambdas, that happens in the row's own test and not while the table is built.
ordered_json is(const char* json) {
    return ordered_json::parse(json);
}

// Where a pointer lies in doc: as it is, or from the first component of a class ("@Class").
std::string resolved(const ordered_json& doc, const std::string& pointer) {
    // A plain pointer is used as the row gives it. It counts children by position, so it points
    // elsewhere once the file's objects are reordered.
    if (pointer.empty() || pointer[0] != '@') return pointer;
    // A bare class such as "@Animator" has no slash, so slash is npos. The length npos - 1 on the
    // next line is then cut to what the text holds, which gives "Animator" in full.
    const std::size_t slash = pointer.find('/');
    const std::string cls = pointer.substr(1, slash - 1);
    // A lambda cannot call itself by name, so the search recurses through the std::function it
    // captures by reference. The second argument is the path walked so far, empty at the root of
    // the document.
    std::function<std::string(const ordered_json&, const std::string&)> find =
        [&](const ordered_json& v, const std::string& at) -> std::string {
        // value() throws on anything but an object, hence the test before it. An object is
        // compared before its members are searched, so it wins over a match nested inside it.
        if (v.is_object() && v.value("class", "") == cls) return at;
        // ordered_json keeps members in the order of the file, so the first component is the first
        // one met reading down the file, going into each object before its next sibling. A type
        // that sorts its keys could come upon a different one.
        if (v.is_structured())
            for (auto it = v.begin(); it != v.end(); ++it) {
                // The library allows subtracting iterators on arrays but not on objects, and key()
                // on objects but not on arrays, so the kind is asked first. Either way the result
                // is one step of a JSON pointer; the third element of an array gives "2".
                const std::string key = v.is_array() ? std::to_string(it - v.begin()) : it.key();
                // The first hit is passed straight up through the recursion, and later siblings
                // are not looked at. An empty result means nothing was found down there, and the
                // loop goes on.
                if (std::string found = find(*it, at + "/" + key); !found.empty()) return found;
            }
        return "";
    };
    const std::string found = find(doc, "");
    // A class that has gone from the file stops the row here, by name. Going on with an empty path
    // would make the change somewhere else in the document.
    if (found.empty()) throw std::runtime_error("no component of class " + cls);
    // If the component is found at /root/components/3,
    // "@PeacefulMobAnimComponent/fields/_walkBoolName" becomes
    // /root/components/3/fields/_walkBoolName. With no rest the path is the component itself,
    // which is how the "@RigidBody" row takes it out whole.
    return found + (slash == std::string::npos ? "" : pointer.substr(slash));
}

// The shipped assets copied, with the one change made.
std::filesystem::path mutatedAssets(const testing_support::TempFolder& folder, const Mutation& m) {
    const char* source = std::getenv("SPOOK_SOURCE_DIR");
    if (!source) throw std::runtime_error("SPOOK_SOURCE_DIR is not set (ctest sets it)");
    const auto assets = folder / "assets";
    // The whole tree is copied, not just the file to change, because the check covers all the data
    // and has to find the rest as shipped. The source folder is only read.
    std::filesystem::copy(std::filesystem::path(source) / "assets", assets,
                          std::filesystem::copy_options::recursive);
    const auto file = assets / m.file;
    // The temporary stream is closed at the end of this statement, before the same file is opened
    // for writing below.
    ordered_json doc = ordered_json::parse(std::ifstream(file));
    // Resolved against the document before anything in it changes. The two slashes in
    // ".../overrides//VisabilityComponent" are meant: the step between them is the member whose
    // name is empty, which the expected line shows as overrides[""].
    const ordered_json::json_pointer at(resolved(doc, m.pointer));
    if (m.each) {
        const ordered_json values = m.value();
        // The values and the elements go in step, value 0 into element 0. operator[] with a
        // pointer adds a member that is not there yet, so an element that leaves the field out
        // gets it.
        for (std::size_t i = 0; i < values.size(); ++i)
            doc[at][i][ordered_json::json_pointer(m.each)] = values[i];
    } else if (m.value) {
        // Replaces the value whole: the row that gives MobsVisionSystem new fields drops the ones
        // it had, and "[]" for the people empties the level of them.
        doc[at] = m.value();
    } else if (ordered_json& parent = doc[at.parent_pointer()]; parent.is_array()) {
        // "/root/children/6" comes here. The last step is text, while an array is erased by
        // number; the elements after it move up by one.
        parent.erase(std::stoul(at.back()));
    } else {
        // ".../fields/TimeToLose" comes here and the field is then absent. That is not the same as
        // a row whose value is null: the check says "give it in "fields"" for the first and
        // "cannot be null" for the second.
        parent.erase(at.back());
    }
    // The stream is a temporary, written out and closed when this statement ends, so the file is
    // complete before a store reads it. Indentation may change, the order of members does not.
    std::ofstream(file, std::ios::trunc) << doc.dump(1);
    // The path lies in the caller's folder, which therefore has to outlive whatever reads from it.
    return assets;
}

// Holds no state of its own: the row comes from GetParam(), and the test body builds its folder,
// engine and store anew each time.
class LevelDataMutations : public ::testing::TestWithParam<Mutation> {};

TEST_P(LevelDataMutations, EachIsOneLineOfTheCheck) {
    const Mutation& m = GetParam();
    // This registry is global and outlives a test. When several rows run in one process the
    // classes are registered on it again each time, so registering has to bear repeating.
    auto& registry = host::data::Registry::global();
    app::registerGameClasses(registry);
    // Declared before the engine and the store, so it is destroyed after both and the copied files
    // last as long as their reader.
    testing_support::TempFolder folder("spook-mutation");
    host::Engine engine;
    // The last argument is the word the expected lines begin with, in place of the temporary
    // folder's path, which no row could know beforehand.
    host::data::DataStore store(engine, registry, mutatedAssets(folder, m), "assets");
    auto report = host::data::checkAll(store, host::data::readSceneIndex(store));
    // The list must hold this line and nothing more. A follow-on complaint about the same change
    // fails the row, and so does a fault elsewhere in the shipped data, which would make every row
    // fail at once: when that happens, look at the data before the table.
    EXPECT_EQ(report.errors.list(), std::vector<std::string>{m.line});
    // EXPECT_EQ lets the test go on after a mismatch, so the engine is shut down for a failing row
    // too.
    engine.shutdown();
}

// Rows on this file mostly use fixed positions, such as /root/children/5 for the people, and
// figures of the level itself: 3 people, 3 scares to win, nine destinations. Rearranging the level
// or changing these numbers means going through its rows again.
const char* const kLevel = "levels/level_01.json";

// Neighbouring rows often reach different rules through one field. For MobsToScareForWin, 100000
// and -1 fall outside the range of 0 to 100, 0 is within it but fails the rule of at least 1
// scare, and 4 passes both but exceeds the 3 people. The scaled wardrobe fails on a product: its
// width of 2 is within bounds, but 2 times 1000000 is over 1000. A new row needs a value that
// breaks one rule alone, or the check may say more than one line.
INSTANTIATE_TEST_SUITE_P(
    ShippedData, LevelDataMutations,
    ::testing::Values(
        // Counts that sized work or memory without a bound.
        Mutation{"HundredThousandScares", kLevel, "/root/components/0/fields/MobsToScareForWin",
                 [] { return is("100000"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.MobsToScareForWin: "
                 "expected a number from 0 to 100, got 100000"},
        Mutation{"AMillionRaysADegree", "prefabs/person.json",
                 "/root/children/2/components/2/fields/_meshResolution", [] { return is("1e6"); },
                 "assets/prefabs/person.json: /Person/Sight "
                 "VisionDrawComponent._meshResolution: expected a number from 0 to 10, got "
                 "1000000.0"},
        Mutation{"EndlessEdgeBisection", "prefabs/person.json",
                 "/root/children/2/components/2/fields/_edgeResolveIterations",
                 [] { return is("2147483647"); },
                 "assets/prefabs/person.json: /Person/Sight "
                 "VisionDrawComponent._edgeResolveIterations: expected a number from 0 to 50, "
                 "got 2147483647"},
        Mutation{"SightWiderThanARound", kLevel,
                 "/root/children/5/children/0/overrides//VisabilityComponent/_visionAngle",
                 [] { return is("1e6"); },
                 "assets/levels/level_01.json: /Level_01/People/Person1 "
                 "overrides[\"\"].VisabilityComponent._visionAngle: expected a number from 0 to "
                 "360, got 1000000.0"},
        Mutation{"MonsterReachDrawnFinely", "prefabs/monster.json",
                 "/root/children/3/components/2/fields/_meshResolution", [] { return is("1e4"); },
                 "assets/prefabs/monster.json: /Monster/RadiusDraw "
                 "VisionDrawComponent._meshResolution: expected a number from 0 to 10, got "
                 "10000.0"},
        Mutation{"TwoBillionRunPoints", "scenes/game.json", "@MobsVisionSystem/fields",
                 [] { return is(R"({"_randomPointPassesNumber": 2e9})"); },
                 "assets/scenes/game.json: /GameStates/Play/MobsVision "
                 "MobsVisionSystem._randomPointPassesNumber: expected a number from 0 to 1000, "
                 "got 2000000000.0"},
        // A size the level's transform multiplies.
        Mutation{
            "HidePlaceScaledByAMillion", kLevel, "/root/children/3/children/1/transform/scale",
            [] { return is("[1e6, 1, 1e6]"); },
            "assets/levels/level_01.json: /Level_01/HidePlaces/Wardrobe NavigationObstacle.size: "
            "[2,2.6,1] times the object's scale of 1000000 is more than 1000, the most it may "
            "be"},
        // Texts without an end.
        Mutation{"AMegabyteWinMessage", kLevel, "/root/components/1/fields/WinMessage",
                 [] { return ordered_json(std::string(1 << 20, 'B')); },
                 "assets/levels/level_01.json: /Level_01 LevelEndTexts.WinMessage: expected a "
                 "text of at most 1024 bytes, got 1048576 bytes"},
        Mutation{"AWinMessageOfManyLines", kLevel, "/root/components/1/fields/WinMessage",
                 [] { return ordered_json(std::string(100, '\n')); },
                 "assets/levels/level_01.json: /Level_01 LevelEndTexts.WinMessage: expected a "
                 "text of at most 16 lines, got 101 lines"},
        Mutation{"ATutorialPromptOfFiveThousandLines", "levels/level_00.json",
                 "/root/children/7/components/0/fields/_hidingTutorMessage",
                 [] { return ordered_json(std::string(4999, '\n')); },
                 "assets/levels/level_00.json: /Level_00/Tutorial "
                 "TutorialComponent._hidingTutorMessage: expected a text of at most 1024 bytes, "
                 "got 4999 bytes"},
        // The rules against each other and against what the level holds.
        Mutation{"NoTimeToLose", kLevel, "/root/components/0/fields/TimeToLose",
                 [] { return is("0"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.TimeToLose: expected a "
                 "number from 1 to 3600, got 0"},
        Mutation{"NegativeTimeToLose", kLevel, "/root/components/0/fields/TimeToLose",
                 [] { return is("-5"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.TimeToLose: expected a "
                 "number from 1 to 3600, got -5"},
        Mutation{"AnInstantToLose", kLevel, "/root/components/0/fields/TimeToLose",
                 [] { return is("1e-30"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.TimeToLose: expected a "
                 "number from 1 to 3600, got 1e-30"},
        Mutation{"TimeToLoseLeftOut", kLevel, "/root/components/0/fields/TimeToLose", nullptr,
                 "assets/levels/level_01.json: /Level_01 LevelComponent.TimeToLose: is required: "
                 "give it in \"fields\""},
        Mutation{"NoScareNeeded", kLevel, "/root/components/0/fields/MobsToScareForWin",
                 [] { return is("0"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.MobsToScareForWin: "
                 "expected at least 1 scare to win, got 0"},
        Mutation{"ScaresLeftOut", kLevel, "/root/components/0/fields/MobsToScareForWin", nullptr,
                 "assets/levels/level_01.json: /Level_01 LevelComponent.MobsToScareForWin: is "
                 "required: give it in \"fields\""},
        Mutation{"NegativeScares", kLevel, "/root/components/0/fields/MobsToScareForWin",
                 [] { return is("-1"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.MobsToScareForWin: "
                 "expected a number from 0 to 100, got -1"},
        Mutation{"MoreScaresThanPeople", kLevel, "/root/components/0/fields/MobsToScareForWin",
                 [] { return is("4"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.MobsToScareForWin: 4 "
                 "scares to win, but the level holds 3 people"},
        Mutation{"NoPeople", kLevel, "/root/children/5/children", [] { return is("[]"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent.MobsToScareForWin: 3 "
                 "scares to win, but the level holds 0 people"},
        Mutation{"NoHidePlaces", kLevel, "/root/children/3/children", [] { return is("[]"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent: the level holds no hide "
                 "place (HidePlaceComponent)"},
        // Of the room's nine destinations, six and then all of them blocked from the start.
        Mutation{"AsManyDestinationsAsWanderers", kLevel, "/root/children/4/children",
                 [] { return is("[true, true, true, true, true, true, false, false, false]"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent: 3 people wander "
                 "(RandomMovementComponent) but 3 free destinations "
                 "(RandomMovementDestinationComponent); it needs more destinations than people "
                 "who wander",
                 "/components/0/fields/_isBlocked"},
        Mutation{"EveryDestinationBlocked", kLevel, "/root/children/4/children",
                 [] { return is("[true, true, true, true, true, true, true, true, true]"); },
                 "assets/levels/level_01.json: /Level_01 LevelComponent: 3 people wander "
                 "(RandomMovementComponent) but 0 free destinations "
                 "(RandomMovementDestinationComponent); it needs more destinations than people "
                 "who wander",
                 "/components/0/fields/_isBlocked"},
        // Names of animator parameters, against the animator beside them.
        Mutation{"AMisspeltWalkFlag", "prefabs/person.json",
                 "@PeacefulMobAnimComponent/fields/_walkBoolName", [] { return is(R"("wlak")"); },
                 "assets/prefabs/person.json: /Person PeacefulMobAnimComponent._walkBoolName: the "
                 "animator's set-up anim/person.json has no parameter 'wlak' (its bool parameters: "
                 "walk, run)"},
        Mutation{
            "ATriggerForAFlag", "prefabs/person.json",
            "@PeacefulMobAnimComponent/fields/_runBoolName", [] { return is(R"("coma")"); },
            "assets/prefabs/person.json: /Person PeacefulMobAnimComponent._runBoolName: 'coma' is "
            "a trigger of the animator's set-up anim/person.json, not a bool (its bool "
            "parameters: walk, run)"},
        Mutation{"AMisspeltAngerInAList", "prefabs/person.json",
                 "@PeacefulMobAnimComponent/fields/_angryTriggerNameList/1",
                 [] { return is(R"("angrystomp")"); },
                 "assets/prefabs/person.json: /Person "
                 "PeacefulMobAnimComponent._angryTriggerNameList[1]: the animator's set-up "
                 "anim/person.json has no parameter 'angrystomp' (its trigger parameters: angry, "
                 "angryStomp, destroy, scared, coma)"},
        Mutation{"AMisspeltMonsterWalk", "prefabs/monster.json",
                 "@PlayerAnimComponent/fields/_walkAnimName", [] { return is(R"("Walk")"); },
                 "assets/prefabs/monster.json: /Monster PlayerAnimComponent._walkAnimName: the "
                 "animator's set-up anim/monster.json has no parameter 'Walk' (its bool "
                 "parameters: walk)"},
        Mutation{"AMisspeltScareJump", "prefabs/hideplace/scare_jump.json",
                 "@ScareAnimComponent/fields/ScareAnimTriggerName", [] { return is(R"("sacre")"); },
                 "assets/prefabs/hideplace/scare_jump.json: /ScareAnim "
                 "ScareAnimComponent.ScareAnimTriggerName: the animator's set-up "
                 "anim/scare_jump.json has no parameter 'sacre' (its trigger parameters: scare)"},
        Mutation{"AScareJumpWithoutItsAnimator", "prefabs/hideplace/scare_jump.json",
                 "/root/components",
                 [] {
                     // Puts in a whole new component list with the Animator gone. The trigger name
                     // is the correct "scare", so the missing Animator is the only thing left to
                     // complain about.
                     return is(R"([{"class": "ScareAnimComponent",
                                    "fields": {"ScareAnimTriggerName": "scare"}}])");
                 },
                 // The class needs an Animator beside it: said once, before its names are read.
                 "assets/prefabs/hideplace/scare_jump.json: /ScareAnim ScareAnimComponent: needs "
                 "an Animator on its object"},
        Mutation{"AMisspeltLevelOverride", kLevel,
                 "/root/children/5/children/0/overrides//PeacefulMobAnimComponent",
                 [] { return is(R"({"_runBoolName": "runn"})"); },
                 "assets/levels/level_01.json: /Level_01/People/Person1 "
                 "PeacefulMobAnimComponent._runBoolName: the animator's set-up anim/person.json "
                 "has no parameter 'runn' (its bool parameters: walk, run)"},
        // The list of levels.
        Mutation{"NoLevels", "config/LevelContainer.json", "/fields/Levels",
                 [] { return is("[]"); },
                 "assets/config/LevelContainer.json: LevelContainer: Levels: the list holds no "
                 "level"},
        Mutation{"ANullLevel", "config/LevelContainer.json", "/fields/Levels/1",
                 [] { return is("null"); },
                 "assets/config/LevelContainer.json: LevelContainer: Levels[1]: no level (null)"},
        // Parts a class cannot work without, which once passed the check and failed in play:
        // a crash, a game sitting in Loading, play stuck after the first scare.
        Mutation{"TheTutorialArrowWithoutItsPicture", "prefabs/tutorial/arrow.json",
                 "@ArrowPointerComponent/fields/_arrow", nullptr,
                 "assets/prefabs/tutorial/arrow.json: /TutorialArrow ArrowPointerComponent._arrow: "
                 "is required: give it in \"fields\""},
        Mutation{"ALevelWithoutItsMonster", kLevel, "/root/children/6", nullptr,
                 "assets/levels/level_01.json: /Level_01 LevelComponent: the level holds no "
                 "monster (PlayerComponent)"},
        Mutation{"ALevelWithoutItsNavigationSurface", kLevel, "@NavigationSurface", nullptr,
                 "assets/levels/level_01.json: /Level_01 LevelComponent: the level holds no "
                 "navigation surface (NavigationSurface)"},
        Mutation{"TheTutorialLevelWithoutItsTutorial", "levels/level_00.json", "@TutorialComponent",
                 nullptr,
                 "assets/levels/level_00.json: /Level_00 LevelComponent: the level holds no "
                 "tutorial (TutorialComponent)"},
        Mutation{"AHidePlaceWithoutItsExit", "prefabs/wardrobe_hideplace.json",
                 "@HidePlaceComponent/fields/_scareSpawner", [] { return is("null"); },
                 "assets/prefabs/wardrobe_hideplace.json: /WardrobeHidePlace "
                 "HidePlaceComponent._scareSpawner: is required and cannot be null"},
        Mutation{"AHidePlaceWithoutItsDebris", "prefabs/wardrobe_hideplace.json",
                 "@HidePlaceComponent/fields/_garbage", nullptr,
                 "assets/prefabs/wardrobe_hideplace.json: /WardrobeHidePlace "
                 "HidePlaceComponent._garbage: is required: give it in \"fields\""},
        Mutation{"AHidePlaceWithoutItsBody", "prefabs/wardrobe_hideplace.json", "@RigidBody",
                 nullptr,
                 "assets/prefabs/wardrobe_hideplace.json: /WardrobeHidePlace HidePlaceComponent: "
                 "needs a RigidBody on its object"},
        Mutation{"APersonWithoutACapsule", "prefabs/person.json", "@CapsuleCollider", nullptr,
                 "assets/prefabs/person.json: /Person PeacefulMobComponent: needs a Collider on "
                 "its object"},
        Mutation{"APersonWithoutAnAnimator", "prefabs/person.json", "@Animator", nullptr,
                 "assets/prefabs/person.json: /Person PeacefulMobAnimComponent: needs an "
                 "Animator on its object"},
        Mutation{"AMonsterWithoutItsReach", "prefabs/monster.json",
                 "@HideableComponent/fields/RadiusDraw", [] { return is("null"); },
                 "assets/prefabs/monster.json: /Monster HideableComponent.RadiusDraw: is required "
                 "and cannot be null"},
        Mutation{"AMonsterWithoutItsPoof", "prefabs/monster.json",
                 "@HideableComponent/fields/_poofParticles", nullptr,
                 "assets/prefabs/monster.json: /Monster HideableComponent._poofParticles: is "
                 "required: give it in \"fields\""},
        Mutation{"TheTutorialPromptLeftOutOfTheScene", "scenes/game.json", "@TutorialText", nullptr,
                 "assets/scenes/game.json: /GameStates/Tutorial/Tutorial TutorialSystem: needs a "
                 "TutorialText in its file"},
        Mutation{"TheScareSliderWithoutItsSlider", "scenes/game.json", "@Slider", nullptr,
                 "assets/scenes/game.json: /Canvas/GameScreen/GamePanel/ScareScreen/ScareSlider "
                 "ScareSlider._sliderRT: /Canvas/GameScreen/GamePanel/ScareScreen/ScareSlider has "
                 "no Slider"},
        Mutation{"NoFirstStateToEnter", "scenes/game.json",
                 "@GameStateInstaller/fields/gameStatesOrder", [] { return is("[]"); },
                 "assets/scenes/game.json: /Entry/GameStateInstaller "
                 "GameStateInstaller.gameStatesOrder: useArray is set, so the list needs at least "
                 "the first state"},
        Mutation{"AMonsterWithoutAnAgent", "prefabs/monster.json", "@NavigationAgent", nullptr,
                 "assets/prefabs/monster.json: /Monster PlayerComponent: needs a NavigationAgent "
                 "on its object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
