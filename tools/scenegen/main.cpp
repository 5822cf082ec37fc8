// scenegen: writes the scenes that differ from the game scene in a few objects only, so they
// follow every other change of scenes/game.json. Today: scenes/picture-tutorial.json, the
// game scene whose tutorial is the picture sequence; it keeps its own tutorial state
// (GameStates/Tutorial) and tutorial screen (Canvas/TutorialScreen) and takes the rest.
//   scenegen ASSETS_DIR
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Members keep their order: a scene reads name first, then components, then children.
using json = nlohmann::ordered_json;

// The objects a variant keeps as its own, as name paths from a root object.
const std::vector<std::vector<std::string>> kOwnObjects = {{"GameStates", "Tutorial"},
                                                           {"Canvas", "TutorialScreen"}};

json read(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

json* find(json& objects, const std::vector<std::string>& path, std::size_t at = 0) {
    for (auto& o : objects)
        if (o.value("name", "") == path[at]) {
            if (at + 1 == path.size()) return &o;
            if (!o.contains("children")) return nullptr;
            return find(o["children"], path, at + 1);
        }
    return nullptr;
}

std::string joined(const std::vector<std::string>& path) {
    std::string s;
    for (auto& p : path) s += "/" + p;
    return s;
}

bool scalar(const json& v) {
    return !v.is_object() && !v.is_array();
}

// The layout the scenes are written in: one member a line, short arrays of plain values and
// small objects of them (a reference, a component without fields) on one line.
void write(std::ostream& out, const json& v, int indent) {
    const std::string pad(indent, ' '), inner(indent + 2, ' ');
    auto flat = [](const json& x) {
        return scalar(x) || (x.is_array() && std::all_of(x.begin(), x.end(), scalar));
    };
    auto inlineable = [&](const json& x) {
        if (x.is_array()) return std::all_of(x.begin(), x.end(), scalar);
        return std::all_of(x.begin(), x.end(), flat);
    };
    if (scalar(v) || (inlineable(v) && v.dump().size() + indent <= 100)) {
        std::string text = v.dump();
        // nlohmann writes [1,2] and {"a":1}; the scenes space them.
        std::string spaced;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            spaced += c;
            if (c == '"' && (i == 0 || text[i - 1] != '\\')) inString = !inString;
            if (!inString && (c == ',' || c == ':')) spaced += ' ';
        }
        out << spaced;
        return;
    }
    const bool array = v.is_array();
    out << (array ? "[" : "{") << "\n";
    std::size_t i = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++i) {
        out << inner;
        if (!array) out << json(it.key()).dump() << ": ";
        write(out, *it, indent + 2);
        out << (i + 1 < v.size() ? ",\n" : "\n");
    }
    out << pad << (array ? "]" : "}");
}

void variant(const std::string& assets, const std::string& name) {
    const std::string gamePath = assets + "/scenes/game.json";
    const std::string path = assets + "/scenes/" + name;
    json game = read(gamePath);
    json own = read(path);
    for (const auto& p : kOwnObjects) {
        json* mine = find(own["objects"], p);
        json* theirs = find(game["objects"], p);
        if (!mine) throw std::runtime_error(path + " has no object " + joined(p));
        if (!theirs) throw std::runtime_error(gamePath + " has no object " + joined(p));
        *theirs = *mine;
    }
    std::ostringstream text;
    write(text, game, 0);
    text << "\n";
    std::ofstream(path) << text.str();
    std::printf("scenegen: %s from scenes/game.json\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenegen ASSETS_DIR\n");
        return 2;
    }
    try {
        variant(argv[1], "picture-tutorial.json");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scenegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
