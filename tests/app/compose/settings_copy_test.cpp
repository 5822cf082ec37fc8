// Every setting of every registered component survives a copy: each is set to a value other
// than its default, the object is copied as a level is copied from its template, and the
// copy must hold the same values. A setting a copy drops would reset in every level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/data/field_walk.h"

namespace {

using namespace host::data;

// Objects and records a changed reference can point at: outside the copied tree, so a copy
// must keep pointing at them.
struct Targets {
    host::Scene& store;
    const Registry& registry;
    host::GameObject* holder;
    std::vector<std::shared_ptr<host::Shared>> records;

    // Points the reference at `at` at a fresh component of the first registered class it takes.
    bool pointAtComponent(const TypeDesc& type, void* at) {
        for (const auto& cls : registry.classes()) {
            if (!cls->isComponent || !cls->createComponent) continue;
            host::Component* c = holder->addComponent(cls->createComponent());
            if (type.setRef(at, c)) return true;
            store.destroy(*c);
        }
        return false;
    }
    std::shared_ptr<host::Shared> recordOf(const TypeDesc& type) {
        for (const auto& cls : registry.classes()) {
            if (!cls->isShared || !cls->createShared) continue;
            auto made = cls->createShared();
            std::shared_ptr<host::Shared> none;
            if (!type.setShared(&none, made)) continue;
            records.push_back(made);
            return made;
        }
        return nullptr;
    }
};

// Changes the value at `at` to one other than what it holds; false when the kind offers no
// other value here (an enum of one name, a reference no registered class can fill).
bool change(const TypeDesc& type, void* at, const FieldDesc* field, Targets& targets) {
    auto pick = [&](double now, double step) {
        if (!field || !field->range) return now + step;
        const NumberRange& r = *field->range;
        return now != r.max ? r.max : r.min;
    };
    return visitValue(type, at, [&](auto& v) -> bool {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool>) {
            v = !v;
        } else if constexpr (std::is_same_v<V, int>) {
            v = static_cast<int>(pick(v, 1));
        } else if constexpr (std::is_same_v<V, float>) {
            v = static_cast<float>(pick(v, 0.5));
        } else if constexpr (std::is_same_v<V, std::string>) {
            v += "~";
        } else if constexpr (std::is_same_v<V, host::Vec2>) {
            v = {v.x + 0.25f, v.y - 0.5f};
        } else if constexpr (std::is_same_v<V, host::Vec3>) {
            v = {v.x + 0.25f, v.y - 0.5f, v.z + 1};
        } else if constexpr (std::is_same_v<V, host::Vec4>) {
            v = {v.x + 0.25f, v.y - 0.5f, v.z + 1, v.w + 2};
        } else if constexpr (std::is_same_v<V, host::Color>) {
            v = {v.r * 0.5f, v.g * 0.25f, v.b * 0.125f, v.a * 0.5f};
        } else if constexpr (std::is_same_v<V, EnumValue>) {
            if (!type.enumDesc) return false;
            int now = type.getEnum(at);
            for (auto& [name, value] : type.enumDesc->values)
                if (value != now) {
                    type.setEnum(at, value);
                    return true;
                }
            return false;
        } else if constexpr (std::is_same_v<V, ArrayValue>) {
            std::size_t n = type.size(at);
            type.resize(at, n + 1);
            change(*type.element, type.at(at, n), field, targets);
        } else if constexpr (std::is_same_v<V, RefValue>) {
            if (type.kind == FieldKind::ObjectRef) return type.setRef(at, targets.holder);
            return targets.pointAtComponent(type, at);
        } else {
            auto record = targets.recordOf(type);
            return record && type.setShared(at, record);
        }
        return true;
    });
}

bool same(const TypeDesc& type, void* a, void* b) {
    return visitValue(type, a, [&](auto& v) -> bool {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, EnumValue>) {
            return type.getEnum(a) == type.getEnum(b);
        } else if constexpr (std::is_same_v<V, ArrayValue>) {
            if (type.size(a) != type.size(b)) return false;
            for (std::size_t i = 0; i < type.size(a); ++i)
                if (!same(*type.element, type.at(a, i), type.at(b, i))) return false;
            return true;
        } else if constexpr (std::is_same_v<V, RefValue>) {
            return type.getRef(a) == type.getRef(b);
        } else if constexpr (std::is_same_v<V, SharedValue>) {
            // The record itself, or a copy of it (a component that keeps a record of its own).
            auto x = type.getShared(a), y = type.getShared(b);
            return x == y || (x && y && typeid(*x) == typeid(*y));
        } else {
            return v == *static_cast<V*>(b);
        }
    });
}

TEST(SettingsCopy, EverySettingOfEveryRegisteredComponentSurvivesACopy) {
    Registry& registry = Registry::global();
    app::registerGameClasses(registry);
    host::Engine engine;
    host::Scene& store = engine.templates();
    Targets targets{store, registry, store.createObject("Targets"), {}};
    for (const auto& cls : registry.classes()) {
        if (!cls->isComponent || !cls->createComponent) continue;
        host::GameObject* source = store.createObject("Source");
        host::Component* original = source->addComponent(cls->createComponent());
        std::vector<std::string> changed;
        forEachField(*cls, partOf(*original), [&](const FieldDesc& f, void* at) {
            if (f.role != FieldRole::State && change(*f.type, at, &f, targets))
                changed.push_back(f.name);
        });
        host::GameObject* copy = store.instantiate(*source);
        host::Component* copied = nullptr;
        for (auto& c : copy->components())
            if (std::string(c->className()) == original->className()) copied = c.get();
        ASSERT_NE(copied, nullptr) << cls->name;
        std::vector<void*> originals;
        forEachField(*cls, partOf(*original),
                     [&](const FieldDesc&, void* at) { originals.push_back(at); });
        std::size_t i = 0;
        forEachField(*cls, partOf(*copied), [&](const FieldDesc& f, void* at) {
            void* from = originals[i++];
            if (f.role == FieldRole::State) return;
            if (std::find(changed.begin(), changed.end(), f.name) == changed.end()) return;
            EXPECT_TRUE(same(*f.type, from, at))
                << cls->name << "." << f.name << " is not carried into a copy";
        });
        store.destroy(*source);
        store.destroy(*copy);
    }
}

}  // namespace
