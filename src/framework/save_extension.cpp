/*
 * Turns a registered record into JSON text and back, guided by its class description instead of
 * code written for each record. Both directions go through forPublicFields, so they agree on which
 * fields count and on their names, and visitValue supplies the typed value behind each address.
 * FromJson's result steers Load and Override in the header, which pass the raw text to
 * keepUnreadable when it is false. Nothing is remembered between calls.
 */
#include "framework/save_extension.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <type_traits>
#include <vector>

#include "host/core/json_text.h"
#include "host/core/log.h"
#include "host/data/field_walk.h"

namespace Orvane {

namespace {

using host::data::Access;
using host::data::ClassDesc;
using host::data::FieldDesc;

// Calls fn(field, address) for each public field of the record, base class first.
template <class Fn>
void forPublicFields(const ClassDesc& desc, const host::Shared& value, Fn&& fn) {
    // The callback gets a writable address even though value is const. Only FromJson, whose own
    // record is not const, may write through it.
    host::data::forEachField(desc, host::data::partOf(value), [&](const FieldDesc& f, void* at) {
        if (f.access == Access::Public) fn(f, at);
    });
}

// A saved record holds numbers, flags and text; references and lists are not part of it.
template <class V>
constexpr bool kSaved = std::is_same_v<V, bool> || std::is_same_v<V, int> ||
                        std::is_same_v<V, float> || std::is_same_v<V, std::string>;

// Tests the JSON type before assigning, so a false result leaves the field as it was. A field of
// an unsaved type, such as a list, also gives false if the text has a member of that name.
bool readMember(const FieldDesc& f, void* at, const nlohmann::json& v) {
    return host::data::visitValue(*f.type, at, [&](auto& out) -> bool {
        using V = std::decay_t<decltype(out)>;
        if constexpr (std::is_same_v<V, bool>) {
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
        } else if constexpr (std::is_same_v<V, int>) {
            // A number written as 3.0 is held as floating point and refused here, while the float
            // branch below accepts a plain 3.
            if (!v.is_number_integer()) return false;
            long long n = v.get<long long>();
            // Large unsigned values are caught before the signed test, since 18446744073709551615
            // turns into -1 as a long long and would pass the range check below.
            if (v.is_number_unsigned() &&
                v.get<unsigned long long>() > std::numeric_limits<int>::max())
                return false;
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(n);
            return true;
        } else if constexpr (std::is_same_v<V, float>) {
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
        } else {
            return false;
        }
    });
}

}  // namespace

std::string SaveExtension::ToJson(const ClassDesc& desc, const host::Shared& value) {
    // The ordered variant keeps members in the order they are added; the plain json type would
    // sort them by name.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    forPublicFields(desc, value, [&](const FieldDesc& f, void* at) {
        host::data::visitValue(*f.type, at, [&](auto& v) {
            if constexpr (kSaved<std::decay_t<decltype(v)>>) j[f.name] = v;
        });
    });
    return j.dump();
}

bool SaveExtension::FromJson(const ClassDesc& desc, host::Shared& value, std::string_view text,
                             std::string_view id) {
    nlohmann::json j;
    std::string error;
    // On this path value is untouched. The parenthesis in the message appears only if parseBounded
    // filled in error, so text that parses but is no object can be reported without one.
    if (!host::json::parseBounded(text, j, error) || !j.is_object()) {
        host::log::error("Stored {} under \"{}\" is not a JSON object{}; using the defaults",
                         desc.name, id, error.empty() ? "" : " (" + error + ")");
        return false;
    }
    std::string bad;
    // The loop runs over fields, not members: a field missing from the text keeps its current
    // value, and a member matching no public field is ignored without a report.
    forPublicFields(desc, value, [&](const FieldDesc& f, void* at) {
        auto it = j.find(f.name);
        if (it == j.end()) return;
        if (!readMember(f, at, *it)) bad += (bad.empty() ? "" : ", ") + f.name;
    });
    // False does not mean nothing was read: members that fitted have already been written to
    // value.
    if (bad.empty()) return true;
    host::log::error(
        "Stored {} under \"{}\" has members of the wrong type ({}); keeping their defaults",
        desc.name, id, bad);
    return false;
}

}  // namespace Orvane
