// The class registry: each component, asset and record class registers its name, a factory
// and its fields (name, type, access). The scene loader reads and checks level data through
// these descriptions, the framework injects the shared records through them, and the state
// dump writes them out. Fields are declared in a static `reflect(ClassBuilder<T>&)` member of
// the class, so private fields can be listed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/math.h"
#include "host/core/object.h"
#include "host/core/shared.h"

namespace host::data {

class AssetLoadContext;

// An asset: a shared, immutable-by-convention piece of level data loaded once from a file.
class Asset : public Shared {
public:
    std::string assetName;  // file stem, e.g. "GameConfig"
    std::string assetPath;  // path relative to the assets folder, e.g. "config/GameConfig.json"
};

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Color,
    Enum,          // an enum class by name (registered with addEnum)
    Array,         // std::vector of an element type
    ObjectRef,     // Ref<GameObject>: a scene object or a template (prefab) root
    ComponentRef,  // Ref<C>: a component of class C (or an interface it implements)
    SharedRef,     // std::shared_ptr<S>: an asset from a file, or an injected record
};

enum class Access { Public, Protected, Private };

struct EnumDesc {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    // Whether level data may also give a value that has no name, as its number in text
    // ("6"): the form nameOf writes for it.
    bool unnamedNumbers = false;
    // Name of a value, or its number as text when it has no name.
    std::string nameOf(int value) const;
    bool parse(std::string_view name, int& out) const;
};

// How to reach values of one C++ type stored at a field's address.
struct TypeDesc {
    FieldKind kind{};
    std::string name;  // "float", "Vec3", "EGamestate", "Ref<Transform>", "Array<int>"
    const TypeDesc* element = nullptr;      // Array
    EnumDesc* enumDesc = nullptr;           // Enum (filled when the enum is registered)
    std::type_index target = typeid(void);  // ComponentRef / SharedRef: the class pointed at
    std::string targetName;

    // Copies a value of this type from one field to another of the same type.
    void (*assign)(void* to, const void* from) = nullptr;
    // Enum
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
    // Array
    std::size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, std::size_t) = nullptr;
    void* (*at)(void*, std::size_t) = nullptr;
    // ObjectRef / ComponentRef: set returns false when the target is of the wrong class.
    Object* (*getRef)(const void*) = nullptr;
    bool (*setRef)(void*, Object*) = nullptr;
    // SharedRef: set returns false when the value is of the wrong class.
    std::shared_ptr<Shared> (*getShared)(const void*) = nullptr;
    bool (*setShared)(void*, const std::shared_ptr<Shared>&) = nullptr;
};

template <class T>
struct TypeOf;  // specialised below for every supported field type

template <class T>
const TypeDesc& typeOf() {
    return TypeOf<T>::get();
}

// The values a numeric field accepts from level data, bounds included: for a field that sizes
// an allocation or a grid, so a file can never ask for more than the game can hold. For
// vectors and arrays of numbers it holds for each number.
struct NumberRange {
    double min = 0;
    double max = 0;
    bool orZero = false;  // 0 is accepted too (a field where 0 means "pick for me")
};

// What a reflected field is to level data and to copies.
enum class FieldRole {
    Setting,   // level data may set it; a copy of the object carries it
    Required,  // a setting that level data must give (a reference: must not be null)
    State,     // run-time state: shown in dumps, refused in level data, not copied
};

// The longest text a string field takes from level data: bytes and lines (a text without a
// line break is one line). For arrays of strings it holds for each string.
struct TextLimit {
    std::size_t maxBytes = 0;
    std::size_t maxLines = 0;
};

// What a field without limits of its own takes: texts are names and short messages, arrays
// short lists. Fields that hold more declare it (ClassBuilder::text, ClassBuilder::count).
inline constexpr TextLimit kDefaultTextLimit{1024, 16};
inline constexpr std::size_t kDefaultMaxCount = 1024;

class ComponentCheck;
struct FieldDesc;

// A check of one field's value against the rest of its built object (a name that must name a
// parameter of the object's animator): value is the field's, where names it in messages
// ("Class.field"), and problems go to the check.
using FieldCheck = void (*)(const Component& owner, const FieldDesc& field, const void* value,
                            std::string_view where, ComponentCheck& check);

struct FieldDesc {
    std::string name;
    Access access = Access::Public;
    FieldRole role = FieldRole::Setting;
    const TypeDesc* type = nullptr;
    // self must point at the class that declared the field (see ClassDesc::self).
    std::function<void*(void* self)> address;
    std::optional<NumberRange> range;
    // The range holds for the value times the object's scale too: a size in the object's own
    // units, which a transform enlarges (checked once the file's objects are built).
    bool scaledByTransform = false;
    std::optional<std::size_t> maxCount;  // arrays: the most elements
    std::optional<TextLimit> text;        // strings
    // Run once the file's objects are built (see FieldCheck).
    FieldCheck check = nullptr;
};

// Where a component a class needs must sit, seen from the object it is placed on.
enum class PartPlace {
    Object,         // on the same object
    ObjectOrBelow,  // on the object or one of its descendants
    File,           // on any object of the same scene or prefab file
};

// A component a class cannot work without, declared with the class (ClassBuilder::needs); the
// loader and --check-data report it missing, naming the file and the object.
struct NeededPart {
    std::string className;  // as messages show it
    PartPlace place = PartPlace::Object;
    bool (*isA)(const Component&) = nullptr;
};

struct ClassDesc {
    std::string name;
    std::type_index type = typeid(void);
    const ClassDesc* base = nullptr;  // registered base class, if any
    bool isComponent = false;
    bool isShared = false;
    std::function<std::unique_ptr<Component>()> createComponent;  // null for abstract classes
    std::function<std::shared_ptr<Shared>()> createShared;
    // Pointer to this class's part of an object, or null if the object is not of it.
    std::function<void*(Component*)> selfOfComponent;
    std::function<void*(Shared*)> selfOfShared;
    std::vector<FieldDesc> fields;  // declared by this class, in declaration order
    std::vector<NeededPart> needs;  // declared by this class; a derived class needs them too
    // Checks a freshly loaded asset of this class as a whole; throws with what is wrong, and
    // the loader reports it as an error of the file.
    std::function<void(Shared&)> validate;
    // Checks a component of this class once the objects of its prefab file are built, with
    // what fields alone cannot say (the rules of a level against what the level holds);
    // reports through the check, so --check-data names the file and the object.
    std::function<void(const Component&, ComponentCheck&)> check;

    // Own fields then inherited ones are found by walking base.
    const FieldDesc* findField(std::string_view field) const;
    // The class (this one or a base) that declared f, whose part of an object holds it.
    const ClassDesc* declaringClassOf(const FieldDesc& f) const;
    bool isA(const ClassDesc& other) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassDesc& d) : desc_(d) {}
    // Access defaults to Private for names with a leading underscore, else Public.
    template <class M>
    ClassBuilder& field(std::string name, M T::*member,
                        std::optional<Access> access = std::nullopt) {
        FieldDesc f;
        f.access =
            access.value_or(!name.empty() && name[0] == '_' ? Access::Private : Access::Public);
        f.name = std::move(name);
        f.type = &typeOf<M>();
        f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        desc_.fields.push_back(std::move(f));
        return *this;
    }
    // The field declared last is run-time state: level data may not set it, copies leave it
    // at its default.
    ClassBuilder& state() { return role(FieldRole::State); }
    // The field declared last must be given by level data wherever the component is placed
    // (a reference must not be null, a list must hold at least one element and no null); the
    // loader and --check-data report it when missing.
    ClassBuilder& required() { return role(FieldRole::Required); }
    // The class needs a component of class C where it is placed (see PartPlace).
    template <class C>
    ClassBuilder& needs(PartPlace place = PartPlace::Object) {
        static_assert(std::is_base_of_v<Component, C>);
        desc_.needs.push_back({classNameOf<C>(), place, [](const Component& c) {
                                   return dynamic_cast<const C*>(&c) != nullptr;
                               }});
        return *this;
    }
    // Limits the field declared last to [min, max] (orZero: or exactly 0).
    ClassBuilder& range(double min, double max, bool orZero = false) {
        last("range").range = NumberRange{min, max, orZero};
        return *this;
    }
    // The range of the field declared last holds for it times the object's scale too.
    ClassBuilder& scaled() {
        last("scaled").scaledByTransform = true;
        return *this;
    }
    // The array field declared last takes at most this many elements.
    ClassBuilder& count(std::size_t max) {
        last("count").maxCount = max;
        return *this;
    }
    // The string field declared last takes texts of at most this many bytes and lines.
    ClassBuilder& text(std::size_t maxBytes, std::size_t maxLines) {
        last("text").text = TextLimit{maxBytes, maxLines};
        return *this;
    }
    // The field declared last is checked against its built object by check (see FieldCheck).
    ClassBuilder& checkedBy(FieldCheck check) {
        last("checkedBy").check = check;
        return *this;
    }
    ClassDesc& desc() { return desc_; }

private:
    ClassBuilder& role(FieldRole r) {
        if (desc_.fields.empty()) throw std::logic_error("field role before any field");
        desc_.fields.back().role = r;
        return *this;
    }
    FieldDesc& last(const char* what) {
        if (desc_.fields.empty()) throw std::logic_error(std::string(what) + " before any field");
        return desc_.fields.back();
    }

    ClassDesc& desc_;
};

// Makes an asset from a file of a registered suffix; returns null after reporting errors.
using AssetLoader = std::function<std::shared_ptr<Asset>(AssetLoadContext&)>;

class Registry {
public:
    // The process-wide registry that the game's classes register with at start-up.
    static Registry& global();

    // Registers component class T (Base: its registered base class, or void).
    template <class T, class Base = void>
    ClassDesc& addComponent(std::string name = T::kClassName);
    // Registers a shared class (asset or record).
    template <class T, class Base = void>
    ClassDesc& addShared(std::string name);
    template <class E>
    EnumDesc& addEnum(std::string name, std::vector<std::pair<std::string, int>> values);

    // Adds a check of built components of class T (registered already; see ClassDesc::check).
    template <class T>
    void addCheck(std::function<void(const T&, ComponentCheck&)> check);

    const ClassDesc* find(std::string_view name) const;
    const ClassDesc* find(std::type_index type) const;
    template <class T>
    const ClassDesc* find() const {
        return find(std::type_index(typeid(T)));
    }
    // The most-derived registered class of a component, or null.
    const ClassDesc* classOf(const Component& c) const;
    const ClassDesc* classOf(const Shared& s) const;
    const EnumDesc* findEnum(std::string_view name) const;
    const std::vector<std::unique_ptr<ClassDesc>>& classes() const { return classes_; }

    // Loader for asset files ending in suffix (".png", ".wav", ".anim.json"); the longest
    // matching suffix wins. Files ending in ".json" without a loader are JSON records of a
    // registered shared class.
    void addAssetLoader(std::string suffix, AssetLoader loader);
    const AssetLoader* findAssetLoader(std::string_view path) const;

private:
    template <class T, class Base>
    ClassDesc& addClass(std::string name);
    ClassDesc& insert(std::unique_ptr<ClassDesc> d);

    std::vector<std::unique_ptr<ClassDesc>> classes_;
    std::unordered_map<std::string, ClassDesc*> byName_;
    std::unordered_map<std::type_index, ClassDesc*> byType_;
    std::vector<std::unique_ptr<EnumDesc>> enums_;
    std::vector<std::pair<std::string, AssetLoader>> loaders_;
};

// ---- implementation details -------------------------------------------------------------

namespace detail {
template <class T>
concept Reflectable = requires(ClassBuilder<T>& b) {
    T::reflect(b);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void assignAs(void* to, const void* from) {
    *static_cast<T*>(to) = *static_cast<const T*>(from);
}
}  // namespace detail

template <class T, class Base>
ClassDesc& Registry::addClass(std::string name) {
    auto d = std::make_unique<ClassDesc>();
    d->name = std::move(name);
    d->type = typeid(T);
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        d->base = find<Base>();
        if (!d->base)
            throw std::logic_error("register " + d->name +
                                   ": its base class is not registered yet");
    }
    ClassDesc& ref = insert(std::move(d));
    if constexpr (detail::Reflectable<T>) {
        ClassBuilder<T> b(ref);
        T::reflect(b);
    }
    return ref;
}

template <class T, class Base>
ClassDesc& Registry::addComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ClassDesc& d = addClass<T, Base>(std::move(name));
    d.isComponent = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        d.createComponent = [] { return std::make_unique<T>(); };
    d.selfOfComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
    return d;
}

template <class T, class Base>
ClassDesc& Registry::addShared(std::string name) {
    static_assert(std::is_base_of_v<Shared, T>);
    ClassDesc& d = addClass<T, Base>(std::move(name));
    d.isShared = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        d.createShared = [] { return std::make_shared<T>(); };
    d.selfOfShared = [](Shared* s) -> void* { return dynamic_cast<T*>(s); };
    return d;
}

template <class T>
void Registry::addCheck(std::function<void(const T&, ComponentCheck&)> check) {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) throw std::logic_error("a check for an unregistered class");
    ClassDesc& d = *it->second;
    // Checks add up: another folder may check the same class for what it owns.
    d.check = [earlier = std::move(d.check), check = std::move(check)](const Component& c,
                                                                       ComponentCheck& to) {
        if (earlier) earlier(c, to);
        check(static_cast<const T&>(c), to);
    };
}

template <class E>
EnumDesc& Registry::addEnum(std::string name, std::vector<std::pair<std::string, int>> values) {
    enums_.push_back(std::make_unique<EnumDesc>(EnumDesc{std::move(name), std::move(values)}));
    const_cast<TypeDesc&>(typeOf<E>()).enumDesc = enums_.back().get();
    const_cast<TypeDesc&>(typeOf<E>()).name = enums_.back()->name;
    return *enums_.back();
}

#define HOST_DATA_SCALAR(CppType, Kind, Name)         \
    template <>                                       \
    struct TypeOf<CppType> {                          \
        static const TypeDesc& get() {                \
            static const TypeDesc d = [] {            \
                TypeDesc t{FieldKind::Kind, Name};    \
                t.assign = detail::assignAs<CppType>; \
                return t;                             \
            }();                                      \
            return d;                                 \
        }                                             \
    };
HOST_DATA_SCALAR(bool, Bool, "bool")
HOST_DATA_SCALAR(int, Int, "int")
HOST_DATA_SCALAR(float, Float, "float")
HOST_DATA_SCALAR(std::string, String, "string")
HOST_DATA_SCALAR(Vec2, Vec2, "Vec2")
HOST_DATA_SCALAR(Vec3, Vec3, "Vec3")
HOST_DATA_SCALAR(Vec4, Vec4, "Vec4")
HOST_DATA_SCALAR(Color, Color, "Color")
#undef HOST_DATA_SCALAR

template <class E>
requires std::is_enum_v<E>
struct TypeOf<E> {
    static const TypeDesc& get() {
        static TypeDesc d = [] {
            TypeDesc t{FieldKind::Enum, "enum"};
            t.assign = detail::assignAs<E>;
            t.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
            t.setEnum = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
            return t;
        }();
        return d;
    }
};

template <class T>
struct TypeOf<std::vector<T>> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t{FieldKind::Array, "Array<" + typeOf<T>().name + ">"};
            t.element = &typeOf<T>();
            t.assign = detail::assignAs<std::vector<T>>;
            t.size = [](const void* p) { return static_cast<const std::vector<T>*>(p)->size(); };
            t.resize = [](void* p, std::size_t n) { static_cast<std::vector<T>*>(p)->resize(n); };
            t.at = [](void* p, std::size_t i) -> void* {
                return &(*static_cast<std::vector<T>*>(p))[i];
            };
            return t;
        }();
        return d;
    }
};

template <class T>
struct TypeOf<Ref<T>> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            bool isObject = std::is_same_v<T, GameObject>;
            TypeDesc t{isObject ? FieldKind::ObjectRef : FieldKind::ComponentRef,
                       "Ref<" + classNameOf<T>() + ">"};
            t.target = typeid(T);
            t.targetName = classNameOf<T>();
            t.assign = detail::assignAs<Ref<T>>;
            t.getRef = [](const void* p) -> Object* {
                return static_cast<const Ref<T>*>(p)->object();
            };
            t.setRef = [](void* p, Object* o) -> bool {
                if (!o) {
                    static_cast<Ref<T>*>(p)->reset();
                    return true;
                }
                T* typed = dynamic_cast<T*>(o);
                if (!typed) return false;
                static_cast<Ref<T>*>(p)->set(typed);
                return true;
            };
            return t;
        }();
        return d;
    }
};

template <class T>
struct TypeOf<std::shared_ptr<T>> {
    static const TypeDesc& get() {
        static const TypeDesc d = [] {
            TypeDesc t{FieldKind::SharedRef, "Shared<" + classNameOf<T>() + ">"};
            t.target = typeid(T);
            t.targetName = classNameOf<T>();
            t.assign = detail::assignAs<std::shared_ptr<T>>;
            t.getShared = [](const void* p) -> std::shared_ptr<Shared> {
                return *static_cast<const std::shared_ptr<T>*>(p);
            };
            t.setShared = [](void* p, const std::shared_ptr<Shared>& s) -> bool {
                if (!s) {
                    static_cast<std::shared_ptr<T>*>(p)->reset();
                    return true;
                }
                auto typed = std::dynamic_pointer_cast<T>(s);
                if (!typed) return false;
                *static_cast<std::shared_ptr<T>*>(p) = std::move(typed);
                return true;
            };
            return t;
        }();
        return d;
    }
};

}  // namespace host::data
