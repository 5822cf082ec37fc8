// The limits level data is read with, against the shipped data: every count a level can set
// is bounded, and every bound sits at least ten times above the largest value the shipped
// levels, prefabs and assets use, so a designer has room and play stays affordable.
// SPOOK_PRINT_LIMITS=1 prints the table of fields, shipped values and limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/core/transform.h"
#include "host/data/data_store.h"
#include "host/data/scene_list.h"
#include "support/temp_folder.h"

namespace {

using host::data::ClassDesc;
using host::data::FieldDesc;
using host::data::FieldKind;

// The largest shipped value of one field.
struct Shipped {
    // Points at the registry's own description, so the registry has to outlive this record.
    const FieldDesc* field = nullptr;
    double number = 0;  // largest magnitude of any number in it
    std::size_t count = 0, bytes = 0, lines = 0;
    // Stays false for a field that no shipped object carries, which tells "never used" apart from
    // "used with the value 0".
    bool seen = false;
};

// Raises the maxima in s to cover one value and never lowers them, so measuring the same object
// twice does no harm. Magnitudes are used: a Vec2 of (-3, 2) counts as 3.
void measureValue(const host::data::TypeDesc& type, const void* at, Shipped& s) {
    switch (type.kind) {
        case FieldKind::Int:
            s.number = std::max(s.number, std::fabs(double(*static_cast<const int*>(at))));
            break;
        case FieldKind::Float:
            s.number = std::max(s.number, std::fabs(double(*static_cast<const float*>(at))));
            break;
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4: {
            const int n = type.kind == FieldKind::Vec2 ? 2 : type.kind == FieldKind::Vec3 ? 3 : 4;
            const float* f = static_cast<const float*>(at);
            for (int i = 0; i < n; ++i) s.number = std::max(s.number, std::fabs(double(f[i])));
            break;
        }
        case FieldKind::String: {
            const auto& text = *static_cast<const std::string*>(at);
            s.bytes = std::max(s.bytes, text.size());
            // Lines are newlines plus one, so "a\nb" has 2 and an empty string still has 1.
            s.lines =
                std::max(s.lines, 1 + std::size_t(std::count(text.begin(), text.end(), '\n')));
            break;
        }
        case FieldKind::Array: {
            // The array accessors take a pointer to non-const, hence the cast; the array is only
            // read here.
            void* array = const_cast<void*>(at);
            const std::size_t n = type.size(array);
            s.count = std::max(s.count, n);
            // Elements feed the same record, so an array of strings keeps its longest text, and
            // nested arrays keep the largest count at any level, not the sum.
            for (std::size_t i = 0; i < n; ++i) measureValue(*type.element, type.at(array, i), s);
            break;
        }
        // Other kinds have no size to compare; their maxima stay 0.
        default:
            break;
    }
}

class Survey {
public:
    explicit Survey(const host::data::Registry& r) : registry_(r) {}

    // Walks from the class up through its bases. Entries are keyed by the class that declares the
    // field, so a base field reached through several derived classes gathers in one entry. selfOf
    // turns the object into the pointer that this class's fields are addressed from.
    void measure(const ClassDesc& cls, void* (*selfOf)(const ClassDesc&, void*), void* object) {
        for (const ClassDesc* d = &cls; d; d = d->base) {
            void* self = selfOf(*d, object);
            // A class without a conversion is passed over, but its bases are still visited.
            if (!self) continue;
            for (const FieldDesc& f : d->fields) {
                Shipped& s = fields_[d->name + "." + f.name];
                s.field = &f;
                s.seen = true;
                measureValue(*f.type, f.address(self), s);
            }
        }
    }
    void measureTree(const host::GameObject& o) {
        for (const auto& c : o.components())
            if (const ClassDesc* cls = registry_.classOf(*c))
                measure(
                    *cls,
                    [](const ClassDesc& d, void* p) {
                        // The object arrives as void*, so it has to be cast back to the pointer
                        // type it was passed as before the class's own conversion is applied.
                        return d.selfOfComponent
                                   ? d.selfOfComponent(static_cast<host::Component*>(p))
                                   : nullptr;
                    },
                    c.get());
        for (const host::Transform* child : o.transform().children())
            measureTree(child->gameObject());
    }
    void measureAsset(host::Shared& a) {
        if (const ClassDesc* cls = registry_.classOf(a))
            measure(
                *cls,
                [](const ClassDesc& d, void* p) {
                    return d.selfOfShared ? d.selfOfShared(static_cast<host::Shared*>(p)) : nullptr;
                },
                &a);
    }
    // Every field of every class level data can set (components and assets, not the
    // player's record), with what the shipped data holds in it.
    std::map<std::string, Shipped> all() const {
        std::map<std::string, Shipped> out;
        for (const auto& cls : registry_.classes()) {
            if (isRecord(*cls)) continue;
            for (const FieldDesc& f : cls->fields) {
                const std::string name = cls->name + "." + f.name;
                auto it = fields_.find(name);
                // A field no object carried still gets an entry, with seen false, so the range
                // test can cover it.
                out[name] = it != fields_.end() ? it->second : Shipped{&f};
            }
        }
        return out;
    }
    // Shared classes that are not assets are records. The only way used to tell is to create a
    // throwaway object and try the cast, so createShared is checked before it is called.
    static bool isRecord(const ClassDesc& cls) {
        return cls.isShared && cls.createShared &&
               !std::dynamic_pointer_cast<host::data::Asset>(cls.createShared());
    }

private:
    const host::data::Registry& registry_;
    std::map<std::string, Shipped> fields_;
};

// Bounds that are the whole of the quantity rather than a cost (an angle goes round once, a
// share of a whole is at most all of it): ten times the shipped value may not exist.
bool wholeDomain(const std::string& name) {
    // Names must match the registry's "Class.field" spelling exactly. A renamed field drops off
    // this list and is held to the factor of ten again.
    static const char* const kNames[] = {
        "VisabilityComponent._visionAngle", "VisionDrawComponent._visionAngle",
        "NavigationSurface.agentSlope",     "VirtualCamera.confineTopInset",
        "HidingViewSystem._bottomInset",
        "CapsuleCollider.direction",  // an axis: 0, 1 or 2
        "LevelSlider.GreenZoneSize",        "ScareSlider._perfectShare",
        "PauseSystem._volumeStep",  // a share of the whole volume
    };
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Loads all shipped data once and keeps the measured maxima. The engine is declared after the
// temporary folder, so it is destroyed before the folder its data directory lies in.
struct ShippedData {
    testing_support::TempFolder data{"spook-limits"};
    host::Engine engine;
    Survey survey{host::data::Registry::global()};
    std::map<std::string, Shipped> fields;

    ShippedData() {
        const char* source = std::getenv("SPOOK_SOURCE_DIR");
        if (!source) throw std::runtime_error("SPOOK_SOURCE_DIR is not set (ctest sets it)");
        const std::filesystem::path assets = std::filesystem::path(source) / "assets";
        app::RunOptions options;
        options.assetsDir = assets.string();
        options.dataDir = data.path().string();
        app::composeServices(engine, options, {});
        auto& store = engine.services().get<host::data::DataStore>();
        // The check also fills engine.templates(), which the next loop reads, so it has to come
        // first. Broken data stops the run here, before any limit is judged.
        auto report = host::data::checkAll(store, host::data::readSceneIndex(store));
        if (!report.ok()) throw std::runtime_error(report.text());
        // Every prefab the check built, the levels among them, and every JSON asset.
        for (host::GameObject* root : engine.templates().rootObjects()) survey.measureTree(*root);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
            // generic_string() uses forward slashes on every platform, which the folder prefixes
            // below depend on.
            const std::string rel =
                std::filesystem::relative(entry.path(), assets).generic_string();
            // rfind with position 0 tests for a prefix. These three folders hold object trees,
            // which the other two loops measure.
            if (entry.path().extension() != ".json" || rel.rfind("scenes/", 0) == 0 ||
                rel.rfind("levels/", 0) == 0 || rel.rfind("prefabs/", 0) == 0)
                continue;
            survey.measureAsset(*store.asset(rel));
        }
        // The scenes themselves, as the game builds them.
        for (const std::string& scene : host::data::readSceneIndex(store).scenes) {
            store.loadScene(engine.scene(), scene);
            for (host::GameObject* root : engine.scene().rootObjects()) survey.measureTree(*root);
            // Emptied before the next scene loads, so that each pass measures its own objects.
            engine.scene().destroyAll();
        }
        fields = survey.all();
        // Only the presence of the variable counts, not its value.
        if (std::getenv("SPOOK_PRINT_LIMITS")) print();
    }
    ~ShippedData() { engine.shutdown(); }

    void print() const {
        for (const auto& [name, s] : fields) {
            const FieldDesc& f = *s.field;
            std::cout << name << " " << f.type->name << " shipped=";
            if (!s.seen)
                std::cout << "-";
            else
                std::cout << s.number << "/" << s.count << "/" << s.bytes << "b/" << s.lines << "l";
            if (f.range) std::cout << " range=" << f.range->min << ".." << f.range->max;
            if (f.scaledByTransform) std::cout << " scaled";
            if (f.maxCount) std::cout << " count<=" << *f.maxCount;
            if (f.text)
                std::cout << " text<=" << f.text->maxBytes << "b/" << f.text->maxLines << "l";
            std::cout << "\n";
        }
    }
};

const ShippedData& shipped() {
    // Built on first use and shared by both tests. If the constructor throws, the static stays
    // unbuilt and the next call tries again.
    static ShippedData d;
    return d;
}

// Looks through arrays at any depth, so an array of arrays of ints counts too.
bool holdsInts(const host::data::TypeDesc& t) {
    return t.kind == FieldKind::Int || (t.kind == FieldKind::Array && holdsInts(*t.element));
}

TEST(DataLimits, EveryWholeNumberLevelDataCanSetHasARange) {
    // Fields the shipped data never uses are included, and a failure does not stop the loop, so
    // one run names every field without a range.
    for (const auto& [name, s] : shipped().fields)
        if (holdsInts(*s.field->type) && !s.field->range) ADD_FAILURE() << name << " has no range";
}

TEST(DataLimits, EveryLimitSitsTenTimesAboveTheShippedData) {
    for (const auto& [name, s] : shipped().fields) {
        if (!s.seen) continue;
        const FieldDesc& f = *s.field;
        // With a shipped value of 4 the maximum must be at least 40. Only the upper end is
        // compared, and a wholeDomain field skips this check but not those on count and text.
        if (f.range && !wholeDomain(name)) {
            EXPECT_LE(s.number * 10, f.range->max)
                << name << ": the shipped data uses " << s.number;
        }
        if (f.type->kind == FieldKind::Array) {
            // An array without a limit of its own is judged by the default one.
            EXPECT_LE(s.count * 10, f.maxCount.value_or(host::data::kDefaultMaxCount))
                << name << ": the shipped data holds " << s.count << " values";
        }
        // Fields that hold no text have 0 bytes and 0 lines, so they pass these two checks.
        const auto text = f.text.value_or(host::data::kDefaultTextLimit);
        EXPECT_LE(s.bytes * 10, text.maxBytes)
            << name << ": a shipped text of " << s.bytes << " bytes";
        EXPECT_LE(s.lines * 10, text.maxLines)
            << name << ": a shipped text of " << s.lines << " lines";
    }
}

}  // namespace
