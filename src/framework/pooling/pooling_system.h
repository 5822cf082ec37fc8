// PoolingSystem: a static object pool keyed by template name. Copies are made up front,
// handed out (activated, at the scene root) and taken back (deactivated, under the pool's
// group object); a dry pool grows by one copy; a pool with a pool time takes its copies back
// on a real-time timer. The state lives for the whole run; Clear (on restart) forgets the
// scene-bound pools and keeps those whose copies survive scene loads.
#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/pooling/pool_data.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"

namespace host {
class Engine;
}

namespace Orvane::Pooling {

class PoolingSystem {
public:
    // The engine whose scene receives the copies and whose timers return them.
    static void attach(host::Engine& engine);

    static void Init(const std::vector<std::shared_ptr<IPoolData>>& datas, int capacity);
    static void InitPool(std::shared_ptr<IPoolData> data);
    static void InitPool(host::GameObject& templateObject, int cout, bool dontDestyroy,
                         float poolBackTime);

    // Hand out a copy; throws std::out_of_range when the template has no pool.
    static host::GameObject& GetObject(const host::GameObject& templateObject);
    // Hand out one copy and give its cached components of the classes asked for; a class that
    // is not cached throws std::out_of_range.
    template <class T1>
    static void GetComponent(const host::GameObject& templateObject, T1*& c1) {
        ObjectData& d = GetData(templateObject);
        c1 = cached<T1>(d);
    }
    template <class T1, class T2>
    static void GetComponent(const host::GameObject& templateObject, T1*& c1, T2*& c2) {
        ObjectData& d = GetData(templateObject);
        c1 = cached<T1>(d);
        c2 = cached<T2>(d);
    }
    template <class T1, class T2, class T3>
    static void GetComponent(const host::GameObject& templateObject, T1*& c1, T2*& c2, T3*& c3) {
        ObjectData& d = GetData(templateObject);
        c1 = cached<T1>(d);
        c2 = cached<T2>(d);
        c3 = cached<T3>(d);
    }

    // Take a handed-out copy back; throws std::out_of_range when it is not handed out.
    static void Pool(host::GameObject& copy);
    // Take it back after `time` seconds of real time.
    static void Pool(host::GameObject& copy, float time);
    static void PoolEverything(const host::GameObject& object);
    static void Clear();
    // Forgets every pool without touching objects (a new run, or a test).
    static void Reset();

    static int baseCapacity;
    static std::unordered_map<std::string, std::shared_ptr<IPoolData>> dataDictionary;
    static std::unordered_map<std::string, host::Ref<host::Transform>> objectGroupDictinary;
    static std::unordered_map<std::string, std::deque<ObjectData>> poolDictionary;
    static std::unordered_map<std::string, std::unordered_map<int, ObjectData>> busyDictionary;

private:
    static void CreatePool(const IPoolData& data);
    static void ExtendPool(const host::GameObject& templateObject);
    static ObjectData& GetData(const host::GameObject& templateObject);
    static void CheckQueue(const host::GameObject& templateObject);
    static void PoolEnqueue(ObjectData objectData);
    static host::Engine& engine();

    template <class T>
    static T* cached(ObjectData& d) {
        auto it = d.components.find(std::type_index(typeid(T)));
        if (it == d.components.end())
            throw std::out_of_range(std::string("pool does not cache components of class ") +
                                    host::classNameOf<T>());
        return static_cast<T*>(it->second);
    }

    // The last ObjectData handed out (busy entries may move when the map grows).
    static ObjectData lastHandedOut_;
    static host::Engine* engine_;
};

}  // namespace Orvane::Pooling
