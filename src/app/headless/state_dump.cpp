#include "app/headless/state_dump.h"

#include <cmath>
#include <map>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/transform.h"

namespace app {

namespace {

using host::data::Access;
using host::data::ClassDesc;
using host::data::FieldKind;
using host::data::Registry;
using host::data::TypeDesc;
using Json = nlohmann::ordered_json;

// Shared records reached from fields, numbered in the order they are first met so the
// dump is stable from run to run.
// Assets go by their file path, other records by number.
struct SharedTable {
    std::map<const host::Shared*, std::string> keys;
    std::vector<std::pair<std::string, std::shared_ptr<host::Shared>>> order;
    const std::string& keyOf(const std::shared_ptr<host::Shared>& s) {
        auto it = keys.find(s.get());
        if (it != keys.end()) return it->second;
        std::string key = "shared#" + std::to_string(order.size());
        if (auto* asset = dynamic_cast<host::data::Asset*>(s.get()))
            if (!asset->assetPath.empty()) key = "asset:" + asset->assetPath;
        order.emplace_back(key, s);
        return keys.emplace(s.get(), key).first->second;
    }
};

std::string objectLabel(host::Object* o) {
    if (auto* g = dynamic_cast<host::GameObject*>(o)) return g->path();
    if (auto* c = dynamic_cast<host::Component*>(o))
        return c->gameObject().path() + ":" + c->className();
    return "object";
}

// Floats to the microsecond: readable, and stable across machines.
double num(float v) {
    return std::round(double(v) * 1e6) / 1e6;
}

Json valueOf(const TypeDesc& type, const void* p, const Registry& registry, SharedTable& shared) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(p);
        case FieldKind::Int:
            return *static_cast<const int*>(p);
        case FieldKind::Float:
            return num(*static_cast<const float*>(p));
        case FieldKind::String:
            return *static_cast<const std::string*>(p);
        case FieldKind::Vec2: {
            auto v = *static_cast<const host::Vec2*>(p);
            return Json::array({num(v.x), num(v.y)});
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<const host::Vec3*>(p);
            return Json::array({num(v.x), num(v.y), num(v.z)});
        }
        case FieldKind::Vec4: {
            auto v = *static_cast<const host::Vec4*>(p);
            return Json::array({num(v.x), num(v.y), num(v.z), num(v.w)});
        }
        case FieldKind::Color: {
            auto c = *static_cast<const host::Color*>(p);
            return Json::array({num(c.r), num(c.g), num(c.b), num(c.a)});
        }
        case FieldKind::Enum: {
            int v = type.getEnum(p);
            if (type.enumDesc) return type.enumDesc->nameOf(v);
            return v;
        }
        case FieldKind::Array: {
            Json out = Json::array();
            std::size_t n = type.size(p);
            for (std::size_t i = 0; i < n; ++i)
                out.push_back(
                    valueOf(*type.element, type.at(const_cast<void*>(p), i), registry, shared));
            return out;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            host::Object* o = type.getRef(p);
            return o ? Json(objectLabel(o)) : Json(nullptr);
        }
        case FieldKind::SharedRef: {
            std::shared_ptr<host::Shared> s = type.getShared(p);
            if (!s) return nullptr;
            return shared.keyOf(s);
        }
    }
    return nullptr;
}

// Public fields of cls and its registered bases; self is found per declaring class.
template <class Self>
Json fieldsOf(const ClassDesc& cls, Self* object, const Registry& registry, SharedTable& shared) {
    Json out = Json::object();
    std::vector<const ClassDesc*> chain;
    for (const ClassDesc* c = &cls; c; c = c->base) chain.insert(chain.begin(), c);
    for (const ClassDesc* c : chain) {
        void* self = nullptr;
        if constexpr (std::is_base_of_v<host::Component, Self>)
            self = c->selfOfComponent ? c->selfOfComponent(object) : nullptr;
        else
            self = c->selfOfShared ? c->selfOfShared(object) : nullptr;
        if (!self) continue;
        for (const auto& f : c->fields)
            if (f.access == Access::Public)
                out[f.name] = valueOf(*f.type, f.address(self), registry, shared);
    }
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
