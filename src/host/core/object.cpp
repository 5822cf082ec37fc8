/*
 * Gives every Object its own id and a life token whose clearing empties the handles to it, and
 * tracks copied refs in a per-thread stack of scopes until they are remapped.
 */
#include "host/core/object.h"

#include <algorithm>

namespace host {

namespace {
int nextInstanceId = 1;
thread_local RefRemapScope* activeScope = nullptr;
}  // namespace

Object::Object() : instanceId_(nextInstanceId++), token_(std::make_shared<LifeToken>()) {
    token_->target = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    token_->target = nullptr;
}

RefRemapScope::RefRemapScope() : previous_(activeScope) {
    activeScope = this;
}

RefRemapScope::~RefRemapScope() {
    activeScope = previous_;
}

void RefRemapScope::record(RefBase* ref) {
    if (activeScope) activeScope->refs_.push_back(ref);
}

void RefRemapScope::forget(RefBase* ref) {
    // Outer scopes are searched too, since the ref may have been recorded before an inner one
    // opened.
    for (RefRemapScope* s = activeScope; s; s = s->previous_) std::erase(s->refs_, ref);
}

void RefRemapScope::remap(const std::unordered_map<const Object*, Object*>& map) {
    for (RefBase* ref : refs_) {
        Object* target = ref->object();
        if (!target) continue;
        auto it = map.find(target);
        if (it == map.end()) continue;
        // acceptsTarget also updates the typed pointer, so it must succeed before the token
        // changes.
        if (ref->acceptsTarget(it->second)) ref->token_ = it->second->lifeToken();
    }
    refs_.clear();
}

}  // namespace host
