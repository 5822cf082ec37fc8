/*
 * Exercises pools of reusable object copies. A template is registered through Init or InitPool,
 * GetObject moves a copy from the idle to the busy side, and Pool moves it back. This state lives
 * in static dictionaries of PoolingSystem, keyed by the template's name, which the tests read
 * directly. The fixture makes a Bullet template and runs a scene, and each test then registers the
 * pools it needs. Timed returns advance with frame.
 */
#include "framework/pooling/pooling_system.h"
#include "framework/pooling/pool_installer.h"
#include "support/framework_fixture.h"

namespace fwtest {
namespace {

using Orvane::Pooling::Pool;
using Orvane::Pooling::PoolingSystem;

struct Marker final : host::Component {
    HOST_COMPONENT(Marker)
};
// Never added to the template, so asking a copy for it has to fail.
struct Unused final : host::Component {
    HOST_COMPONENT(Unused)
};

class PoolingTest : public FrameworkTest {
protected:
    PoolingTest() {
        // The template is created in the engine's template store and not in the scene, so loading
        // another scene leaves it usable.
        bullet = engine.templates().createObject("Bullet");
        marker = bullet->addComponent<Marker>();
        run([](host::Scene& s) { s.createObject("Ground"); });
    }
    std::shared_ptr<Pool> pool(int capacity, bool dontDestroy = false, float poolTime = 0) {
        auto p = std::make_shared<Pool>();
        p->capacity = capacity;
        p->dontDestroy = dontDestroy;
        p->poolTime = poolTime;
        p->template_ = bullet;
        // Has to follow the assignment of template_, since it gathers the components of that
        // template for later lookups.
        p->GetComponents();
        return p;
    }
    // Counts the copies ready to hand out. at throws if Bullet has no pool, so register one first.
    std::size_t idle() { return PoolingSystem::poolDictionary.at("Bullet").size(); }

    host::GameObject* bullet;
    Marker* marker;
};

TEST_F(PoolingTest, CapacityZeroUsesTheBaseCapacityAndADryPoolGrowsByOne) {
    // Both numbers are 0: the second argument falls back to a base capacity of 16, and the pool
    // then takes its size from that base.
    PoolingSystem::Init({pool(0)}, 0);
    EXPECT_EQ(PoolingSystem::baseCapacity, 16);
    EXPECT_EQ(idle(), 16u);
    // The 17th request finds no idle copy and makes one. Idle stays at 0 afterwards, so the pool
    // grows by one and not by a larger step.
    for (int i = 0; i < 17; ++i) PoolingSystem::GetObject(*bullet);
    EXPECT_EQ(idle(), 0u);
    EXPECT_EQ(PoolingSystem::busyDictionary.at("Bullet").size(), 17u);
}

TEST_F(PoolingTest, CopiesAreNamedLikeTheTemplateAndReusedOldestReturnedFirst) {
    PoolingSystem::Init({pool(3)}, 5);
    EXPECT_EQ(PoolingSystem::baseCapacity, 5);
    host::GameObject& a = PoolingSystem::GetObject(*bullet);
    host::GameObject& b = PoolingSystem::GetObject(*bullet);
    EXPECT_EQ(a.name(), "Bullet");
    EXPECT_TRUE(a.activeSelf());
    EXPECT_EQ(a.transform().parent(), nullptr);
    // b goes back before a, so the idle order is now the unused third copy, b, a. The three
    // requests at the end of the test get them in that order.
    PoolingSystem::Pool(b);
    PoolingSystem::Pool(a);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_EQ(a.transform().parent(), PoolingSystem::objectGroupDictinary.at("Bullet").get());
    EXPECT_EQ(a.transform().parent()->gameObject().name(), "[POOL] Bullet group");
    PoolingSystem::GetObject(*bullet);  // the third, never handed out
    EXPECT_EQ(&PoolingSystem::GetObject(*bullet), &b);
    EXPECT_EQ(&PoolingSystem::GetObject(*bullet), &a);
}

TEST_F(PoolingTest, ASecondRegistrationOfTheSameTemplateIsIgnored) {
    PoolingSystem::Init({pool(2), pool(9, true)}, 0);
    // Two copies, neither 9 nor 11: the first registration wins in size and in its dontDestroy
    // setting.
    EXPECT_EQ(idle(), 2u);
    EXPECT_FALSE(PoolingSystem::dataDictionary.at("Bullet")->DontDestroy());
}

TEST_F(PoolingTest, CachedComponentsComeWithTheCopy) {
    PoolingSystem::Init({pool(1)}, 0);
    Marker* m = nullptr;
    PoolingSystem::GetComponent(*bullet, m);
    ASSERT_NE(m, nullptr);
    // The result must belong to the copy handed out, not to the template it was made from.
    EXPECT_NE(m, marker);
    EXPECT_EQ(&m->gameObject(),
              PoolingSystem::busyDictionary.at("Bullet").begin()->second.pooledObject.get());
    Unused* u = nullptr;
    EXPECT_THROW(PoolingSystem::GetComponent(*bullet, u), std::out_of_range);
}

TEST_F(PoolingTest, MisuseFailsWithAMissingKey) {
    // No pool is registered yet, so the name is not in the dictionary.
    EXPECT_THROW(PoolingSystem::GetObject(*bullet), std::out_of_range);
    PoolingSystem::InitPool(*bullet, 1, false, 0);
    host::GameObject& copy = PoolingSystem::GetObject(*bullet);
    PoolingSystem::Pool(copy);
    // The first return took the copy off the busy side, so the second finds no entry for it.
    EXPECT_THROW(PoolingSystem::Pool(copy), std::out_of_range);
}

TEST_F(PoolingTest, APoolTimeReturnsTheCopyOnARealTimeTimer) {
    PoolingSystem::Init({pool(1, false, 2.0f)}, 0);
    engine.setTimeScale(0);  // the timer runs on real time
    host::GameObject& copy = PoolingSystem::GetObject(*bullet);
    // With game time stopped, a timer on scaled time would never fire. Here the copy is still out
    // after 60 frames and is back after 121.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(copy.activeSelf());
    for (int i = 0; i < 61; ++i) frame();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(idle(), 1u);
}

TEST_F(PoolingTest, ADelayedReturnOfAnIdleCopyIsLoggedAndChangesNothing) {
    PoolingSystem::Init({pool(1, false, 0.1f)}, 0);
    host::GameObject& copy = PoolingSystem::GetObject(*bullet);
    // Returned by hand while its timer is still pending. When the timer fires, the copy is no
    // longer busy; this is logged instead of thrown out of the frame, and the copy is not added to
    // the idle side twice.
    PoolingSystem::Pool(copy);
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(log.texts(host::log::Level::Error).size(), 1u);
    EXPECT_EQ(idle(), 1u);
}

TEST_F(PoolingTest, ClearKeepsSurvivingPoolsWithAllCopiesIdleAndForgetsTheRest) {
    host::GameObject* spark = engine.templates().createObject("Spark");
    PoolingSystem::Init({pool(2, true)}, 0);
    PoolingSystem::InitPool(*spark, 2, false, 0);
    PoolingSystem::GetObject(*bullet);
    PoolingSystem::GetObject(*spark);
    // One copy of each pool is out at this point. Bullet was registered to survive, so both its
    // copies become idle again, while Spark loses its entry.
    PoolingSystem::Clear();
    EXPECT_EQ(idle(), 2u);
    EXPECT_EQ(PoolingSystem::poolDictionary.count("Spark"), 0u);
    EXPECT_TRUE(PoolingSystem::busyDictionary.empty());
    engine.loadScene(0);
    frame();
    // Works like a first registration, because Clear removed the name; otherwise it would be
    // ignored as a duplicate.
    PoolingSystem::InitPool(*spark, 2, false, 0);
    EXPECT_EQ(PoolingSystem::poolDictionary.at("Spark").size(), 2u);
    EXPECT_TRUE(PoolingSystem::objectGroupDictinary.at("Bullet"));  // the group survived the load
    EXPECT_EQ(idle(), 2u);
}

TEST_F(PoolingTest, TheInstallerLoadsPoolAssetsFromItsFolderWhenPoolingIsOn) {
    std::string askedFolder;
    auto asset = pool(4);
    // Stands in for the real source of pool assets and notes which folder was asked for. It refers
    // to local variables of the test, so they have to live until the scene is loaded.
    engine.services().emplace<Orvane::Pooling::PoolAssetSource>(
        Orvane::Pooling::PoolAssetSource{[&](host::Engine&, const std::string& folder) {
            askedFolder = folder;
            return std::vector<std::shared_ptr<Pool>>{asset};
        }});
    engine.setSceneList({[](host::Scene& s) {
        auto* off = s.createObject("Off")->addComponent<Orvane::Pooling::PoolInstaller>();
        (void)off;
        auto* on = s.createObject("On")->addComponent<Orvane::Pooling::PoolInstaller>();
        on->usePooling = true;
    }});
    engine.loadScene(0);
    // The requested load is carried out by the frame, so the checks have to come after it.
    frame();
    // The test sets no folder, so this is the installer's default.
    EXPECT_EQ(askedFolder, "Pooling");
    EXPECT_EQ(idle(), 4u);
}

}  // namespace
}  // namespace fwtest
