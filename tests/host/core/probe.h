// Probe: a test component that writes "tag.step" to a shared journal for every callback and
// can run a test's own code at any step; the building block of the core's lifecycle tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/core/engine.h"

namespace spook_test {

using Journal = std::vector<std::string>;

class Probe final : public host::Component {
    HOST_COMPONENT(Probe)

    Probe(Journal* journal, std::string tag, int priority = 0)
        : journal_(journal), tag_(std::move(tag)) {
        setExecutionPriority(priority);
    }

    // Code to run after the journal line of a step ("awake", "start", "update", ...).
    std::map<std::string, std::function<void(Probe&)>> on;
    host::Ref<host::GameObject> target;
    host::Ref<Probe> peer;

    void awake() override { hit("awake"); }
    void onEnable() override { hit("onEnable"); }
    void start() override { hit("start"); }
    void update() override { hit("update"); }
    void fixedUpdate() override { hit("fixedUpdate"); }
    void lateUpdate() override { hit("lateUpdate"); }
    void onDisable() override { hit("onDisable"); }
    void onDestroy() override { hit("onDestroy"); }

    const std::string& tag() const { return tag_; }

private:
    void hit(const std::string& step) {
        if (journal_) journal_->push_back(tag_ + "." + step);
        if (auto it = on.find(step); it != on.end() && it->second) it->second(*this);
    }

    Journal* journal_;
    std::string tag_;
};

// Adds an object named tag carrying a Probe.
inline Probe* addProbe(host::Scene& scene, Journal& journal, const std::string& tag,
                       int priority = 0, host::Transform* parent = nullptr) {
    return scene.createObject(tag, parent)->addComponent<Probe>(&journal, tag, priority);
}

// Lines of the journal that end in "." + step, in order.
inline Journal only(const Journal& journal, const std::string& step) {
    Journal out;
    std::string suffix = "." + step;
    for (auto& line : journal)
        if (line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line);
    return out;
}

inline constexpr float kFrame = 1.0f / 60.0f;

}  // namespace spook_test
