/*
 * Walks the scene's objects with an explicit stack and writes each one's placement and component
 * fields as JSON. Fields are read by type description; a field that points at a shared record
 * yields a key, and the record joins a table instead of being expanded in place. Once the objects
 * are done, that table is written out, growing as records lead to further ones. Cycles therefore
 * end, since a record already in the table is not added again.
 */
#include "app/headless/state_dump.h"

#include <cmath>
#include <map>
#include <type_traits>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/field_walk.h"

namespace app {

namespace {

using host::data::Access;
using host::data::ClassDesc;
using host::data::Registry;
using host::data::TypeDesc;
using Json = nlohmann::ordered_json;

// Shared records reached from fields, numbered in the order they are first met so the
// dump is stable from run to run.
// Assets go by their file path, other records by number.
struct SharedTable {
    std::map<const host::Shared*, std::string> keys;
    // Holds a strong reference to each record, so no address in keys can be freed and reused while
    // the dump runs.
    std::vector<std::pair<std::string, std::shared_ptr<host::Shared>>> order;
    const std::string& keyOf(const std::shared_ptr<host::Shared>& s) {
        auto it = keys.find(s.get());
        if (it != keys.end()) return it->second;
        // The number is the position in order, which counts assets too: after one asset, the first
        // plain record is shared#1, not shared#0.
        std::string key = "shared#" + std::to_string(order.size());
        if (auto* asset = dynamic_cast<host::data::Asset*>(s.get()))
            if (!asset->assetPath.empty()) key = "asset:" + asset->assetPath;
        order.emplace_back(key, s);
        return keys.emplace(s.get(), key).first->second;
    }
};

// References to scene objects become text labels, not nested JSON: a game object by its path, a
// component by path and class name, anything else as plain "object".
std::string objectLabel(host::Object* o) {
    if (auto* g = dynamic_cast<host::GameObject*>(o)) return g->path();
    if (auto* c = dynamic_cast<host::Component*>(o))
        return c->gameObject().path() + ":" + c->className();
    return "object";
}

// Floats to the microsecond: readable, and stable across machines.
double num(float v) {
    // Widened before scaling so the product keeps its digits: 0.1f, really about 0.1000000015,
    // comes out as 0.1.
    return std::round(double(v) * 1e6) / 1e6;
}

Json valueOf(const TypeDesc& type, const void* p, const Registry& registry, SharedTable& shared) {
    void* at = const_cast<void*>(p);
    return host::data::visitValue(type, at, [&](auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> ||
                      std::is_same_v<V, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<V, float>) {
            return num(v);
        } else if constexpr (std::is_same_v<V, host::Vec2>) {
            return Json::array({num(v.x), num(v.y)});
        } else if constexpr (std::is_same_v<V, host::Vec3>) {
            return Json::array({num(v.x), num(v.y), num(v.z)});
        } else if constexpr (std::is_same_v<V, host::Vec4>) {
            return Json::array({num(v.x), num(v.y), num(v.z), num(v.w)});
        } else if constexpr (std::is_same_v<V, host::Color>) {
            return Json::array({num(v.r), num(v.g), num(v.b), num(v.a)});
        } else if constexpr (std::is_same_v<V, host::data::EnumValue>) {
            int e = type.getEnum(at);
            // The enumerator's name if the type has a description, else the bare number.
            if (type.enumDesc) return type.enumDesc->nameOf(e);
            return e;
        } else if constexpr (std::is_same_v<V, host::data::ArrayValue>) {
            // Elements share the same table, so records reached through arrays are collected too.
            Json out = Json::array();
            std::size_t n = type.size(at);
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(valueOf(*type.element, type.at(at, i), registry, shared));
            return out;
        } else if constexpr (std::is_same_v<V, host::data::RefValue>) {
            host::Object* o = type.getRef(at);
            return o ? Json(objectLabel(o)) : Json(nullptr);
        } else {
            // The last case is a shared record. Only its key goes here; dumpState writes the
            // record's fields once, later.
            std::shared_ptr<host::Shared> s = type.getShared(at);
            if (!s) return nullptr;
            return shared.keyOf(s);
        }
    });
}

// Public fields of cls and its registered bases.
template <class Self>
Json fieldsOf(const ClassDesc& cls, Self* object, const Registry& registry, SharedTable& shared) {
    Json out = Json::object();
    host::data::forEachField(cls, host::data::partOf(*object),
                             [&](const host::data::FieldDesc& f, void* at) {
                                 // Fields that are not public are skipped before valueOf, so
                                 // records reachable only through them stay out of the table.
                                 if (f.access == Access::Public)
                                     out[f.name] = valueOf(*f.type, at, registry, shared);
                             });
    return out;
}

Json vec3(host::Vec3 v) {
    return Json::array({num(v.x), num(v.y), num(v.z)});
}

}  // namespace

nlohmann::ordered_json dumpState(const host::Scene& scene, const Registry& registry) {
    SharedTable shared;
    Json objects = Json::array();
    std::vector<host::GameObject*> roots = scene.rootObjects();
    // Depth first, in sibling order: the hierarchy reads as it would in an editor.
    std::vector<host::GameObject*> stack(roots.rbegin(), roots.rend());
    // Last in, first out: roots and children are pushed in reverse, so the first sibling is popped
    // first and its whole subtree comes before the second.
    while (!stack.empty()) {
        host::GameObject* o = stack.back();
        stack.pop_back();
        Json entry;
        entry["path"] = o->path();
        entry["active"] = o->activeInHierarchy();
        entry["position"] = vec3(o->transform().position());
        entry["rotation"] = vec3(o->transform().eulerAngles());
        Json components = Json::array();
        for (const auto& c : o->components()) {
            // Position and rotation are already in the entry.
            if (dynamic_cast<host::Transform*>(c.get())) continue;
            Json comp;
            comp["class"] = c->className();
            comp["enabled"] = c->enabled();
            if (const ClassDesc* cls = registry.classOf(*c))
                comp["fields"] = fieldsOf(*cls, c.get(), registry, shared);
            components.push_back(std::move(comp));
        }
        entry["components"] = std::move(components);
        objects.push_back(std::move(entry));
        auto children = o->childObjects();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    Json records = Json::object();
    // Records may point at further records, so the table can grow while it is written.
    for (std::size_t i = 0; i < shared.order.size(); ++i) {
        // Copied, not referenced: fieldsOf may append to order and move its storage, which would
        // leave references dangling.
        auto [key, s] = shared.order[i];
        Json rec;
        const ClassDesc* cls = registry.classOf(*s);
        rec["class"] = cls ? cls->name : "unregistered";
        if (cls) rec["fields"] = fieldsOf(*cls, s.get(), registry, shared);
        records[key] = std::move(rec);
    }
    Json out;
    out["objects"] = std::move(objects);
    out["shared"] = std::move(records);
    return out;
}

}  // namespace app
