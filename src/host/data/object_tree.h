// ObjectTree: the objects of one scene or prefab file, read and checked in full before any of
// them exists in a scene. Components are made and filled while reading (they are not attached
// to anything yet, so none of their callbacks can run); building then only creates the
// objects, attaches the components and points the references at the built objects.
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/scene.h"
#include "host/data/errors.h"
#include "host/data/value_reader.h"

namespace host::data {

class DataStore;

class ObjectTree final : public RefSink {
public:
    // file: the file as shown in messages.
    ObjectTree(DataStore& store, std::string file, DataErrors& errors);
    ~ObjectTree() override;

    // A scene file: {"objects": [object...]}.
    void readScene(const nlohmann::json& doc);
    // A prefab file: {"root": object}.
    void readPrefab(const nlohmann::json& doc);
    // Resolves the references within the file and checks that every component has the parts
    // its class needs (ClassDesc::needs); call after reading.
    void resolve();
    std::size_t objectCount() const { return nodes_.size(); }

    // Creates the objects in scene (the roots at its root) with creation callbacks held until
    // all are built. Only for a tree read without errors. Returns the roots.
    std::vector<GameObject*> build(Scene& scene);

    void add(PendingRef ref) override { pending_.push_back(std::move(ref)); }

private:
    struct Node;
    // A reference to fill once its target exists: component -1 is the object itself, -2 its
    // transform, otherwise an index into the target's components.
    struct Link {
        void* address;
        const TypeDesc* type;
        Node* target;
        int component;
    };

    Node* readObject(const nlohmann::json& v, Node* parent, const std::string& where, int depth);
    void readComponents(const nlohmann::json& list, Node& node);
    void readTransform(const nlohmann::json& v, Node& node);
    void resolveOne(const PendingRef& ref);
    void checkNeeds();
    bool holds(const Node& node, const NeededPart& need, bool below) const;
    GameObject* buildNode(Scene& scene, Node& node, Transform* parent);

    DataStore& store_;
    std::string file_;
    DataErrors& errors_;
    ValueReader reader_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> roots_;
    std::map<std::string, Node*> byId_;
    std::map<std::string, Node*> byPath_;
    std::vector<PendingRef> pending_;
    std::vector<Link> links_;
};

}  // namespace host::data
