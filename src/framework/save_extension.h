// SaveExtension: stores records in the preferences store as compact JSON of their registered
// public fields, in declaration order (base class first). Reading accepts any subset of the
// members in any order; text that is not a JSON object, or members of the wrong type, are
// reported in one error line, leave the defaults in place for what could not be read, and
// are kept beside the store so nothing is lost.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/core/shared.h"
#include "host/data/registry.h"
#include "host/prefs/preferences.h"

namespace Orvane {

class SaveExtension {
public:
    // The JSON text of a record of registered class desc.
    static std::string ToJson(const host::data::ClassDesc& desc, const host::Shared& value);
    // Writes each member of text that names a public field of the right type into value.
    // Returns false (after one error line naming id) when text is not a JSON object or some
    // member could not be read.
    static bool FromJson(const host::data::ClassDesc& desc, host::Shared& value,
                         std::string_view text, std::string_view id);

    template <class T>
    static void Save(host::prefs::Preferences& store, const T& value, std::string_view id) {
        store.set(id, ToJson(descOf<T>(), value));
    }
    // A new record read from the text under id, or defaultValue when there is none.
    template <class T>
    static std::shared_ptr<T> Load(host::prefs::Preferences& store, std::string_view id,
                                   std::shared_ptr<T> defaultValue) {
        auto text = store.get(id);
        if (!text) return defaultValue;
        auto record = std::make_shared<T>();
        if (!FromJson(descOf<T>(), *record, *text, id)) store.keepUnreadable(id, *text);
        return record;
    }
    // Overwrites in value each field present in the text under id; returns value.
    template <class T>
    static T& Override(host::prefs::Preferences& store, std::string_view id, T& value) {
        auto text = store.get(id);
        if (!text) return value;
        if (!FromJson(descOf<T>(), value, *text, id)) store.keepUnreadable(id, *text);
        return value;
    }

private:
    template <class T>
    static const host::data::ClassDesc& descOf() {
        const host::data::ClassDesc* d = host::data::Registry::global().find<T>();
        if (!d)
            throw std::logic_error(std::string("record class not registered: ") +
                                   host::classNameOf<T>());
        return *d;
    }
};

}  // namespace Orvane
