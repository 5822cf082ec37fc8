/*
 * Drives objects and components from creation to freeing, with state kept in flags on each
 * component and in lists of raw pointers beside the owning objects_. A new component waits in
 * pendingAwake_ while a BuildScope is open, gets awake and onEnable through bringUp, and sits in
 * pendingStart_ until runPendingStarts moves it into the sorted behaviours_. The dispatch passes
 * read only behaviours_, so frame callbacks begin after that step. Destruction is queued for
 * processDestroyed, which clears the raw lists before the owners free memory. A scene that is not
 * live skips the callbacks and destroys at once.
 */
#include "host/core/scene.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/core/log.h"

namespace host {

namespace {
// Lower priority values come first and ties go to the lower instance id. sortStable and the
// upper_bound insert into behaviours_ must share this order, or the binary search would misplace
// components.
bool byPriority(const Component* a, const Component* b) {
    if (a->executionPriority() != b->executionPriority())
        return a->executionPriority() < b->executionPriority();
    return a->instanceId() < b->instanceId();
}

// Calls one callback, turning an exception into an error line naming the object and step.
template <class Fn>
void invoke(Component& c, const char* step, Fn&& fn) {
    Scene::guarded(c, step, std::forward<Fn>(fn));
}
}  // namespace

Scene::Scene(Engine* engine, bool live) : engine_(engine), live_(live) {}

Scene::~Scene() {
    // Children point at parents; free without callbacks.
    for (auto& o : objects_) o->transform_->children_.clear();
    objects_.clear();
}

Engine& Scene::engine() const {
    return *engine_;
}

void Scene::logCallbackError(const Component& c, const char* step, const char* what) {
    const char* cls = c.className();
    // A component without an owner has no object to ask for a path, so the log line uses a fixed
    // word instead.
    std::string path = c.owner_ ? c.gameObject().path() : std::string("(detached)");
    if (what)
        log::error("Exception in {}.{} on {}: {}", cls, step, path, what);
    else
        log::error("Unknown exception in {}.{} on {}", cls, step, path);
}

// includeInactive widens only the activity test; a component that is dead or being torn down is
// refused either way.
bool Scene::usable(const Component& c, bool includeInactive) {
    if (c.destroyRequested_ || !c.alive()) return false;
    return includeInactive || c.gameObject().activeInHierarchy();
}

GameObject* Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    // The raw pointer stays good when objects_ grows, because growth moves the unique_ptrs and not
    // the objects they own.
    GameObject* o = objects_.back().get();
    if (parent) o->transform().setParent(parent, false);
    return o;
}

// Copies depth first and appends a parent to created before its children, an order instantiate
// relies on. The map collects source-to-copy pairs across the whole recursion, so references can
// be remapped only once the outermost call has returned.
GameObject* Scene::copyTree(const GameObject& src, Transform* parent,
                            std::unordered_map<const Object*, Object*>& map,
                            std::vector<GameObject*>& created) {
    objects_.push_back(std::make_unique<GameObject>(*this, src.name()));
    GameObject* o = objects_.back().get();
    created.push_back(o);
    o->layer_ = src.layer_;
    o->activeSelf_ = src.activeSelf_;
    Transform& t = *o->transform_;
    t.localPosition_ = src.transform_->localPosition_;
    t.localRotation_ = src.transform_->localRotation_;
    t.localScale_ = src.transform_->localScale_;
    map[&src] = o;
    map[src.transform_] = &t;
    if (parent) {
        t.parent_ = parent;
        parent->children_.push_back(&t);
    }
    t.markSubtreeDirty();
    for (auto& c : src.components_) {
        // The new object already has its own Transform, filled in above, so cloning the source's
        // would give it a second one.
        if (c.get() == src.transform_ || c->destroyRequested_) continue;
        std::unique_ptr<Component> copy = c->clone();
        map[c.get()] = copy.get();
        o->attach(std::move(copy));
    }
    for (Transform* child : src.transform_->children_)
        copyTree(child->gameObject(), &t, map, created);
    return o;
}

GameObject* Scene::instantiate(const GameObject& source, Transform* parent) {
    // Declared outside the inner block so that it closes last: awake then runs on a copy whose
    // references are remapped and whose active flags are set.
    BuildScope build(*this);
    GameObject* root;
    {
        RefRemapScope remap;
        std::unordered_map<const Object*, Object*> map;
        std::vector<GameObject*> created;
        root = copyTree(source, parent, map, created);
        remap.remap(map);
        // Parents come first in created, so a parent's flag is final when its child reads it. With
        // a root switched off and a child switched on, the root gets false and the child gets true
        // && false, also false.
        for (GameObject* o : created) {
            bool parentActive = !o->parentObject() || o->parentObject()->activeInHierarchy_;
            o->activeInHierarchy_ = o->activeSelf_ && parentActive;
        }
    }
    return root;
}

GameObject* Scene::instantiate(const GameObject& source, Vec3 position, Quat rotation,
                               Transform* parent) {
    // Holds the depth above zero while the nested instantiate closes its own scope. Without it
    // awake would run before the position and rotation below are applied.
    BuildScope build(*this);
    GameObject* o = instantiate(source, parent);
    o->transform().setPosition(position);
    o->transform().setRotation(rotation);
    return o;
}

Scene::BuildScope::~BuildScope() {
    // Only the outermost scope goes on: closing a nested one takes the depth from 2 to 1 and
    // returns.
    if (--scene_.buildDepth_ > 0 || !scene_.live_) return;
    // Creation callbacks of everything built inside the scope, in creation order.
    std::vector<Component*> batch;
    // Swapped out first, since an awake that builds more objects fills pendingAwake_ again during
    // the loop. Components on inactive objects drop out of the batch here and are brought up by
    // activationChanged when their object is switched on.
    batch.swap(scene_.pendingAwake_);
    for (Component* c : batch)
        if (c->alive() && !c->destroyRequested_ && c->gameObject().activeInHierarchy())
            scene_.bringUp(*c);
}

void Scene::registerComponent(Component& c) {
    c.sequence_ = nextSequence_++;
    components_.push_back(&c);
    // Transforms stay in components_ but join no pending list, so they get no lifecycle callbacks.
    if (!live_ || dynamic_cast<Transform*>(&c)) return;
    pendingStart_.push_back(&c);
    // Room for every component to start in one frame: objects first switched on in play (an
    // end screen, a scare) grow no list.
    if (behaviours_.capacity() < components_.size()) {
        // With 2 components and no room yet, both lists get room for at least 4. Started
        // components are a subset of components_, so the insert in runPendingStarts finds its
        // space already there.
        behaviours_.reserve(2 * components_.size());
        startBatch_.reserve(2 * components_.size());
    }
    if (buildDepth_ > 0)
        pendingAwake_.push_back(&c);
    else if (c.gameObject().activeInHierarchy())
        bringUp(c);
}

void Scene::callAwake(Component& c) {
    // Set before the call, so an awake that re-enters bringUp is not run twice. An awake that
    // throws still counts as done, and onDestroy will follow it later.
    c.awoken_ = true;
    invoke(c, "awake", [&] { c.awake(); });
}

void Scene::bringUp(Component& c) {
    if (!live_ || c.destroyRequested_) return;
    if (!c.awoken_) {
        if (buildDepth_ > 0) return;  // runs when the build scope closes
        callAwake(c);
    }
    // Checked after awake, which may have disabled the component or its object. enableCalled_ is
    // set before the callback so that a nested bringUp cannot repeat onEnable.
    if (c.enabled_ && !c.enableCalled_ && c.gameObject().activeInHierarchy()) {
        c.enableCalled_ = true;
        invoke(c, "onEnable", [&] { c.onEnable(); });
    }
}

void Scene::bringDown(Component& c) {
    // onDisable only answers an earlier onEnable, so disabling twice, or disabling something that
    // was never enabled, calls nothing.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    invoke(c, "onDisable", [&] { c.onDisable(); });
}

void Scene::enabledChanged(Component& c) {
    if (!live_) return;
    if (c.enabled_)
        bringUp(c);
    else
        bringDown(c);
}

void Scene::activationChanged(GameObject& root) {
    bool parentActive = !root.parentObject() || root.parentObject()->activeInHierarchy_;
    bool now = root.activeSelf_ && parentActive;
    // If the effective state stays the same, nothing below can change either, so the walk stops. A
    // child with activeSelf_ false stays false when its parent is switched on, and its subtree is
    // left alone.
    if (now == root.activeInHierarchy_) return;
    root.activeInHierarchy_ = now;
    if (live_) {
        for (auto& c : root.components_) {
            if (c.get() == root.transform_) continue;
            if (now)
                bringUp(*c);
            else
                bringDown(*c);
        }
    }
    for (Transform* child : root.transform_->children_) activationChanged(child->gameObject());
}

namespace {

// By priority, then instance id (a total order). A few components starting in a frame are
// sorted in place: std::stable_sort takes a heap buffer for every batch.
void sortStable(std::vector<Component*>& batch) {
    constexpr std::size_t kInPlace = 64;
    if (batch.size() > kInPlace) {
        std::stable_sort(batch.begin(), batch.end(), byPriority);
        return;
    }
    // Insertion sort: larger entries shift right until c fits. Priority and id pairs (0,5), (0,3),
    // (-1,9) become (0,3), (0,5), (-1,9) after the first pass and (-1,9), (0,3), (0,5) after the
    // second.
    for (std::size_t i = 1; i < batch.size(); ++i) {
        Component* c = batch[i];
        std::size_t j = i;
        for (; j > 0 && byPriority(c, batch[j - 1]); --j) batch[j] = batch[j - 1];
        batch[j] = c;
    }
}

}  // namespace

void Scene::runPendingStarts() {
    // Repeats until a pass finds nothing ready, so components created and brought up by a start
    // step are started in this same call.
    while (!pendingStart_.empty()) {
        startBatch_.clear();
        std::size_t keep = 0;
        // Compacts the list in place while filling the batch. From a ready A, a disabled B and a
        // dead C, A goes to the batch, B moves to slot 0, C is dropped and keep ends at 1.
        for (Component* c : pendingStart_) {
            if (!c->alive() || c->destroyRequested_) continue;
            if (c->awoken_ && c->isActiveAndEnabled())
                startBatch_.push_back(c);
            else
                pendingStart_[keep++] = c;
        }
        pendingStart_.resize(keep);
        if (startBatch_.empty()) return;
        sortStable(startBatch_);
        // Join the per-frame lists first, so a start step that fails still leaves a live component.
        for (Component* c : startBatch_) {
            c->started_ = true;
            // The mask is stored once here, and the dispatch passes test its bits without asking
            // the component again.
            c->frameCallbacks_ = c->frameCallbacks();
            behaviours_.insert(
                std::upper_bound(behaviours_.begin(), behaviours_.end(), c, byPriority), c);
        }
        // By index: a start step that makes components may give the batch more room.
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            if (c->alive() && c->isActiveAndEnabled()) invoke(*c, "start", [&] { c->start(); });
        }
    }
}

void Scene::dispatchUpdate() {
    // An index survives a callback that adds components, where registerComponent may reallocate
    // behaviours_; an iterator would not. Activity is tested per component, so one disabled
    // earlier in the pass is skipped.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if ((c->frameCallbacks_ & Component::kUpdate) && c->isActiveAndEnabled())
            invoke(*c, "update", [&] { c->update(); });
    }
}

void Scene::dispatchFixedUpdate() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if ((c->frameCallbacks_ & Component::kFixedUpdate) && c->isActiveAndEnabled())
            invoke(*c, "fixedUpdate", [&] { c->fixedUpdate(); });
    }
}

void Scene::dispatchLateUpdate() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Component* c = behaviours_[i];
        if ((c->frameCallbacks_ & Component::kLateUpdate) && c->isActiveAndEnabled())
            invoke(*c, "lateUpdate", [&] { c->lateUpdate(); });
    }
}

void Scene::destroy(GameObject& object) {
    // Because markDestroyed flags descendants too, destroying a child after its parent does
    // nothing. In the other order both are queued, and tearDown keeps the callbacks from running
    // twice.
    if (object.destroyRequested_ || !object.alive()) return;
    markDestroyed(object);
    destroyQueue_.push_back(&object);
    if (!live_) processDestroyed();
}

bool Scene::destroyRequested(const GameObject& object) {
    return object.destroyRequested_ || !object.alive();
}

void Scene::markDestroyed(GameObject& o) {
    o.destroyRequested_ = true;
    for (Transform* c : o.transform_->children_) markDestroyed(c->gameObject());
}

void Scene::destroy(Component& component) {
    if (&component == component.gameObject().transform_)
        throw std::invalid_argument("cannot destroy the Transform of " +
                                    component.gameObject().path() + "; destroy the object instead");
    if (component.destroyRequested_ || !component.alive()) return;
    componentDestroyQueue_.push_back(&component);
    if (!live_) processDestroyed();
}

// Marks the topmost ancestor, since unloadForSceneLoad looks at survives_ on roots alone. Calling
// this on a child therefore keeps its whole tree.
void Scene::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parentObject()) root = root->parentObject();
    root->survives_ = true;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyRequested_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroyRequested_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform_->parent_ && !o->destroyRequested_) out.push_back(o.get());
    return out;
}

void Scene::tearDown(Component& c) {
    // Set first so that bringUp refuses the component if onDisable or onDestroy tries to enable it
    // again. onDestroy runs only for a component that had its awake.
    c.destroyRequested_ = true;
    if (c.destroyed_) return;
    c.destroyed_ = true;
    bringDown(c);
    if (c.awoken_) invoke(c, "onDestroy", [&] { c.onDestroy(); });
}

// The index counts roots without the moved one. Moving A to 1 in A, B, C leaves B, C and inserts
// before C, giving B, A, C; an index of 5 is clamped to 2 and appends.
void Scene::setRootIndex(GameObject& root, int index) {
    auto self =
        std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &root; });
    if (self == objects_.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*self);
    // The emptied slot must go before rootObjects runs, because that dereferences each entry of
    // objects_.
    objects_.erase(self);
    std::vector<GameObject*> roots = rootObjects();
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    auto at = objects_.end();
    if (index < static_cast<int>(roots.size()))
        at = std::find_if(objects_.begin(), objects_.end(),
                          [&](auto& o) { return o.get() == roots[index]; });
    objects_.insert(at, std::move(owned));
}

// Runs callbacks for children before those of their parent, and frees nothing, so the tree can
// still be reached from onDisable and onDestroy.
void Scene::destroyNow(GameObject& o) {
    // Index loops: a callback may add children or components to the dying tree.
    for (std::size_t i = 0; i < o.transform_->children_.size(); ++i)
        destroyNow(o.transform_->children_[i]->gameObject());
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c != o.transform_) tearDown(*c);
    }
}

void Scene::processDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    // Callbacks may ask for more destruction; go until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Each round works on swapped-out queues, so requests made by callbacks land in the empty
        // members and are picked up by the next round.
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) {
            if (!c->alive() || c->destroyed_) continue;
            tearDown(*c);
            c->markDead();
        }
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        std::vector<GameObject*> doomed;
        for (GameObject* o : objs) {
            if (!o->alive()) continue;
            destroyNow(*o);
            // Detach the top of the destroyed tree from a parent that stays.
            if (o->transform_->parent_ && !o->transform_->parent_->gameObject().destroyRequested_)
                std::erase(o->transform_->parent_->children_, o->transform_);
            doomed.push_back(o);
        }
        // Mark the whole trees dead before freeing, so lists can be compacted by alive().
        std::vector<GameObject*> stack = doomed;
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components_) c->markDead();
            o->markDead();
            for (Transform* child : o->transform_->children_) stack.push_back(&child->gameObject());
        }
    }
    // These lists hold raw pointers and alive() reads through them, so they must be compacted
    // before the owning unique_ptrs below are erased.
    auto dead = [](const Component* c) { return !c->alive(); };
    std::erase_if(components_, dead);
    std::erase_if(behaviours_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingAwake_, dead);
    for (auto& o : objects_)
        if (o->alive())
            std::erase_if(o->components_,
                          [](const std::unique_ptr<Component>& c) { return !c->alive(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->alive(); });
}

void Scene::unloadForSceneLoad() {
    // rootObjects returns a separate vector, so destroying while looping is possible even where
    // destroy changes objects_ at once.
    for (GameObject* root : rootObjects())
        if (!root->survives_) destroy(*root);
    processDestroyed();
}

void Scene::destroyAll() {
    for (GameObject* root : rootObjects()) destroy(*root);
    processDestroyed();
}

}  // namespace host
