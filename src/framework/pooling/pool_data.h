// Pool descriptions: IPoolData, the designer's Pool asset and PoolingData built in code,
// and ObjectData, the record of one pooled copy with its cached components.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/data/registry.h"

namespace Orvane::Pooling {

class IPoolData {
public:
    virtual ~IPoolData() = default;
    // Copies to pre-make; 0 or less means the base capacity.
    virtual int Capacity() const = 0;
    // Seconds of real time after which a handed-out copy returns; 0 or less: never.
    virtual float PoolTime() const = 0;
    // The group object and copies survive scene loads, and the pool survives Clear.
    virtual bool DontDestroy() const = 0;
    // The object copied; its name is the pool's key.
    virtual host::GameObject* Template() const = 0;
    // Components whose classes are cached per copy.
    virtual std::vector<host::Component*> Components() const = 0;
};

class Pool : public host::data::Asset, public IPoolData {
public:
    static constexpr const char* kClassName = "Pool";

    int Capacity() const override { return capacity; }
    float PoolTime() const override { return poolTime; }
    bool DontDestroy() const override { return dontDestroy; }
    host::GameObject* Template() const override { return template_.get(); }
    std::vector<host::Component*> Components() const override {
        std::vector<host::Component*> out;
        for (auto& c : cachedComponents)
            if (c) out.push_back(c.get());
        return out;
    }
    // Authoring action: every component on the template's root object.
    void GetComponents() {
        cachedComponents.clear();
        if (!template_) return;
        for (auto& c : template_->components()) cachedComponents.emplace_back(c.get());
    }

    static void reflect(host::data::ClassBuilder<Pool>& b) {
        b.field("capacity", &Pool::capacity).range(0, kMaxCapacity);
        b.field("poolTime", &Pool::poolTime);
        b.field("dontDestroy", &Pool::dontDestroy);
        b.field("template", &Pool::template_);
        b.field("cachedComponents", &Pool::cachedComponents);
    }

    int capacity = 0;
    // Copies are made up front: level data may ask for at most this many.
    static constexpr int kMaxCapacity = 10000;
    float poolTime = 0;
    bool dontDestroy = false;
    host::Ref<host::GameObject> template_;
    std::vector<host::Ref<host::Component>> cachedComponents;
};

class PoolingData : public IPoolData {
public:
    PoolingData(host::GameObject* templateObject, int capacity, bool dontDestroy, float poolTime)
        : capacity(capacity),
          poolTime(poolTime),
          dontDestroy(dontDestroy),
          template_(templateObject) {}

    int Capacity() const override { return capacity; }
    float PoolTime() const override { return poolTime; }
    bool DontDestroy() const override { return dontDestroy; }
    host::GameObject* Template() const override { return template_.get(); }
    std::vector<host::Component*> Components() const override { return {}; }

    int capacity;
    float poolTime;
    bool dontDestroy;
    host::Ref<host::GameObject> template_;
};

struct ObjectData {
    host::Ref<host::GameObject> pooledObject;
    std::unordered_map<std::type_index, host::Component*> components;
};

}  // namespace Orvane::Pooling
