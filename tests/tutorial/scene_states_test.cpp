// The shipped scenes' game states: the start-up order holds only Loading, and every state
// change the game's code can ask for is allowed from each state that runs the asking code.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Which states each piece of the game's code asks for (restarts are no state changes).
const std::map<std::string, std::set<std::string>> kRequests = {
    {"TapToStartSystem", {"Game"}},
    {"TutorialCheckingSystem", {"Tutorial", "TapToStart"}},
    {"TutorialShowingSystem", {"TapToStart"}},
    {"TutorialSystem", {"Win"}},
    {"WinCheckingSystem", {"Win"}},
    {"LoseCheckSystem", {"Lose"}},
};

// One GameStateSetuper read from a scene file. The begin and end lists name other states whose
// systems run before and after its own, and systems holds component class names in child order.
struct State {
    std::string type;
    std::vector<std::string> allowed, begin, end, systems;
};

// The array under key, or an empty one.
const json& list(const json& object, const char* key) {
    // Static, because the function returns a reference and a local array would be gone by the time
    // a caller loops over it.
    static const json empty = json::array();
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? *it : empty;
}

// A missing key gives an empty vector, while an element that is not a string makes get throw and
// fails the test.
std::vector<std::string> strings(const json& fields, const char* key) {
    std::vector<std::string> out;
    if (fields.contains(key))
        for (auto& v : fields[key]) out.push_back(v.get<std::string>());
    return out;
}

// Appends a State for each setuper on this object, then goes down into the children, so states end
// up in depth-first order with a parent before its children.
void collect(const json& object, std::vector<State>& states) {
    for (auto& c : list(object, "components")) {
        if (c.value("class", "") != "GameStateSetuper") continue;
        const json fields = c.value("fields", json::object());
        State s;
        // A setuper whose fields name no type counts as Loading.
        s.type = fields.value("type", "Loading");
        s.allowed = strings(fields, "allowedTransitions");
        // The two include lists count only when this flag is on. With the flag off or missing they
        // stay empty here, even if the file still lists names under them.
        if (fields.value("useAdditionalStates", false)) {
            s.begin = strings(fields, "additionalStatesInTheBegining");
            s.end = strings(fields, "additionalStatesInTheEnd");
        }
        // Only direct children supply systems, and an inactive child is skipped with its
        // components. A child without an active field counts as active.
        for (auto& child : list(object, "children")) {
            if (!child.value("active", true)) continue;
            for (auto& sc : list(child, "components")) s.systems.push_back(sc.value("class", ""));
        }
        states.push_back(s);
    }
    // The descent takes every child, inactive ones too, so a state nested below another state or
    // under an inactive object is still found.
    for (auto& child : list(object, "children")) collect(child, states);
}

struct Scene {
    std::vector<State> states;
    std::vector<std::string> startOrder;

    // Gives the first state of that type, or null when there is none. The pointer leads into
    // states, so it holds only while this Scene lives and the vector is left alone.
    const State* find(const std::string& type) const {
        for (auto& s : states)
            if (s.type == type) return &s;
        return nullptr;
    }
};

// Parses a file given relative to the assets folder. An unset variable throws here, and a file
// that cannot be opened makes json::parse throw, so neither can pass for an empty scene.
Scene read(const std::string& file) {
    const char* source = std::getenv("SPOOK_SOURCE_DIR");
    if (!source) throw std::runtime_error("SPOOK_SOURCE_DIR is not set (ctest sets it)");
    std::ifstream in(std::filesystem::path(source) / "assets" / file);
    const json doc = json::parse(in);
    Scene scene;
    for (auto& o : doc["objects"]) {
        collect(o, scene.states);
        // A second walk, with its own stack, looks for the installer anywhere in the tree. The
        // stack holds pointers into doc, which works because doc is const and outlives the loop.
        std::vector<const json*> walk{&o};
        while (!walk.empty()) {
            const json* at = walk.back();
            walk.pop_back();
            // Each installer found replaces startOrder, so with more than one the last visited
            // would decide. With none, the order stays empty and the test for Loading fails.
            for (auto& c : list(*at, "components"))
                if (c.value("class", "") == "GameStateInstaller")
                    scene.startOrder =
                        strings(c.value("fields", json::object()), "gameStatesOrder");
            for (auto& child : list(*at, "children")) walk.push_back(&child);
        }
    }
    return scene;
}

class ShippedScene : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedScene, StartsInLoadingOnlyAndLetsTheTutorialCheckEndIt) {
    const Scene scene = read(GetParam());
    EXPECT_EQ(scene.startOrder, std::vector<std::string>{"Loading"});
    const State* loading = scene.find("Loading");
    ASSERT_TRUE(loading);
    // Asserted rather than expected, because back() on an empty vector below is undefined.
    ASSERT_FALSE(loading->systems.empty());
    EXPECT_EQ(loading->systems.back(), "TutorialCheckingSystem")
        << "the check runs once the level is loaded";
    for (const char* to : {"Tutorial", "TapToStart"})
        EXPECT_NE(std::find(loading->allowed.begin(), loading->allowed.end(), to),
                  loading->allowed.end())
            << "Loading allows " << to;
}

TEST_P(ShippedScene, EveryStateChangeTheCodeAsksForIsAllowedWhereThatCodeRuns) {
    const Scene scene = read(GetParam());
    // The states that can be current: the start of the start-up order and every state some
    // state may change to (a configuration only included elsewhere, like play's, never is).
    std::set<std::string> enterable(scene.startOrder.begin(), scene.startOrder.end());
    // This is one union over all states, not a walk from the start state. A state allowed only by
    // a state that is never current still counts, so the test checks too many states rather than
    // too few.
    for (const State& state : scene.states)
        enterable.insert(state.allowed.begin(), state.allowed.end());
    for (const State& state : scene.states) {
        if (!enterable.count(state.type)) continue;
        // What runs while this state is current: its included states' systems and its own.
        std::vector<std::string> running;
        // Adds the own systems of each included state, one level deep: the includes of an included
        // state are not followed. The ASSERT leaves only this lambda, so after an unknown name the
        // test goes on with what it has gathered.
        auto add = [&](const std::vector<std::string>& types) {
            for (auto& t : types) {
                const State* s = scene.find(t);
                ASSERT_TRUE(s) << state.type << " includes " << t << ", which is not configured";
                running.insert(running.end(), s->systems.begin(), s->systems.end());
            }
        };
        add(state.begin);
        running.insert(running.end(), state.systems.begin(), state.systems.end());
        add(state.end);

        // A set, so a system reached through two includes asks once. With TutorialCheckingSystem
        // running in Loading it holds (Tutorial, TutorialCheckingSystem) and (TapToStart,
        // TutorialCheckingSystem), and both targets must then be in Loading's allowed list.
        std::set<std::pair<std::string, std::string>> asked;  // (target, who)
        for (auto& system : running)
            if (auto it = kRequests.find(system); it != kRequests.end())
                for (auto& to : it->second) asked.insert({to, system});
        // The debug keys ask for Win and Lose wherever play runs.
        const bool play =
            state.type == "Game" ||
            std::find(state.begin.begin(), state.begin.end(), "Game") != state.begin.end() ||
            std::find(state.end.begin(), state.end.end(), "Game") != state.end.end();
        // Play runs in Game itself and in a state that includes Game at either end, as the
        // tutorial does, so such a state must allow Win and Lose even if no listed system asks for
        // them.
        if (play)
            for (const char* to : {"Win", "Lose"}) asked.insert({to, "DebugStateKeys"});
        for (auto& [to, who] : asked)
            EXPECT_NE(std::find(state.allowed.begin(), state.allowed.end(), to),
                      state.allowed.end())
                << GetParam() << ": " << who << " asks for " << to << " in " << state.type;
    }
}

TEST(GameScene, TheTutorialRunsThePlaySystemsWithTheStepMachineAndThePlayHud) {
    const Scene scene = read("scenes/game.json");
    const State* tutorial = scene.find("Tutorial");
    const State* game = scene.find("Game");
    ASSERT_TRUE(tutorial && game);
    // Compares the include lists by name. A state added to the beginning of Game must be added to
    // Tutorial as well, or this fails with its name.
    for (auto& included : game->begin)
        EXPECT_NE(std::find(tutorial->begin.begin(), tutorial->begin.end(), included),
                  tutorial->begin.end())
            << "the tutorial runs what play runs: " << included;
    // Copying Game's includes does not bring in the systems that sit under Game itself, so
    // Tutorial has to name Game too.
    EXPECT_NE(std::find(tutorial->begin.begin(), tutorial->begin.end(), "Game"),
              tutorial->begin.end());
    for (const char* to : {"Win", "Lose", "TapToStart"})
        EXPECT_NE(std::find(tutorial->allowed.begin(), tutorial->allowed.end(), to),
                  tutorial->allowed.end())
            << "Tutorial allows " << to;
}

INSTANTIATE_TEST_SUITE_P(, ShippedScene,
                         ::testing::Values("scenes/game.json", "scenes/picture-tutorial.json"),
                         [](const auto& info) {
                             // The parameter's name becomes part of the test's name, where
                             // GoogleTest takes only letters, digits and underscores:
                             // "scenes/picture-tutorial.json" gives the stem "picture-tutorial"
                             // and then "picture_tutorial".
                             std::string name = std::filesystem::path(info.param).stem();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The picture-tutorial scene is written by tools/scenegen from the game scene; only its
// tutorial state and tutorial screen are its own.
TEST(PictureTutorialScene, IsTheGameSceneWithItsOwnTutorialStateAndScreen) {
    using ordered = nlohmann::ordered_json;
    // Loads a scene with its two differing parts blanked. The ordered type keeps keys in file
    // order and compares them in that order, so a mere change of key order also counts as a
    // difference.
    auto load = [](const char* file) {
        std::ifstream in(std::filesystem::path(std::getenv("SPOOK_SOURCE_DIR")) / "assets" / file);
        ordered doc = ordered::parse(in);
        // Puts null in place of the child instead of erasing it, so its position among its
        // siblings is still compared.
        auto drop = [&](const char* root, const char* child) {
            for (auto& o : doc["objects"])
                if (o.value("name", "") == root)
                    for (auto& c : o["children"])
                        if (c.value("name", "") == child) c = nullptr;
        };
        drop("GameStates", "Tutorial");
        drop("Canvas", "TutorialScreen");
        return doc;
    };
    // Must come before load, which builds a path straight from getenv's result and cannot take a
    // null.
    ASSERT_TRUE(std::getenv("SPOOK_SOURCE_DIR"));
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both whole scenes when they differ.
    EXPECT_TRUE(load("scenes/picture-tutorial.json") == load("scenes/game.json"))
        << "scenes/picture-tutorial.json has fallen behind scenes/game.json; rewrite it with "
           "build/debug/tools/scenegen/scenegen assets";
}

}  // namespace
