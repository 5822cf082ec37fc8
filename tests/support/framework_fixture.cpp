/*
 * Gives each framework test a fresh engine and store, and clears the state that lives outside
 * them: the framework's statics and the shared list of probe calls. A test adds states, systems
 * and the framework object inside the builder it hands to run(), which loads the scene and steps
 * it once.
 */
#include "support/framework_fixture.h"

#include "framework/pooling/pooling_system.h"
#include "framework/register.h"
#include "framework/statics.h"

namespace fwtest {

// A local static is created on first use, and all the Probe classes share this one list.
std::vector<std::string>& calls() {
    static std::vector<std::string> c;
    return c;
}

void registerOnce() {
    // The initialiser runs once per process, so later fixtures do not register the classes again.
    static bool done = [] {
        auto& r = host::data::Registry::global();
        Orvane::registerClasses(r);
        return true;
    }();
    (void)done;
}

void resetStatics() {
    Orvane::ResetStatics();
    calls().clear();
}

FrameworkTest::FrameworkTest() {
    registerOnce();
    resetStatics();
    prefs = &engine.services().emplace<host::prefs::Preferences>();
    Orvane::Pooling::PoolingSystem::attach(engine);
}

FrameworkTest::~FrameworkTest() {
    // Runs before the members are destroyed, so whatever the statics hold is released while the
    // engine is still alive.
    resetStatics();
}

void FrameworkTest::run(std::function<void(host::Scene&)> build) {
    // The engine keeps the builder for later reloads, so it must not capture locals of the caller
    // by reference.
    engine.setSceneList({std::move(build)});
    engine.loadScene(0);
    frame();
}

Orvane::GameStateSetuper* FrameworkTest::addState(host::Scene& s, EGamestate type,
                                                  std::vector<EGamestate> allowed,
                                                  bool restarting) {
    auto* setuper =
        s.createObject("State " + Orvane::toString(type))->addComponent<Orvane::GameStateSetuper>();
    setuper->type = type;
    setuper->allowedTransitions = std::move(allowed);
    setuper->isRestarting = restarting;
    return setuper;
}

Orvane::GameStateInstaller* FrameworkTest::addFramework(host::Scene& s,
                                                        std::vector<EGamestate> order) {
    auto* root = s.createObject("Framework");
    auto* installer = root->addComponent<Orvane::GameStateInstaller>();
    installer->useArray = true;
    installer->getFromScene = true;
    installer->gameStatesOrder = std::move(order);
    root->addComponent<Orvane::PlayerDataInstaller>();
    root->addComponent<Orvane::InjectionsInstaller>();
    // Bootstrap shares the fixture's config, so a test can still fill it in through its own
    // pointer.
    root->addComponent<Orvane::Bootstrap>()->config = config;
    return installer;
}

std::vector<std::string> FrameworkTest::takeCalls() {
    // auto drops the reference, so this is a copy that survives the clear.
    auto out = calls();
    calls().clear();
    return out;
}

}  // namespace fwtest
