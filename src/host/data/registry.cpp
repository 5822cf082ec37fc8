/*
 * Holds the lookups behind the class registry: by name, by runtime type, along base chains and by
 * file suffix. insert fills both class maps and the owning list together, and the find and classOf
 * calls read them. Failed lookups return null or false, while duplicate names and suffixes throw.
 */
#include "host/data/registry.h"

#include <charconv>

namespace host::data {

std::string EnumDesc::nameOf(int value) const {
    for (auto& [n, v] : values)
        if (v == value) return n;
    return std::to_string(value);
}

bool EnumDesc::parse(std::string_view text, int& out) const {
    for (auto& [n, v] : values)
        if (n == text) {
            out = v;
            return true;
        }
    // Nine digits at most keeps the result within int (999999999). "42" goes 4, then 4 * 10 + 2 =
    // 42; a sign or space is refused, and out is untouched on failure.
    if (!unnamedNumbers || text.empty() || text.size() > 9) return false;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    out = number;
    return true;
}

// Starts at the most derived class, so its field hides an inherited one of the same name.
const FieldDesc* ClassDesc::findField(std::string_view field) const {
    for (const ClassDesc* c = this; c; c = c->base)
        for (auto& f : c->fields)
            if (f.name == field) return &f;
    return nullptr;
}

// Matches by address, not name: f must be the element stored in a class's fields, as findField
// returns it; a copy gives null.
const ClassDesc* ClassDesc::declaringClassOf(const FieldDesc& f) const {
    for (const ClassDesc* c = this; c; c = c->base)
        if (!c->fields.empty() && &f >= c->fields.data() &&
            &f < c->fields.data() + c->fields.size())
            return c;
    return nullptr;
}

bool ClassDesc::isA(const ClassDesc& other) const {
    for (const ClassDesc* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

Registry& Registry::global() {
    static Registry r;
    return r;
}

ClassDesc& Registry::insert(std::unique_ptr<ClassDesc> d) {
    if (byName_.count(d->name)) throw std::logic_error("class registered twice: " + d->name);
    ClassDesc* raw = d.get();
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    // The list owns the description through a pointer, so raw and the map entries stay valid as
    // the list grows.
    classes_.push_back(std::move(d));
    return *raw;
}

const ClassDesc* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ClassDesc* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ClassDesc* Registry::classOf(const Component& c) const {
    // typeid gives the object's exact runtime class; there is no fallback to a registered base.
    return find(std::type_index(typeid(c)));
}

const ClassDesc* Registry::classOf(const Shared& s) const {
    return find(std::type_index(typeid(s)));
}

const EnumDesc* Registry::findEnum(std::string_view name) const {
    for (auto& e : enums_)
        if (e->name == name) return e.get();
    return nullptr;
}

void Registry::addAssetLoader(std::string suffix, AssetLoader loader) {
    for (auto& [s, l] : loaders_)
        if (s == suffix) throw std::logic_error("asset loader registered twice: " + suffix);
    loaders_.emplace_back(std::move(suffix), std::move(loader));
}

const AssetLoader* Registry::findAssetLoader(std::string_view path) const {
    const AssetLoader* best = nullptr;
    std::size_t bestLength = 0;
    for (auto& [suffix, loader] : loaders_)
        if (path.size() >= suffix.size() && path.substr(path.size() - suffix.size()) == suffix &&
            suffix.size() > bestLength) {
            best = &loader;
            bestLength = suffix.size();
        }
    return best;
}

}  // namespace host::data
