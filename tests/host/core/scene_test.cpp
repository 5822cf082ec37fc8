/*
 * Runs a small logging component through a scene load, whose callbacks must come in a fixed order,
 * and through instantiate, whose copy must refer to its own objects. A Recorder writes through its
 * out pointer without a check, so the pointer has to be set before awake runs. Both tests set it
 * after addComponent and so rely on awake being held back, by the scene builder in one and by the
 * template scene in the other.
 */
#include <gtest/gtest.h>

#include "host/core/engine.h"

namespace {

struct Recorder final : host::Component {
    HOST_COMPONENT(Recorder)
    std::vector<std::string>* out = nullptr;
    std::string tag;
    host::Ref<host::GameObject> other;
    explicit Recorder(int priority = 0) { setExecutionPriority(priority); }
    void awake() override { out->push_back(tag + ".awake"); }
    void start() override { out->push_back(tag + ".start"); }
    void update() override { out->push_back(tag + ".update"); }
};

TEST(Scene, StartStepsRunInPriorityOrderBeforeTheFirstUpdate) {
    host::Engine engine;
    std::vector<std::string> log;
    engine.setSceneList({[&](host::Scene& s) {
        // Created out of priority order, so that creation order cannot produce the expected result
        // by accident.
        for (auto [tag, prio] : {std::pair{"late", 500}, {"first", 0}, {"mid", 10}}) {
            auto* r = s.createObject(tag)->addComponent<Recorder>(prio);
            r->out = &log;
            r->tag = tag;
        }
    }});
    engine.loadScene(0);
    engine.step(1.0f / 60);
    // Awake follows creation order, while start and update go by ascending priority: 0, 10, 500.
    // All the starts precede the first update.
    std::vector<std::string> want{"late.awake", "first.awake", "mid.awake", "first.start", "mid.start",
                                  "late.start", "first.update", "mid.update", "late.update"};
    EXPECT_EQ(log, want);
}

TEST(Scene, InstantiateRemapsReferencesIntoTheCopy) {
    host::Engine engine;
    std::vector<std::string> log;
    auto& t = engine.templates();
    auto* root = t.createObject("Root");
    auto* child = t.createObject("Child", &root->transform());
    auto* r = root->addComponent<Recorder>();
    r->out = &log;
    r->other = child;
    auto* copy = engine.scene().instantiate(*root);
    auto* rc = copy->getComponent<Recorder>();
    ASSERT_TRUE(rc->other);
    EXPECT_NE(rc->other.get(), child);
    EXPECT_EQ(rc->other->transform().parent(), &copy->transform());
    // The one line comes from the copy, which carried over the out pointer and the unset tag; the
    // template itself never woke.
    EXPECT_EQ(log, std::vector<std::string>{".awake"});
    engine.scene().destroy(*copy);
    engine.step(0.016f);
    EXPECT_FALSE(rc == nullptr);
}

}  // namespace
