/*
 * Converts records to and from JSON by way of their registered field descriptions. Writing and
 * reading both walk the list made by publicFields, which pairs each description with an address
 * inside the live record, so the two directions agree on names. Booleans, integers, floats and
 * strings are carried; other kinds are skipped on writing and refused on reading. Reading goes
 * member by member, so a false result can still leave the good members written.
 */
#include "framework/save_extension.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

#include "host/core/json_text.h"
#include "host/core/log.h"

namespace Orvane {

namespace {

using host::data::Access;
using host::data::ClassDesc;
using host::data::FieldDesc;
using host::data::FieldKind;

// The address points into the record itself, so an entry is usable only while that record lives.
struct PublicField {
    const FieldDesc* field;
    void* address;
};

// Public fields of the record, base class first, each in declaration order.
template <class Self>
std::vector<PublicField> publicFields(const ClassDesc& desc, Self* value) {
    // The walk runs from derived to base, and inserting at the front reverses it: for C based on B
    // based on A the chain grows as C, then B C, then A B C.
    std::vector<const ClassDesc*> chain;
    for (const ClassDesc* c = &desc; c; c = c->base) chain.insert(chain.begin(), c);
    std::vector<PublicField> out;
    // Constness is cast away so that one template serves both directions; ToJson only reads
    // through the addresses.
    auto* shared = const_cast<host::Shared*>(static_cast<const host::Shared*>(value));
    for (const ClassDesc* c : chain) {
        // Field addresses are computed from the pointer of the class that declares them, so each
        // class in the chain converts the record separately. A class that yields no pointer adds
        // no fields.
        void* self = c->selfOfShared ? c->selfOfShared(shared) : nullptr;
        if (!self) continue;
        for (auto& f : c->fields)
            if (f.access == Access::Public) out.push_back({&f, f.address(self)});
    }
    return out;
}

// Checks the JSON type before storing, so a false result leaves the member as it was.
bool readMember(const FieldDesc& f, void* at, const nlohmann::json& v) {
    switch (f.type->kind) {
        case FieldKind::Bool:
            if (!v.is_boolean()) return false;
            *static_cast<bool*>(at) = v.get<bool>();
            return true;
        case FieldKind::Int: {
            if (!v.is_number_integer()) return false;
            long long n = v.get<long long>();
            // Tested before the signed range check, because a huge unsigned value wraps in the
            // conversion: 18446744073709551615 becomes -1, which would pass as an int.
            if (v.is_number_unsigned() &&
                v.get<unsigned long long>() > std::numeric_limits<int>::max())
                return false;
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                return false;
            *static_cast<int*>(at) = static_cast<int>(n);
            return true;
        }
        case FieldKind::Float:
            // Whole numbers are accepted too, so 3 reads as 3.0, whereas an Int member refuses
            // 3.0.
            if (!v.is_number()) return false;
            *static_cast<float*>(at) = v.get<float>();
            return true;
        case FieldKind::String:
            if (!v.is_string()) return false;
            *static_cast<std::string*>(at) = v.get<std::string>();
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string SaveExtension::ToJson(const ClassDesc& desc, const host::Shared& value) {
    // The ordered variant keeps insertion order; the plain json type would sort the members by
    // name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (auto& [f, at] : publicFields(desc, &value)) {
        switch (f->type->kind) {
            case FieldKind::Bool:
                j[f->name] = *static_cast<const bool*>(at);
                break;
            case FieldKind::Int:
                j[f->name] = *static_cast<const int*>(at);
                break;
            case FieldKind::Float:
                j[f->name] = *static_cast<const float*>(at);
                break;
            case FieldKind::String:
                j[f->name] = *static_cast<const std::string*>(at);
                break;
            default:
                break;  // references and lists are not part of a saved record
        }
    }
    return j.dump();
}

bool SaveExtension::FromJson(const ClassDesc& desc, host::Shared& value, std::string_view text,
                             std::string_view id) {
    nlohmann::json j;
    std::string error;
    if (!host::json::parseBounded(text, j, error) || !j.is_object()) {
        host::log::error("Stored {} under \"{}\" is not a JSON object{}; using the defaults",
                         desc.name, id, error.empty() ? "" : " (" + error + ")");
        return false;
    }
    std::string bad;
    for (auto& [f, at] : publicFields(desc, &value)) {
        auto it = j.find(f->name);
        // An absent member keeps the value already in the record, which is what lets Override
        // apply a partial text.
        if (it == j.end()) continue;
        // A bad member does not stop the loop; the names are gathered, as in "a, b", so that one
        // line reports them all.
        if (!readMember(*f, at, *it)) bad += (bad.empty() ? "" : ", ") + f->name;
    }
    if (bad.empty()) return true;
    host::log::error(
        "Stored {} under \"{}\" has members of the wrong type ({}); keeping their defaults",
        desc.name, id, bad);
    return false;
}

}  // namespace Orvane
