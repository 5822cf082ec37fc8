/*
 * Turns the JSON of one scene or prefab file into a tree of nodes, ties the references between
 * them together, and then creates the live objects in a scene. Reading fills the nodes, the id and
 * path maps and, through the reader's sink, the list of waiting references. Resolving turns these
 * into links and checks needed parts, and building creates the objects and then follows the links.
 * The steps run in that order, and building runs once, because it moves the components out of the
 * nodes. Problems go to a shared error list while reading carries on where it can, so one run can
 * report several.
 */
#include "host/data/object_tree.h"

#include "host/core/json_text.h"
#include "host/core/transform.h"
#include "host/data/data_store.h"
#include "host/data/prefab_overrides.h"

namespace host::data {

using nlohmann::json;

namespace {

// Deeper trees than this are a broken file, not a level.
constexpr int kMaxDepth = 64;

// Stops at the first key outside the list and hands it back in unknown, so one call reports at
// most one key. The callers make sure beforehand that v is a JSON object.
bool onlyKeys(const json& v, std::initializer_list<const char*> keys, std::string& unknown) {
    for (auto& [key, value] : v.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) {
            unknown = key;
            return false;
        }
    }
    return true;
}

}  // namespace

// One object as read from the file. nodes_ owns the nodes through unique_ptr, so the raw pointers
// in children, the maps and the links stay good while that vector grows.
struct ObjectTree::Node {
    std::string name;
    std::string path;
    bool active = true;
    int layer = 0;
    // These tell a value the file gave from a default. On a prefab copy a value that was not given
    // must leave the template's value alone, see buildNode.
    bool hasActive = false, hasLayer = false, hasPosition = false, hasRotation = false,
         hasScale = false;
    Vec3 position, rotation, scale = Vec3::one();
    GameObject* prefab = nullptr;  // the template this object is a copy of
    bool copiesPrefab = false;     // made from a prefab (whose template is null if it failed)
    PrefabOverrides overrides;     // what the file changes on the copy
    std::vector<std::unique_ptr<Component>> components;
    std::vector<Node*> children;
    // Null until buildNode sets it; the links are followed through it afterwards.
    GameObject* built = nullptr;
};

// The tree hands itself to the reader as the sink for references, so those the reader passes on
// arrive through add and wait in pending_.
ObjectTree::ObjectTree(DataStore& store, std::string file, DataErrors& errors)
    : store_(store), file_(std::move(file)), errors_(errors), reader_(store, errors, this) {}

// Defined here because destroying nodes_ needs the complete Node, which the header only declares.
ObjectTree::~ObjectTree() = default;

void ObjectTree::readScene(const json& doc) {
    std::string unknown;
    if (!doc.is_object())
        return errors_.add({file_, ""}, "", "expected a scene: {\"objects\": [...]}");
    // An unknown key is an error but does not stop the reading, unlike a wrong overall shape.
    if (!onlyKeys(doc, {"objects"}, unknown))
        errors_.add({file_, ""}, "", "unknown key " + host::json::quoteText(unknown));
    if (!doc.contains("objects") || !doc["objects"].is_array())
        return errors_.add({file_, ""}, "", "expected \"objects\" to be an array of objects");
    for (auto& o : doc["objects"])
        if (Node* n = readObject(o, nullptr, "objects", 0)) roots_.push_back(n);
}

void ObjectTree::readPrefab(const json& doc) {
    std::string unknown;
    if (!doc.is_object())
        return errors_.add({file_, ""}, "", "expected a prefab: {\"root\": {...}}");
    if (!onlyKeys(doc, {"root"}, unknown))
        errors_.add({file_, ""}, "", "unknown key " + host::json::quoteText(unknown));
    if (!doc.contains("root"))
        return errors_.add({file_, ""}, "", "expected \"root\": the prefab's root object");
    if (Node* n = readObject(doc["root"], nullptr, "root", 0)) roots_.push_back(n);
}

// Returns null when no node can be made: nested too deep, not an object, or no usable name. The
// whole subtree is then skipped. Other problems are recorded and the node is kept, so its
// remaining parts are checked too. Roots have depth 0, so depth 63 is the last one accepted.
ObjectTree::Node* ObjectTree::readObject(const json& v, Node* parent, const std::string& where,
                                         int depth) {
    // Until the name is known, errors are placed at the parent, with where naming the entry; after
    // that at moves to the object's own path.
    Location at{file_, parent ? parent->path : ""};
    if (depth >= kMaxDepth) {
        errors_.add(at, where, "objects nested deeper than " + std::to_string(kMaxDepth));
        return nullptr;
    }
    if (!v.is_object()) {
        errors_.add(at, where, "expected an object, got " + ValueReader::quote(v));
        return nullptr;
    }
    // A slash separates the names in a path, so a name holding one would make paths ambiguous.
    if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty() ||
        v["name"].get<std::string>().find('/') != std::string::npos) {
        errors_.add(at, where,
                    "expected \"name\": a non-empty name without '/', got " +
                        (v.contains("name") ? ValueReader::quote(v["name"]) : std::string("none")));
        return nullptr;
    }
    // The node is stored before its children are read, so nodes_ has parents ahead of their
    // descendants. The reference taken next survives the recursion because the node itself is on
    // the heap.
    nodes_.push_back(std::make_unique<Node>());
    Node& node = *nodes_.back();
    node.name = v["name"].get<std::string>();
    // Paths start with a slash: a root "Level" with a child "Door" gives "/Level/Door".
    node.path = (parent ? parent->path : "") + "/" + node.name;
    at.objectPath = node.path;
    byPath_.emplace(node.path, &node);  // the first of equal paths is the one found

    // An object made from a prefab takes its components and children from the template, so those
    // two keys count as unknown on it.
    bool fromPrefab = v.contains("prefab");
    std::string unknown;
    bool keysOk =
        fromPrefab
            ? onlyKeys(v, {"name", "id", "active", "layer", "transform", "prefab", "overrides"},
                       unknown)
            : onlyKeys(v, {"name", "id", "active", "layer", "transform", "components", "children"},
                       unknown);
    if (!keysOk)
        errors_.add(at, "",
                    fromPrefab ? "unknown key " + host::json::quoteText(unknown) +
                                     " (an object made from a prefab takes name, id, active, "
                                     "layer, transform and overrides)"
                               : "unknown key " + host::json::quoteText(unknown));

    if (v.contains("id")) {
        if (!v["id"].is_string() || v["id"].get<std::string>().empty()) {
            errors_.add(at, "id",
                        "expected a non-empty string, got " + ValueReader::quote(v["id"]));
        } else {
            std::string id = v["id"].get<std::string>();
            // emplace keeps the first holder of an id, so references go to that one and the
            // message can name its path.
            auto [it, inserted] = byId_.emplace(id, &node);
            if (!inserted)
                errors_.add(at, "id",
                            "duplicate id " + host::json::quoteText(id) + ", first used by " +
                                it->second->path);
        }
    }
    node.hasActive = v.contains("active");
    node.hasLayer = v.contains("layer");
    if (v.contains("active")) reader_.read(v["active"], typeOf<bool>(), &node.active, at, "active");
    if (v.contains("layer")) {
        reader_.read(v["layer"], typeOf<int>(), &node.layer, at, "layer");
        // Both ends are accepted: 31 passes, while 32 is reported and replaced with 0.
        if (node.layer < 0 || node.layer > 31) {
            errors_.add(at, "layer",
                        "expected a layer from 0 to 31, got " + ValueReader::quote(v["layer"]));
            node.layer = 0;
        }
    }
    if (v.contains("transform")) readTransform(v["transform"], node);

    if (fromPrefab) {
        node.copiesPrefab = true;
        std::string problem;
        // A null template is reported here only when problem holds text; with an empty problem no
        // error is added at this object.
        if (!v["prefab"].is_string())
            errors_.add(at, "prefab",
                        "expected a prefab file name, got " + ValueReader::quote(v["prefab"]));
        else if (!(node.prefab =
                       store_.loadPrefab(v["prefab"].get<std::string>(), errors_, problem)) &&
                 !problem.empty())
            errors_.add(at, "prefab", problem);
        // Overrides are checked against the template's own objects and classes, so without a
        // template they are not read.
        if (node.prefab && v.contains("overrides"))
            node.overrides.read(v["overrides"], *node.prefab,
                                store_.display(v["prefab"].get<std::string>()), store_, reader_,
                                errors_, at);
        return &node;
    }
    if (v.contains("components")) readComponents(v["components"], node);
    if (v.contains("children")) {
        if (!v["children"].is_array()) {
            errors_.add(at, "children",
                        "expected an array of objects, got " + ValueReader::quote(v["children"]));
        } else {
            // The index in a message is the position in the file. A child that fails is left out
            // of node.children, so later siblings may sit at a lower index there.
            for (std::size_t i = 0; i < v["children"].size(); ++i)
                if (Node* c = readObject(v["children"][i], &node,
                                         "children[" + std::to_string(i) + "]", depth + 1))
                    node.children.push_back(c);
        }
    }
    return &node;
}

void ObjectTree::readTransform(const json& v, Node& node) {
    Location at{file_, node.path};
    std::string unknown;
    if (!v.is_object())
        return errors_.add(
            at, "transform",
            "expected {\"position\", \"rotation\", \"scale\"}, got " + ValueReader::quote(v));
    if (!onlyKeys(v, {"position", "rotation", "scale"}, unknown))
        errors_.add(at, "transform", "unknown key " + host::json::quoteText(unknown));
    // An absent key leaves both the default and the flag untouched; the three parts are read
    // independently of each other.
    auto part = [&](const char* key, Vec3& out, bool& has) {
        if (!v.contains(key)) return;
        has = true;
        reader_.read(v[key], typeOf<Vec3>(), &out, at, std::string("transform.") + key);
    };
    part("position", node.position, node.hasPosition);
    part("rotation", node.rotation, node.hasRotation);
    part("scale", node.scale, node.hasScale);
}

// Each entry stands alone: a bad one is reported and skipped, and the next is still read.
// Components keep the file's order, which the link indexes rely on.
void ObjectTree::readComponents(const json& list, Node& node) {
    Location at{file_, node.path};
    if (!list.is_array())
        return errors_.add(at, "components",
                           "expected an array of components, got " + ValueReader::quote(list));
    Registry& registry = store_.registry();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        // The key is tested with contains first, because operator[] on a const JSON object must
        // not be given a missing key.
        if (!c.is_object() || !c.contains("class") || !c["class"].is_string()) {
            errors_.add(
                at, where,
                "expected {\"class\": name, \"fields\": {...}}, got " + ValueReader::quote(c));
            continue;
        }
        std::string name = c["class"].get<std::string>();
        const ClassDesc* cls = registry.find(name);
        if (!cls || !cls->isComponent) {
            errors_.add(at, name, cls ? "is not a component class" : "unknown component class");
            continue;
        }
        if (!cls->createComponent) {
            errors_.add(at, name, "is an abstract class and cannot be placed on an object");
            continue;
        }
        std::string unknown;
        if (!onlyKeys(c, {"class", "enabled", "fields"}, unknown))
            errors_.add(at, name,
                        "unknown key " + host::json::quoteText(unknown) +
                            " (a component takes class, enabled and fields)");
        std::unique_ptr<Component> made = cls->createComponent();
        // Without this key the component keeps the enabled state it was constructed with.
        if (c.contains("enabled")) {
            bool enabled = true;
            reader_.read(c["enabled"], typeOf<bool>(), &enabled, at, name + ".enabled");
            made->setEnabled(enabled);
        }
        std::vector<const FieldDesc*> given;
        if (c.contains("fields")) {
            Component* raw = made.get();
            // The fields may be declared by a base class, and their accessors expect a pointer to
            // that class's part of the component. The callback finds that part for the class it is
            // given.
            reader_.readFields(
                c["fields"], *cls, [raw](const ClassDesc& d) { return d.selfOfComponent(raw); }, at,
                "", &given);
        }
        // Also runs when there is no "fields" key; given is then empty, so required fields can
        // still be reported.
        reader_.requireFields(*cls, given, at);
        // Only the owning pointer moves. The component stays where it is, so field addresses kept
        // for waiting references remain valid.
        node.components.push_back(std::move(made));
    }
}

// Runs after the whole file is read because a reference may name an object that comes later in it.
void ObjectTree::resolve() {
    for (auto& ref : pending_) resolveOne(ref);
    pending_.clear();
    checkNeeds();
}

namespace {

// Whether o or (below) one of its descendants holds a component that need takes.
bool holdsBuilt(const GameObject& o, const NeededPart& need, bool below) {
    // The object's own components are tried first; the recursion passes true, so a search below
    // covers the full subtree.
    for (const auto& c : o.components())
        if (need.isA(*c)) return true;
    if (below)
        for (const GameObject* child : o.childObjects())
            if (holdsBuilt(*child, need, true)) return true;
    return false;
}

// Looks only at a capital first letter: "Animator" gives "an Animator", "Light" gives "a Light".
std::string withArticle(const std::string& name) {
    const bool vowel =
        !name.empty() && std::string_view("AEIOU").find(name[0]) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

std::string placeText(PartPlace place) {
    switch (place) {
        case PartPlace::Object:
            return "on its object";
        case PartPlace::ObjectOrBelow:
            return "on its object or below it";
        case PartPlace::File:
            return "in its file";
    }
    return "";
}

}  // namespace

bool ObjectTree::holds(const Node& node, const NeededPart& need, bool below) const {
    // A copy of a prefab holds what its template holds; the template's file was checked (and
    // one that failed has its errors already: what it would hold is not known).
    if (node.copiesPrefab) return !node.prefab || holdsBuilt(*node.prefab, need, below);
    for (const auto& c : node.components)
        if (need.isA(*c)) return true;
    if (below)
        for (const Node* child : node.children)
            if (holds(*child, need, true)) return true;
    return false;
}

// Walks from the component's class up through its bases, so inherited needs count, while the
// message names the component's own class. The component asking is not left out of the search, so
// it can meet a need itself. Prefab copies have no components in their nodes, so nothing is asked
// on their behalf here.
void ObjectTree::checkNeeds() {
    const Registry& registry = store_.registry();
    for (const auto& node : nodes_) {
        for (const auto& c : node->components) {
            const ClassDesc* cls = registry.classOf(*c);
            for (const ClassDesc* d = cls; d; d = d->base) {
                for (const NeededPart& need : d->needs) {
                    bool found = false;
                    if (need.place == PartPlace::File) {
                        for (const Node* root : roots_) found = found || holds(*root, need, true);
                    } else {
                        found = holds(*node, need, need.place == PartPlace::ObjectOrBelow);
                    }
                    if (!found)
                        errors_.add(
                            {file_, node->path}, cls->name,
                            "needs " + withArticle(need.className) + " " + placeText(need.place));
                }
            }
        }
    }
}

// The waiting value must hold a string under "ref" or "path"; an id wins when both are there. On
// success one link is added, otherwise one error.
void ObjectTree::resolveOne(const PendingRef& ref) {
    Node* target = nullptr;
    if (ref.value.contains("ref")) {
        auto it = byId_.find(ref.value["ref"].get<std::string>());
        if (it == byId_.end())
            return errors_.add(ref.at, ref.where,
                               "no object with id " +
                                   host::json::quoteText(ref.value["ref"].get<std::string>()) +
                                   " in this file");
        target = it->second;
    } else {
        // The text must match a stored path in full, with its leading slash.
        auto it = byPath_.find(ref.value["path"].get<std::string>());
        if (it == byPath_.end())
            return errors_.add(ref.at, ref.where,
                               "no object at path " +
                                   host::json::quoteText(ref.value["path"].get<std::string>()) +
                                   " in this file");
        target = it->second;
    }
    const TypeDesc& type = *ref.type;
    if (type.kind == FieldKind::ObjectRef) {
        links_.push_back({ref.address, &type, target, -1});
        return;
    }
    std::string want = ref.value.value("component", std::string());
    // The transform is not among the components a node holds, so it gets its own link code instead
    // of an index.
    if (type.target == typeid(Transform) && (want.empty() || want == Transform::kClassName)) {
        links_.push_back({ref.address, &type, target, -2});
        return;
    }
    // A copy of a prefab has the template root's components, in the same order.
    std::vector<Component*> candidates;
    if (target->prefab)
        for (auto& c : target->prefab->components()) candidates.push_back(c.get());
    else
        for (auto& c : target->components) candidates.push_back(c.get());
    // The first component that fits both the named class and the field's type wins. setRef serves
    // as the type test and also writes a provisional pointer, to an unattached component or to one
    // of the template, which build replaces. If only the second of two components fits, the link
    // stores 1.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Component* c = candidates[i];
        if (!reader_.matchesClass(*c, want) || !type.setRef(ref.address, c)) continue;
        links_.push_back({ref.address, &type, target, int(i)});
        return;
    }
    errors_.add(
        ref.at, ref.where,
        target->path + " has no " + (want.empty() ? type.targetName : want) +
            (want.empty() || want == type.targetName ? "" : " that is a " + type.targetName));
}

std::vector<GameObject*> ObjectTree::build(Scene& scene) {
    std::vector<GameObject*> roots;
    {
        // The scope stays open until links and overrides are done, so creation callbacks find the
        // references and values in place.
        Scene::BuildScope scope(scene);
        for (Node* n : roots_) roots.push_back(buildNode(scene, *n, nullptr));
        // Needs all nodes built first, since a target can come after the object that refers to it.
        for (const Link& l : links_) {
            Object* o = l.target->built;
            if (l.component == -2)
                o = &l.target->built->transform();
            else if (l.component >= 0)
                o = l.target->built
                        ->components()[std::size_t(l.component) + (l.target->prefab ? 0 : 1)]
                        .get();
            // The address may lie in a scratch component of an override; filling it here lets the
            // apply step below copy the finished reference.
            l.type->setRef(l.address, o);
        }
        // After the references: an override may point at any object of the file.
        for (auto& n : nodes_)
            if (n->built && !n->overrides.empty()) n->overrides.apply(*n->built);
    }
    return roots;
}

// Creates the parent before its children, because each child is placed under the parent's
// transform.
GameObject* ObjectTree::buildNode(Scene& scene, Node& node, Transform* parent) {
    GameObject* o;
    if (node.prefab) {
        o = scene.instantiate(*node.prefab, parent);
        o->setName(node.name);
    } else {
        o = scene.createObject(node.name, parent);
    }
    node.built = o;
    Transform& t = o->transform();
    // A plain object takes all these values, defaults included. A prefab copy takes only those the
    // file gave: with just a position given, a template scale of 2 stays 2.
    if (!node.prefab || node.hasPosition) t.setLocalPosition(node.position);
    if (!node.prefab || node.hasRotation) t.setLocalEulerAngles(node.rotation);
    if (!node.prefab || node.hasScale) t.setLocalScale(node.scale);
    if (!node.prefab || node.hasLayer) o->setLayer(node.layer);
    if (!node.prefab || node.hasActive) o->setActive(node.active);
    // Attaching in the file's order keeps each component one slot after its index in the node,
    // which the links count on.
    for (auto& c : node.components) o->addComponent(std::move(c));
    node.components.clear();
    for (Node* child : node.children) buildNode(scene, *child, &t);
    return o;
}

}  // namespace host::data
