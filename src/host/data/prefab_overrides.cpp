/*
 * Turns an instance's overrides into typed values and later writes them into a copy of the prefab.
 * read looks up each path in the template and passes the object to readObject, which parses
 * component fields into clones and leaves pose values to readTransform. Results gather in objects_
 * by path and component index, not by pointer, so apply can find the same places in a different
 * copy. A bad entry is reported and skipped, so one pass can report several errors.
 */
#include "host/data/prefab_overrides.h"

#include "host/core/transform.h"
#include "host/data/data_store.h"

namespace host::data {

using nlohmann::json;

void PrefabOverrides::read(const json& overrides, const GameObject& prefabRoot,
                           const std::string& prefabFile, DataStore& store, ValueReader& reader,
                           DataErrors& errors, const Location& at) {
    if (!overrides.is_object())
        return errors.add(at, "overrides",
                          "expected {\"path in the prefab\": {\"ComponentClass\": {field: "
                          "value}}}, got " +
                              ValueReader::quote(overrides));
    for (auto& [path, classes] : overrides.items()) {
        std::string where = "overrides[" + json(path).dump() + "]";
        const Transform* t =
            path.empty() ? &prefabRoot.transform() : prefabRoot.transform().find(path);
        // Unknown paths never reach objects_; apply relies on this when it dereferences the result
        // of find.
        if (!t) {
            errors.add(at, where, "no object at this path in " + prefabFile);
            continue;
        }
        readObject(path, classes, t->gameObject(), prefabFile, store, reader, errors, at);
    }
}

void PrefabOverrides::readObject(const std::string& path, const json& classes,
                                 const GameObject& target, const std::string& prefabFile,
                                 DataStore& store, ValueReader& reader, DataErrors& errors,
                                 const Location& at) {
    std::string where = "overrides[" + json(path).dump() + "]";
    if (!classes.is_object())
        return errors.add(
            at, where,
            "expected {\"ComponentClass\": {field: value}}, got " + ValueReader::quote(classes));
    ObjectValues values;
    values.path = path;
    Registry& registry = store.registry();
    for (auto& [name, fields] : classes.items()) {
        std::string here = where + "." + name;
        if (name == Transform::kClassName) {
            // The empty path never gets pose values here, so apply leaves the root's transform
            // alone.
            if (path.empty()) {
                errors.add(at, here, "the root's pose is the instance's own \"transform\"");
                continue;
            }
            readTransform(fields, values, here, reader, errors, at);
            continue;
        }
        const ClassDesc* cls = registry.find(name);
        if (!cls || !cls->isComponent) {
            errors.add(at, here,
                       cls                   ? "is not a component class"
                       : name == "transform" ? "unknown component class (the transform is "
                                               "\"Transform\")"
                                             : "unknown component class");
            continue;
        }
        // The first component of the class (or one derived from it), as references find it.
        const auto& list = target.components();
        // Stops at the first match: if the second and third components both fit, index is 1. A
        // base and a derived class name can pick the same component; each entry then has its own
        // clone, and the one applied later wins for a field both give.
        std::size_t index = 0;
        while (index < list.size() && !reader.matchesClass(*list[index], name)) ++index;
        if (index == list.size()) {
            errors.add(at, here, target.path() + " in " + prefabFile + " has no " + name);
            continue;
        }
        if (!fields.is_object()) {
            errors.add(at, here,
                       "expected an object of field values, got " + ValueReader::quote(fields));
            continue;
        }
        ComponentValues c;
        c.index = index;
        c.cls = cls;
        // The clone has the component's own class even when name is a base of it. It lives on the
        // heap, so addresses into it stay valid while c and values are moved.
        c.values = list[index]->clone();
        Component* raw = c.values.get();
        reader.readFields(
            fields, *cls, [raw](const ClassDesc& d) { return d.selfOfComponent(raw); }, at,
            where + ".", &c.fields);
        values.components.push_back(std::move(c));
    }
    // Stored even when entries above failed, hence apply's demand for an error-free read.
    objects_.push_back(std::move(values));
}

void PrefabOverrides::readTransform(const json& v, ObjectValues& into, const std::string& where,
                                    ValueReader& reader, DataErrors& errors, const Location& at) {
    if (!v.is_object())
        return errors.add(
            at, where,
            "expected {\"position\", \"rotation\", \"scale\"}, got " + ValueReader::quote(v));
    for (auto& [key, value] : v.items()) {
        Vec3* out = nullptr;
        if (key == "position") {
            out = &into.position;
            // Set before the value is read, so the flag means the key was present, not that its
            // value was good.
            into.hasPosition = true;
        } else if (key == "rotation") {
            out = &into.rotation;
            into.hasRotation = true;
        } else if (key == "scale") {
            out = &into.scale;
            into.hasScale = true;
        } else {
            errors.add(at, where + "." + key,
                       "no such field in Transform (it takes position, rotation and scale)");
            continue;
        }
        reader.read(value, typeOf<Vec3>(), out, at, where + "." + key);
    }
}

void PrefabOverrides::apply(GameObject& copy) const {
    for (const ObjectValues& o : objects_) {
        Transform& t = o.path.empty() ? copy.transform() : *copy.transform().find(o.path);
        // A part not given keeps the copy's value: with only "position" in the file, rotation and
        // scale stay as they are.
        if (o.hasPosition) t.setLocalPosition(o.position);
        if (o.hasRotation) t.setLocalEulerAngles(o.rotation);
        if (o.hasScale) t.setLocalScale(o.scale);
        for (const ComponentValues& c : o.components) {
            Component* into = t.gameObject().components()[c.index].get();
            for (const FieldDesc* f : c.fields) {
                // The field's address function casts its argument straight to the declaring class,
                // so both sides need a pointer to that class's part of the component, which may
                // not start where the Component does.
                const ClassDesc& owner = *c.cls->declaringClassOf(*f);
                f->type->assign(f->address(owner.selfOfComponent(into)),
                                f->address(owner.selfOfComponent(c.values.get())));
            }
        }
    }
}

}  // namespace host::data
