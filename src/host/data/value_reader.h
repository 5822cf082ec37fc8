// Writes JSON values into registered fields, checking each against its field type. Errors are
// collected, never thrown, so one pass reports everything wrong with a file. References to
// objects of the same file are handed to a RefSink, which resolves them once the whole file
// has been read; references to prefabs and assets are resolved here through the store.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "host/data/errors.h"
#include "host/data/registry.h"

namespace host::data {

class DataStore;

// A reference to an object of the file being read, waiting for the file's ids and paths.
struct PendingRef {
    nlohmann::json value;     // {"ref": id} or {"path": "/A/B"}, maybe with "component"
    void* address = nullptr;  // the Ref<T> to set
    const TypeDesc* type = nullptr;
    Location at;
    std::string where;
};

class RefSink {
public:
    virtual ~RefSink() = default;
    virtual void add(PendingRef ref) = 0;
};

class ValueReader {
public:
    // sink may be null where references within the file have no meaning (asset files).
    ValueReader(DataStore& store, DataErrors& errors, RefSink* sink);

    // Reads value into the field at address; on error the field keeps what it had.
    void read(const nlohmann::json& value, const TypeDesc& type, void* address, const Location& at,
              const std::string& where);
    // The part of the object being filled that belongs to a class (its own or a base).
    using SelfOf = std::function<void*(const ClassDesc&)>;
    // Fills the fields of one object of a registered class from a JSON object of field values.
    // prefix goes before "Class.field" in messages; given, if set, receives each field named.
    void readFields(const nlohmann::json& fields, const ClassDesc& cls, const SelfOf& selfOf,
                    const Location& at, const std::string& prefix = "",
                    std::vector<const FieldDesc*>* given = nullptr);
    // Reports each required field of cls (and its bases) that given does not name, as
    // "prefix Class.field: required ...": for an object placed by the file being read.
    void requireFields(const ClassDesc& cls, const std::vector<const FieldDesc*>& given,
                       const Location& at, const std::string& prefix = "");

    // A short quote of a JSON value for messages: "fast", 3.5, an object.
    static std::string quote(const nlohmann::json& value);
    // What a value of this type looks like in a file, for "expected ..." messages.
    static std::string expected(const TypeDesc& type);
    // Whether c is of the class named want (or a class derived from it); any class when empty.
    bool matchesClass(const Component& c, const std::string& want) const;
    // The registered name of the class a reference field points at.
    std::string targetName(const TypeDesc& type) const;

private:
    // Whether a required field's value gives it: not null, and a list with elements and no
    // null; reports what is missing when not.
    bool requiredGiven(const nlohmann::json& value, const Location& at, const std::string& where);
    // Whether every number in value is within range; reports the value when not.
    bool inRange(const nlohmann::json& value, const NumberRange& range, const Location& at,
                 const std::string& where);
    // Whether an array has no more values, and a text no more bytes and lines, than the
    // field takes; reports what is over when not.
    bool withinLimits(const nlohmann::json& value, const FieldDesc& field, const Location& at,
                      const std::string& where);
    bool readNumbers(const nlohmann::json& value, float* out, std::size_t minCount,
                     std::size_t maxCount);
    void readRef(const nlohmann::json& value, const TypeDesc& type, void* address,
                 const Location& at, const std::string& where);
    void readShared(const nlohmann::json& value, const TypeDesc& type, void* address,
                    const Location& at, const std::string& where);

    DataStore& store_;
    DataErrors& errors_;
    RefSink* sink_;
};

}  // namespace host::data
