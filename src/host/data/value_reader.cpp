/*
 * Fills the fields of described classes in place from JSON, adding a message with its location to
 * a shared error list for what does not fit and carrying on with the next field. readFields looks
 * up each name, then applies role, range and size checks before read converts the value by the
 * field's type. read calls itself for array elements and hands references to readRef and
 * readShared. Prefabs and assets are loaded through the store at once, while references by id or
 * path go to the sink for later. requireFields comes last, using the list of fields that
 * readFields collected.
 */
#include "host/data/value_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "host/core/json_text.h"
#include "host/data/data_store.h"
#include "host/data/field_walk.h"

namespace host::data {

using nlohmann::json;

namespace {

bool isNumber(const json& v) {
    return v.is_number();
}

// Returns -1 for anything but a hex digit, which parseHexColor tests for before it uses the value.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool parseHexColor(const std::string& s, Color& out) {
    // Testing the length first makes s[0] valid, and a length of 7 or 9 leaves an even number of
    // digits, so s[i + 1] below stays inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1 and keeps that value when only six digits are given.
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // For "#ff8000" the pairs give 255, 8 * 16 + 0 = 128 and 0, so the colour is 1, about
        // 0.502 and 0. The caller's colour is written only after every pair has parsed.
        c[k] = float(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string enumNames(const EnumDesc& e) {
    std::string out;
    for (auto& [name, value] : e.values) out += (out.empty() ? "" : ", ") + name;
    return out;
}

// Numbers as written, an array of them in full when short: the one out of range shows.
std::string quoteNumbers(const json& value) {
    if (!value.is_array()) return host::json::quote(value);
    return host::json::quote(value, 80);
}

}  // namespace

// The sink may be null; readRef then refuses references by id or path and takes prefabs alone.
ValueReader::ValueReader(DataStore& store, DataErrors& errors, RefSink* sink)
    : store_(store), errors_(errors), sink_(sink) {}

// Objects and arrays are described rather than printed, which keeps messages short: [1, 2, 3]
// becomes "an array of 3".
std::string ValueReader::quote(const json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array())
        return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
    return host::json::quote(value);
}

// The wording completes "expected ..., got ...". Arrays build theirs by recursion on the element
// type, so an array of strings reads "an array of a string".
std::string ValueReader::expected(const TypeDesc& type) {
    switch (type.kind) {
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "an array of 2 numbers";
        case FieldKind::Vec3:
            return "an array of 3 numbers";
        case FieldKind::Vec4:
            return "an array of 4 numbers";
        case FieldKind::Color:
            return "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"";
        case FieldKind::Enum:
            return type.enumDesc ? "one of " + enumNames(*type.enumDesc)
                                 : "a registered enum value";
        case FieldKind::Array:
            return "an array of " + expected(*type.element);
        case FieldKind::ObjectRef:
            return "an object reference {\"ref\": id}, {\"path\": \"/A/B\"}, {\"prefab\": file} or "
                   "null";
        case FieldKind::ComponentRef:
            return "a reference to a " + type.targetName +
                   ": {\"ref\": id}, {\"path\": \"/A/B\"}, {\"prefab\": file} or null";
        case FieldKind::SharedRef:
            return "an asset {\"asset\": file} or null";
    }
    return "a value";
}

// An empty name accepts any component. An equal class name is enough without the registry;
// otherwise both classes must be registered and the component's class must be, or derive from, the
// wanted one.
bool ValueReader::matchesClass(const Component& c, const std::string& want) const {
    if (want.empty() || c.className() == want) return true;
    const ClassDesc* cls = store_.registry().classOf(c);
    const ClassDesc* wanted = store_.registry().find(want);
    return cls && wanted && cls->isA(*wanted);
}

std::string ValueReader::targetName(const TypeDesc& type) const {
    const ClassDesc* cls = store_.registry().find(type.target);
    return cls ? cls->name : type.targetName;
}

// Every element is checked before the first is written, so a refused value leaves the output
// untouched. When fewer than maxCount numbers are given, the remaining slots keep what the caller
// put there. The bound on size keeps the later conversion to float in range.
bool ValueReader::readNumbers(const json& value, float* out, std::size_t minCount,
                              std::size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (auto& n : value)
        if (!isNumber(n) || !std::isfinite(n.get<double>()) ||
            std::fabs(n.get<double>()) > std::numeric_limits<float>::max())
            return false;
    for (std::size_t i = 0; i < value.size(); ++i) out[i] = value[i].get<float>();
    return true;
}

// A scalar that is refused leaves the field with its old value. An array is resized first, so when
// one element is refused the others are still filled in.
void ValueReader::read(const json& value, const TypeDesc& type, void* address, const Location& at,
                       const std::string& where) {
    auto fail = [&] {
        errors_.add(at, where, "expected " + expected(type) + ", got " + quote(value));
    };
    // visitValue presents the address as its own C++ type, and the if constexpr chain picks the
    // branch for that type at compile time.
    visitValue(type, address, [&](auto& out) {
        using V = std::decay_t<decltype(out)>;
        if constexpr (std::is_same_v<V, bool>) {
            if (!value.is_boolean()) return fail();
            out = value.get<bool>();
        } else if constexpr (std::is_same_v<V, int>) {
            if (!value.is_number()) return fail();
            double d = value.get<double>();
            // A float literal with a whole value is accepted: 3.0 reads as 3, while 3.5 is
            // refused.
            if (value.is_number_float() && d != std::floor(d)) return fail();
            // The limits are tested before any cast to int, so 2147483648 is reported as out of
            // range instead of wrapping to a negative number. An int's limits are exact in a
            // double, so the comparison loses nothing.
            if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max() ||
                (value.is_number_unsigned() &&
                 value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())))
                return errors_.add(at, where, "number out of range: " + quote(value));
            out = value.is_number_integer() ? int(value.get<std::int64_t>()) : int(d);
        } else if constexpr (std::is_same_v<V, float>) {
            if (!value.is_number()) return fail();
            double d = value.get<double>();
            // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, so it has to
            // be stopped before the cast.
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
                return errors_.add(at, where, "number out of range: " + quote(value));
            out = float(d);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (!value.is_string()) return fail();
            out = value.get<std::string>();
        } else if constexpr (std::is_same_v<V, Vec2>) {
            float f[2] = {};
            if (!readNumbers(value, f, 2, 2)) return fail();
            out = {f[0], f[1]};
        } else if constexpr (std::is_same_v<V, Vec3>) {
            float f[3] = {};
            if (!readNumbers(value, f, 3, 3)) return fail();
            out = {f[0], f[1], f[2]};
        } else if constexpr (std::is_same_v<V, Vec4>) {
            float f[4] = {};
            if (!readNumbers(value, f, 4, 4)) return fail();
            out = {f[0], f[1], f[2], f[3]};
        } else if constexpr (std::is_same_v<V, Color>) {
            Color c;
            if (value.is_string()) {
                if (!parseHexColor(value.get<std::string>(), c)) return fail();
            } else {
                // Three numbers leave the fourth slot at 1, an opaque alpha, just as "#rrggbb"
                // does.
                float f[4] = {1, 1, 1, 1};
                if (!readNumbers(value, f, 3, 4)) return fail();
                c = {f[0], f[1], f[2], f[3]};
            }
            out = c;
        } else if constexpr (std::is_same_v<V, EnumValue>) {
            // Without a description there are no names to parse against, so the message blames the
            // type and not the value.
            if (!type.enumDesc)
                return errors_.add(at, where, "enum type " + type.name + " is not registered");
            int v = 0;
            if (!value.is_string() || !type.enumDesc->parse(value.get<std::string>(), v))
                return fail();
            type.setEnum(address, v);
        } else if constexpr (std::is_same_v<V, ArrayValue>) {
            if (!value.is_array()) return fail();
            // The resize comes before any element address is taken, so the addresses passed to
            // read point into the array at its final size. Elements are reported by position, as
            // in Class.items[2].
            type.resize(address, value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                read(value[i], *type.element, type.at(address, i), at,
                     where + "[" + std::to_string(i) + "]");
        } else if constexpr (std::is_same_v<V, RefValue>) {
            readRef(value, type, address, at, where);
        } else {
            readShared(value, type, address, at, where);
        }
    });
}

// Null clears the reference. Otherwise the whole shape of the object is checked before anything is
// loaded or queued, so a malformed reference has no side effects beyond its message.
void ValueReader::readRef(const json& value, const TypeDesc& type, void* address,
                          const Location& at, const std::string& where) {
    if (value.is_null()) {
        type.setRef(address, nullptr);
        return;
    }
    bool isObject = type.kind == FieldKind::ObjectRef;
    auto fail = [&] {
        errors_.add(at, where, "expected " + expected(type) + ", got " + quote(value));
    };
    if (!value.is_object()) return fail();
    // Exactly one way of naming the target is allowed: both "ref" and "path" make 2, and
    // "component" alone makes 0, and either count is refused below.
    int kinds =
        int(value.contains("ref")) + int(value.contains("path")) + int(value.contains("prefab"));
    for (auto& [key, v] : value.items())
        if (key != "ref" && key != "path" && key != "prefab" && key != "component") return fail();
    if (kinds != 1) return fail();
    // "component" picks one component of the target, so it has no meaning for a field that refers
    // to a whole object.
    if (value.contains("component") && (isObject || !value["component"].is_string())) return fail();

    if (!value.contains("prefab")) {
        const json& key = value.contains("ref") ? value["ref"] : value["path"];
        if (!key.is_string()) return fail();
        if (!sink_)
            return errors_.add(
                at, where, "only prefabs and assets can be referred to here, got " + quote(value));
        // The target may not exist yet, so the reference is queued with the raw address of the
        // field. That address must stay valid until the sink's entries are resolved; resizing the
        // array that holds it, for one, could leave it dangling.
        sink_->add(PendingRef{value, address, &type, at, where});
        return;
    }

    if (!value["prefab"].is_string()) return fail();
    std::string problem;
    GameObject* root = store_.loadPrefab(value["prefab"].get<std::string>(), errors_, problem);
    if (!root) {
        // loadPrefab is given both errors_ and problem, so a null result with an empty problem
        // adds no line here.
        if (!problem.empty()) errors_.add(at, where, problem);
        return;
    }
    if (isObject) {
        type.setRef(address, root);
        return;
    }
    // A component of the prefab's root: the first of the asked class that fits the field.
    std::string want = value.value("component", std::string());
    // setRef returns false for a component that does not fit the field, and the search then moves
    // on. With no "component" given, matchesClass accepts them all and setRef alone decides.
    for (auto& c : root->components()) {
        if (matchesClass(*c, want) && type.setRef(address, c.get())) return;
    }
    // The closing "that is a" part appears only when the reference asks for a class other than the
    // field's own, since both conditions then had to hold.
    errors_.add(
        at, where,
        "prefab " + store_.display(value["prefab"].get<std::string>()) + " has no " +
            (want.empty() ? type.targetName : want) + " on its root" +
            (want.empty() || want == type.targetName ? "" : " that is a " + type.targetName));
}

void ValueReader::readShared(const json& value, const TypeDesc& type, void* address,
                             const Location& at, const std::string& where) {
    if (value.is_null()) {
        type.setShared(address, nullptr);
        return;
    }
    // The size test refuses extra keys beside "asset".
    if (!value.is_object() || value.size() != 1 || !value.contains("asset") ||
        !value["asset"].is_string()) {
        errors_.add(at, where, "expected " + expected(type) + ", got " + quote(value));
        return;
    }
    std::string path = value["asset"].get<std::string>();
    std::string problem;
    std::shared_ptr<Asset> a = store_.loadAsset(path, errors_, problem);
    if (!a) {
        if (!problem.empty()) errors_.add(at, where, problem);
        return;
    }
    // The asset did load, but setShared turns it down when it does not fit the field, so the
    // message names both the class wanted and the class found.
    if (!type.setShared(address, a)) {
        const ClassDesc* got = store_.registry().classOf(*a);
        errors_.add(at, where,
                    "expected an asset of class " + targetName(type) + ", got " +
                        (got ? got->name : std::string("another class")) + " (" +
                        store_.display(path) + ")");
    }
}

// Runs on the raw JSON before read, so a number out of range never reaches the field. For an array
// each number is held to the range, and an empty array passes.
bool ValueReader::inRange(const json& value, const NumberRange& range, const Location& at,
                          const std::string& where) {
    auto fits = [&](const json& n) {
        if (!n.is_number()) return true;  // the type check says what is wrong
        double d = n.get<double>();
        // orZero admits 0 outside the range: with 0.1 to 5, a 0 is accepted and 0.05 is not.
        return (d >= range.min && d <= range.max) || (range.orZero && d == 0);
    };
    bool ok = value.is_array() ? std::all_of(value.begin(), value.end(), fits) : fits(value);
    if (!ok)
        errors_.add(at, where,
                    fmt::format("expected {} from {} to {}{}, got {}",
                                value.is_array() ? "numbers" : "a number", range.min, range.max,
                                range.orZero ? " (or 0)" : "", quoteNumbers(value)));
    return ok;
}

// Caps array lengths and text sizes. Because readFields calls it before read, an oversized array
// is refused before any storage is resized for it.
bool ValueReader::withinLimits(const json& value, const FieldDesc& field, const Location& at,
                               const std::string& where) {
    const TypeDesc& type = *field.type;
    if (type.kind == FieldKind::Array && value.is_array()) {
        const std::size_t most = field.maxCount.value_or(kDefaultMaxCount);
        if (value.size() > most) {
            errors_.add(at, where,
                        fmt::format("expected at most {} values, got {}", most, value.size()));
            return false;
        }
    }
    const bool texts = type.kind == FieldKind::String ||
                       (type.kind == FieldKind::Array && type.element->kind == FieldKind::String);
    if (!texts) return true;
    const TextLimit limit = field.text.value_or(kDefaultTextLimit);
    auto fits = [&](const json& v) {
        if (!v.is_string()) return true;  // the type check says what is wrong
        const auto& s = v.get_ref<const std::string&>();
        // Counts bytes, not characters: an accented letter in UTF-8 takes two or more.
        if (s.size() > limit.maxBytes) {
            errors_.add(at, where,
                        fmt::format("expected a text of at most {} bytes, got {} bytes",
                                    limit.maxBytes, s.size()));
            return false;
        }
        // A line break at the end starts another line, so "a\nb\n" counts as 3 and an empty text
        // as 1.
        const std::size_t lines = 1 + std::size_t(std::count(s.begin(), s.end(), '\n'));
        if (lines > limit.maxLines) {
            errors_.add(at, where,
                        fmt::format("expected a text of at most {} lines, got {} lines",
                                    limit.maxLines, lines));
            return false;
        }
        return true;
    };
    if (!value.is_array()) return fits(value);
    // Stops at the first text that does not fit, so an array gives at most one message here.
    return std::all_of(value.begin(), value.end(), fits);
}

// A required field refuses null, an empty array and an array with a null in it, reporting the
// first null by position. An empty string passes, as do values of the wrong type, which are left
// for read to report.
bool ValueReader::requiredGiven(const json& value, const Location& at, const std::string& where) {
    if (value.is_null()) {
        errors_.add(at, where, "is required and cannot be null");
        return false;
    }
    if (!value.is_array()) return true;
    if (value.empty()) {
        errors_.add(at, where, "is required and cannot be empty");
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i)
        if (value[i].is_null()) {
            errors_.add(at, where + "[" + std::to_string(i) + "]",
                        "is required and cannot be null");
            return false;
        }
    return true;
}

// Each name is handled on its own, so a refused field does not keep the rest from being read. The
// given list is optional and is meant to be passed on to requireFields.
void ValueReader::readFields(const json& fields, const ClassDesc& cls, const SelfOf& selfOf,
                             const Location& at, const std::string& prefix,
                             std::vector<const FieldDesc*>* given) {
    if (!fields.is_object()) {
        errors_.add(at, prefix + cls.name,
                    "expected \"fields\" to be an object of field values, got " + quote(fields));
        return;
    }
    for (auto& [name, v] : fields.items()) {
        const FieldDesc* f = cls.findField(name);
        std::string where = prefix + cls.name + "." + name;
        if (!f) {
            errors_.add(at, where, "no such field in " + cls.name);
            continue;
        }
        // Refused before the field counts as given and before its value is looked at.
        if (f->role == FieldRole::State) {
            errors_.add(at, where, "is run-time state, which level data cannot set");
            continue;
        }
        if (f->role == FieldRole::Required && !requiredGiven(v, at, where)) {
            // Listed as given even though it was refused; otherwise requireFields would report the
            // same field a second time as missing.
            if (given) given->push_back(f);
            continue;
        }
        // Given, even when its value is refused: one line says what is wrong with it.
        if (given) given->push_back(f);
        // Range and limits come before read because read writes straight into the object; a value
        // refused here leaves the field as it was.
        if (f->range && !inRange(v, *f->range, at, where)) continue;
        if (!withinLimits(v, *f, at, where)) continue;
        // A field is reached through the part of the object of the class that declared it.
        read(v, *f->type, f->address(selfOf(*cls.declaringClassOf(*f))), at, where);
    }
}

// Call it after readFields with the list that call filled. Fields are matched by the address of
// their description, not by name, so the list must point into the same class descriptions. A
// missing field is reported under the name of cls, even when another class in the chain declares
// it.
void ValueReader::requireFields(const ClassDesc& cls, const std::vector<const FieldDesc*>& given,
                                const Location& at, const std::string& prefix) {
    for (const ClassDesc* c : ClassChain(cls))
        for (const FieldDesc& f : c->fields)
            if (f.role == FieldRole::Required &&
                std::find(given.begin(), given.end(), &f) == given.end())
                errors_.add(at, prefix + cls.name + "." + f.name,
                            "is required: give it in \"fields\"");
}

}  // namespace host::data
