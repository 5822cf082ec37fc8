// PrefabOverrides: what one prefab instance in a scene or prefab file changes on its copy, by
// object of the prefab (a path from its root) and component class. Read and checked against
// the template like any other field; the values wait in scratch components of the same class
// and are written into the fresh copy before its creation callbacks run. The template itself
// is never changed, so every instance starts from the same prefab.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/data/errors.h"
#include "host/data/value_reader.h"

namespace host::data {

class DataStore;

class PrefabOverrides {
public:
    // Reads an instance's "overrides": {"Path/In/Prefab": {"Class": {field: value}}}, with ""
    // for the root and "Transform" for a child's local position, rotation and scale.
    // prefabRoot: the template; prefabFile: the prefab as shown in messages; errors are added
    // at the instance (at). References to objects of the file go to the reader's sink.
    void read(const nlohmann::json& overrides, const GameObject& prefabRoot,
              const std::string& prefabFile, DataStore& store, ValueReader& reader,
              DataErrors& errors, const Location& at);
    // Writes the values into copy, a fresh copy of the template read against (after the
    // file's references are resolved). Only for overrides read without errors.
    void apply(GameObject& copy) const;
    bool empty() const { return objects_.empty(); }

private:
    struct ComponentValues {
        std::size_t index = 0;  // among the object's components; a copy keeps their order
        const ClassDesc* cls = nullptr;
        std::unique_ptr<Component> values;  // holds the file's values of the fields given
        std::vector<const FieldDesc*> fields;
    };
    struct ObjectValues {
        std::string path;
        bool hasPosition = false, hasRotation = false, hasScale = false;
        Vec3 position, rotation, scale;
        std::vector<ComponentValues> components;
    };

    void readObject(const std::string& path, const nlohmann::json& classes,
                    const GameObject& target, const std::string& prefabFile, DataStore& store,
                    ValueReader& reader, DataErrors& errors, const Location& at);
    void readTransform(const nlohmann::json& v, ObjectValues& into, const std::string& where,
                       ValueReader& reader, DataErrors& errors, const Location& at);

    std::vector<ObjectValues> objects_;
};

}  // namespace host::data
