// Scene: owns the objects of the running game (and, in a separate storage scene, the
// templates that are copied into it). Runs the components' lifecycle: creation, enable,
// start steps in execution-priority order, per-frame dispatch over plain arrays, and
// destruction at the end of the frame. An idle frame allocates nothing.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/component.h"
#include "host/core/component_cast.h"
#include "host/core/game_object.h"

namespace host {

class Engine;

class Scene {
public:
    // A live scene runs callbacks; a storage scene (templates) never does.
    Scene(Engine* engine, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const;
    bool live() const { return live_; }

    GameObject* createObject(std::string name, Transform* parent = nullptr);
    // Deep copy of source and its descendants (from this or another scene) under parent.
    // References held inside the copy that point into the source hierarchy are remapped
    // into the copy. The copy keeps the source's local pose relative to the new parent.
    GameObject* instantiate(const GameObject& source, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& source, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    // Destroyed at the end of the frame, with its descendants (or the single component).
    // In the template store (which never runs frames) destruction happens at once.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // True once destroy has been asked for the object or one of its ancestors.
    static bool destroyRequested(const GameObject& object);
    // Keeps a root object (and its descendants) across scene loads.
    void dontDestroyOnLoad(GameObject& object);

    // All components of class T in creation order; inactive ones only when asked.
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = componentCast<T>(c); t && usable(*c, includeInactive)) out.push_back(t);
        return out;
    }
    // The first component of class T on an active object, in creation order.
    template <class T>
    T* findFirst() const {
        for (Component* c : components_)
            if (auto* t = componentCast<T>(c); t && usable(*c, false)) return t;
        return nullptr;
    }
    // First active object with this name, in creation order.
    GameObject* find(std::string_view name) const;
    // Active or not, by name; for tools and tests.
    GameObject* findIncludingInactive(std::string_view name) const;
    std::vector<GameObject*> rootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }

    // While a scope is open, creation callbacks wait; they run when the last scope closes.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s) : scene_(s) { ++scene_.buildDepth_; }
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };

    // Frame steps, called by the engine's frame loop.
    void runPendingStarts();
    void dispatchUpdate();
    void dispatchFixedUpdate();
    void dispatchLateUpdate();
    void processDestroyed();
    // Destroys every object not kept across loads, at once (scene load).
    void unloadForSceneLoad();
    // Destroys every object, survivors included, at once (shutdown).
    void destroyAll();

    // Runs fn on component c, catching and logging an exception at the callback boundary
    // (error level, naming the class, the step and the object path).
    template <class Fn>
    static void guarded(Component& c, const char* step, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logCallbackError(c, step, e.what());
        } catch (...) {
            logCallbackError(c, step, nullptr);
        }
    }
    // The error line of a failed callback; what is null for a non-standard exception.
    static void logCallbackError(const Component& c, const char* step, const char* what);

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    static bool usable(const Component& c, bool includeInactive);
    void registerComponent(Component& c);
    void activationChanged(GameObject& root);
    void bringUp(Component& c);
    void bringDown(Component& c);
    void enabledChanged(Component& c);
    void markDestroyed(GameObject& o);
    void destroyNow(GameObject& o);
    void tearDown(Component& c);
    void callAwake(Component& c);
    void setRootIndex(GameObject& root, int index);
    GameObject* copyTree(const GameObject& src, Transform* parent,
                         std::unordered_map<const Object*, Object*>& map,
                         std::vector<GameObject*>& created);

    Engine* engine_;
    bool live_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order
    std::vector<Component*> behaviours_;                // started, sorted by (priority, sequence)
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int buildDepth_ = 0;
    long long nextSequence_ = 1;
    bool componentsDirty_ = false;
};

}  // namespace host
