// Small component and asset classes the data tests load files into.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/transform.h"
#include "host/data/registry.h"

namespace datatest {

// The values have gaps and do not start at 0, so a value cannot be mistaken for a position: Hide
// is third in the list but has the value 10. They must agree with the table in
// registerTestClasses.
enum class EMode { Idle = 1, Run = 2, Hide = 10 };

// Each field has a default, so a file holding nothing but the class name is a valid Tuning.
class Tuning : public host::data::Asset {
public:
    float speed = 1.5f;
    std::string label = "default";
    host::Ref<host::GameObject> prefab;
    // Points to the same class, so one asset file can refer to another of its kind.
    std::shared_ptr<Tuning> next;
    // The strings are the keys used in files and in error messages. A name not listed here is
    // refused, which the test with "colour" relies on.
    static void reflect(host::data::ClassBuilder<Tuning>& b) {
        b.field("speed", &Tuning::speed).field("label", &Tuning::label);
        b.field("prefab", &Tuning::prefab).field("next", &Tuning::next);
    }
};

// Gives the tests an asset that is valid but does not fit a Tuning field.
class Other : public host::data::Asset {
public:
    int count = 0;
    static void reflect(host::data::ClassBuilder<Other>& b) { b.field("count", &Other::count); }
};

// A record that is shared but is not an asset file.
class Record : public host::Shared {};

// Abstract base with a field of its own.
class MobBase : public host::Component {
public:
    float _walkingSpeed = 2;
    static void reflect(host::data::ClassBuilder<MobBase>& b) {
        b.field("_walkingSpeed", &MobBase::_walkingSpeed);
    }
};

class Mob final : public MobBase {
    HOST_COMPONENT(Mob)
    float _runningSpeed = 5;
    float _roundnessMistake = 0.01f;
    // Not listed in reflect, so level data cannot set it; it counts calls of awake and nothing
    // else.
    int awakes = 0;
    // Keeps the running speed as awake saw it. Had a file's value arrived after awake, this would
    // still hold the default 5.
    float runningSpeedAtAwake = 0;
    void awake() override {
        ++awakes;
        runningSpeedAtAwake = _runningSpeed;
    }
    // Lists only the two fields declared here; _walkingSpeed is listed by MobBase, which
    // registerTestClasses names as the base.
    static void reflect(host::data::ClassBuilder<Mob>& b) {
        b.field("_runningSpeed", &Mob::_runningSpeed)
            .field("_roundnessMistake", &Mob::_roundnessMistake);
    }
};

class AllFields final : public host::Component {
    HOST_COMPONENT(AllFields)
    bool flag = false;
    // Like ratio and text, starts at something other than zero or empty, so a field left out of a
    // file can be told from one that was cleared.
    int count = 7;
    float ratio = 0.5f;
    std::string text = "none";
    host::Vec2 v2;
    host::Vec3 v3;
    host::Vec4 v4;
    host::Color color;
    EMode mode = EMode::Idle;
    std::vector<int> numbers;
    std::vector<std::string> words;
    host::Ref<host::GameObject> object;
    host::Ref<Mob> mob;
    host::Ref<host::Transform> point;
    std::shared_ptr<Tuning> tuning;
    std::vector<host::Ref<host::GameObject>> objects;
    // Covers one field of each kind, and the bad file tests quote these names in their messages,
    // so renaming one means changing the expected texts.
    static void reflect(host::data::ClassBuilder<AllFields>& b) {
        b.field("flag", &AllFields::flag)
            .field("count", &AllFields::count)
            .field("ratio", &AllFields::ratio);
        b.field("text", &AllFields::text).field("v2", &AllFields::v2).field("v3", &AllFields::v3);
        b.field("v4", &AllFields::v4)
            .field("color", &AllFields::color)
            .field("mode", &AllFields::mode);
        b.field("numbers", &AllFields::numbers).field("words", &AllFields::words);
        b.field("object", &AllFields::object)
            .field("mob", &AllFields::mob)
            .field("point", &AllFields::point);
        b.field("tuning", &AllFields::tuning).field("objects", &AllFields::objects);
    }
};

// Fields of each role: two required (a number and a reference), a setting and run-time state.
class Lamp final : public host::Component {
    HOST_COMPONENT(Lamp)
    float watts = 0;
    host::Ref<host::Transform> socket;
    std::string label;
    bool lit = false;
    static void reflect(host::data::ClassBuilder<Lamp>& b) {
        // required() applies to the field named just before it, so it is called once for watts and
        // once for socket.
        b.field("watts", &Lamp::watts).required().field("socket", &Lamp::socket).required();
        // state() marks only lit. The label stays an ordinary setting that may be left out.
        b.field("label", &Lamp::label).field("lit", &Lamp::lit).state();
    }
};

// A class that cannot work without parts beside it, and a list it must be given.
class Switch final : public host::Component {
    HOST_COMPONENT(Switch)
    std::vector<std::string> names;
    // needs without a place means the same object. ObjectOrBelow also accepts a child, and File
    // accepts any object in the same file.
    static void reflect(host::data::ClassBuilder<Switch>& b) {
        b.needs<Lamp>()
            .needs<Mob>(host::data::PartPlace::ObjectOrBelow)
            .needs<AllFields>(host::data::PartPlace::File);
        b.field("names", &Switch::names).required();
    }
};

// Classes with HOST_COMPONENT are registered without a name, while MobBase and the shared classes
// have no such macro and are given theirs here. The function is inline because several test files
// include this header.
inline void registerTestClasses(host::data::Registry& r) {
    r.addEnum<EMode>("EMode", {{"Idle", 1}, {"Run", 2}, {"Hide", 10}});
    r.addShared<Tuning>("Tuning");
    r.addShared<Other>("Other");
    r.addShared<Record>("Record");
    r.addComponent<MobBase>("MobBase");
    r.addComponent<Mob, MobBase>();
    r.addComponent<AllFields>();
    r.addComponent<Lamp>();
    r.addComponent<Switch>();
}

}  // namespace datatest
