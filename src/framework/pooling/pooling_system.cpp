/*
 * Keeps copies of template objects in queues and moves them between waiting and handed out, all
 * under the template's name. InitPool stores the description, and CreatePool adds the queue and
 * group object and fills the queue through ExtendPool. GetData takes a copy from the front of the
 * queue into busyDictionary; Pool moves it back through PoolEnqueue, either called directly or
 * from a timer. The dictionaries are static and share their keys, so a copy must keep its name for
 * as long as it is pooled. An engine has to be attached before a pool is created.
 */
#include "framework/pooling/pooling_system.h"

#include "host/core/engine.h"

namespace Orvane::Pooling {

int PoolingSystem::baseCapacity = 16;
std::unordered_map<std::string, std::shared_ptr<IPoolData>> PoolingSystem::dataDictionary;
std::unordered_map<std::string, host::Ref<host::Transform>> PoolingSystem::objectGroupDictinary;
std::unordered_map<std::string, std::deque<ObjectData>> PoolingSystem::poolDictionary;
std::unordered_map<std::string, std::unordered_map<int, ObjectData>> PoolingSystem::busyDictionary;
ObjectData PoolingSystem::lastHandedOut_;
host::Engine* PoolingSystem::engine_ = nullptr;

namespace {

// Lookup that throws with the pool's name in the message, where operator[] would quietly add an
// empty entry.
template <class Map>
auto& at(Map& map, const std::string& key, const char* what) {
    auto it = map.find(key);
    if (it == map.end())
        throw std::out_of_range(std::string("no ") + what + " for pool \"" + key + "\"");
    return it->second;
}

}  // namespace

void PoolingSystem::attach(host::Engine& engine) {
    engine_ = &engine;
}

host::Engine& PoolingSystem::engine() {
    if (!engine_) throw std::logic_error("the object pool has no engine attached");
    return *engine_;
}

void PoolingSystem::Init(const std::vector<std::shared_ptr<IPoolData>>& datas, int capacity) {
    // A capacity below 1 keeps the current base capacity.
    if (capacity >= 1) baseCapacity = capacity;
    for (auto& d : datas) InitPool(d);
}

void PoolingSystem::InitPool(std::shared_ptr<IPoolData> data) {
    if (!data || !data->Template())
        throw std::invalid_argument("pool description without a template");
    const std::string& key = data->Template()->name();
    // The first description for a name wins; a later one with the same template name is ignored,
    // even if its settings differ.
    if (dataDictionary.count(key)) return;
    // Stored before CreatePool, because ExtendPool looks the description up again by name.
    dataDictionary[key] = data;
    CreatePool(*data);
}

void PoolingSystem::InitPool(host::GameObject& templateObject, int cout, bool dontDestyroy,
                             float poolBackTime) {
    InitPool(std::make_shared<PoolingData>(&templateObject, cout, dontDestyroy, poolBackTime));
}

void PoolingSystem::CreatePool(const IPoolData& data) {
    const std::string key = data.Template()->name();
    if (poolDictionary.count(key)) return;
    // A description asking for 5 gets 5 copies; one asking for 0 gets baseCapacity, 16 unless Init
    // changed it.
    int count = data.Capacity() > 0 ? data.Capacity() : baseCapacity;
    // Creates the empty queue. PoolEnqueue throws if the queue or the group entry is absent, so
    // both must exist before the first ExtendPool.
    poolDictionary[key];
    host::Scene& scene = engine().scene();
    host::GameObject* group = scene.createObject("[POOL] " + key + " group");
    objectGroupDictinary[key] = &group->transform();
    if (data.DontDestroy()) scene.dontDestroyOnLoad(*group);
    for (int i = 0; i < count; ++i) ExtendPool(*data.Template());
}

void PoolingSystem::ExtendPool(const host::GameObject& templateObject) {
    host::Scene& scene = engine().scene();
    host::GameObject* copy = scene.instantiate(templateObject);
    const std::string key = templateObject.name();
    const IPoolData& data = *at(dataDictionary, key, "description");
    if (data.DontDestroy()) scene.dontDestroyOnLoad(*copy);
    // The name is how PoolEnqueue and Pool find the copy's pool again, so it must equal the key
    // exactly.
    copy->setName(key);
    ObjectData od;
    od.pooledObject = copy;
    // Finds, for each class listed, the copy's own first component of exactly that class; a
    // derived class does not match. If the copy has none, null is cached, and GetComponent then
    // gives null instead of throwing.
    for (host::Component* c : data.Components()) {
        std::type_index cls(typeid(*c));
        host::Component* own = nullptr;
        for (auto& mine : copy->components()) {
            host::Component& candidate = *mine;
            if (std::type_index(typeid(candidate)) == cls) {
                own = &candidate;
                break;
            }
        }
        if (!od.components.emplace(cls, own).second)
            throw std::invalid_argument(std::string("pool \"") + key + "\" caches class " +
                                        c->className() + " twice");
    }
    PoolEnqueue(std::move(od));
}

// Files the copy at the back of its queue, so copies are reused in the order they came back. Both
// lookups come before any change, so an unknown name throws with the copy still as it was.
void PoolingSystem::PoolEnqueue(ObjectData objectData) {
    host::GameObject* copy = objectData.pooledObject.get();
    if (!copy) return;  // destroyed by its user: nothing left to pool
    const std::string key = copy->name();
    auto& group = at(objectGroupDictinary, key, "group object");
    auto& queue = at(poolDictionary, key, "queue");
    if (group) copy->transform().setParent(group.get(), true);
    queue.push_back(std::move(objectData));
    copy->setActive(false);
}

// Grows the pool only when it is dry: with 2 copies both handed out, the third request makes a
// third copy.
void PoolingSystem::CheckQueue(const host::GameObject& templateObject) {
    if (at(poolDictionary, templateObject.name(), "queue").empty()) ExtendPool(templateObject);
}

// The result refers to the single lastHandedOut_ record, which the next hand-out overwrites, so
// callers must take what they need from it at once.
ObjectData& PoolingSystem::GetData(const host::GameObject& templateObject) {
    const std::string key = templateObject.name();
    // Called only for its throw; once past it, the operator[] lookups below find existing entries.
    at(dataDictionary, key, "description");
    CheckQueue(templateObject);
    auto& queue = poolDictionary[key];
    ObjectData od = std::move(queue.front());
    queue.pop_front();
    auto& busy = busyDictionary[key];
    host::GameObject& copy = *od.pooledObject;
    float poolTime = dataDictionary[key]->PoolTime();
    if (poolTime > 0) Pool(copy, poolTime);
    // Recorded before activation, so the copy can already be given back by the time it becomes
    // active. This is a copy of od, which is moved from further down.
    busy[copy.instanceId()] = od;
    copy.transform().setParent(nullptr, true);
    copy.setActive(true);
    lastHandedOut_ = std::move(od);
    return lastHandedOut_;
}

host::GameObject& PoolingSystem::GetObject(const host::GameObject& templateObject) {
    return *GetData(templateObject).pooledObject;
}

void PoolingSystem::Pool(host::GameObject& copy) {
    auto& busy = at(busyDictionary, copy.name(), "handed-out copies");
    auto it = busy.find(copy.instanceId());
    if (it == busy.end())
        throw std::out_of_range("copy " + std::to_string(copy.instanceId()) + " of pool \"" +
                                copy.name() + "\" is not handed out");
    // Taken out of the busy map first, so giving the same copy back a second time throws instead
    // of queueing it twice.
    ObjectData od = std::move(it->second);
    busy.erase(it);
    PoolEnqueue(std::move(od));
}

void PoolingSystem::Pool(host::GameObject& copy, float time) {
    host::Ref<host::GameObject> ref(&copy);
    engine().deferred().after(
        time,
        [ref] {
            // The copy may be destroyed before the time is up; the handle then reads empty and
            // nothing is done.
            if (ref) Pool(*ref);
        },
        &copy);
}

void PoolingSystem::PoolEverything(const host::GameObject& object) {
    auto it = busyDictionary.find(object.name());
    if (it == busyDictionary.end() || it->second.empty()) return;
    // Pool erases from the busy map being read, so the handles are collected first and the copies
    // returned in a second loop.
    std::vector<host::Ref<host::GameObject>> snapshot;
    for (auto& [id, od] : it->second) snapshot.push_back(od.pooledObject);
    for (auto& copy : snapshot)
        if (copy) Pool(*copy);
}

void PoolingSystem::Clear() {
    // Iterates over a snapshot because the loop erases from dataDictionary.
    std::vector<std::pair<std::string, std::shared_ptr<IPoolData>>> snapshot(dataDictionary.begin(),
                                                                             dataDictionary.end());
    for (auto& [key, data] : snapshot) {
        if (data->DontDestroy()) {
            // Surviving pools get their handed-out copies back here, which must happen before
            // busyDictionary is emptied below.
            if (data->Template()) PoolEverything(*data->Template());
        } else {
            poolDictionary.erase(key);
            dataDictionary.erase(key);
            objectGroupDictinary.erase(key);
        }
    }
    busyDictionary = {};
}

// Also drops the engine, so attach must be called again before a new pool is created.
void PoolingSystem::Reset() {
    baseCapacity = 16;
    dataDictionary.clear();
    objectGroupDictinary.clear();
    poolDictionary.clear();
    busyDictionary.clear();
    lastHandedOut_ = {};
    engine_ = nullptr;
}

}  // namespace Orvane::Pooling
