/*
 * Checks which fields of a system are filled with shared records when a scene starts. The choice
 * depends on the field's type, on the access its class reflects and on the order of the records.
 * The fixture registers the two test classes first, then start builds a scene with one Derived
 * system and hands it back for inspection.
 */
#include "framework/system_registration.h"
#include "support/framework_fixture.h"

namespace fwtest {
namespace {

// Fits only fields typed as a general asset, such as shared, and never a GameConfig field.
class ExtraAsset : public host::data::Asset {};

class Base : public Orvane::GameSystem {
public:
    // The C++ members are public so that tests can read them. Injection goes by the access given
    // here, which is private when left out, as for _hiddenConfig.
    static void reflect(host::data::ClassBuilder<Base>& b) {
        b.field("_hiddenConfig", &Base::_hiddenConfig);
        b.field("shared", &Base::shared, host::data::Access::Protected);
    }
    std::shared_ptr<Orvane::GameConfig> _hiddenConfig;  // private to Base: not visited
    std::shared_ptr<host::data::Asset> shared;          // any asset: the last one that fits
};

class Derived final : public Base, public Orvane::IIniting {
    HOST_COMPONENT(Derived)
    void OnInit() override {}
    static void reflect(host::data::ClassBuilder<Derived>& b) {
        b.field("_ownConfig", &Derived::_ownConfig);
    }
    std::shared_ptr<Orvane::GameConfig> _ownConfig;
    Orvane::GameConfig* configRecord() const { return config.get(); }
};

void registerTestSystems() {
    // The registry is global, so the static keeps the classes from being registered again for
    // every test.
    static bool done = [] {
        auto& r = host::data::Registry::global();
        Orvane::addSystem<Base>(r, "InjectionBase");
        Orvane::addSystem<Derived, Base>(r);
        return true;
    }();
    (void)done;
}

class InjectionTest : public FrameworkTest {
protected:
    InjectionTest() { registerTestSystems(); }
    // The additional records go to the InjectionsInstaller on the same object as the framework
    // installer. The returned system belongs to the scene, so it must not be used after a reload.
    Derived* start(std::vector<std::shared_ptr<host::data::Asset>> additional = {}) {
        Derived* d = nullptr;
        run([&](host::Scene& s) {
            auto* installer = addFramework(s, {EGamestate::Loading});
            installer->getComponent<Orvane::InjectionsInstaller>()->additionalInjections =
                additional;
            d = addSystem<Derived>(addState(s, EGamestate::Loading, {}), "D");
        });
        return d;
    }
};

TEST_F(InjectionTest, OwnPrivateFieldsTakeTheConfigBasePrivateFieldsAreSkipped) {
    Derived* d = start();
    EXPECT_EQ(d->_ownConfig.get(), config.get());
    EXPECT_EQ(d->configRecord(), config.get());
    EXPECT_EQ(d->_hiddenConfig, nullptr);
    EXPECT_EQ(d->shared.get(), config.get());  // the only asset among the records
}

TEST_F(InjectionTest, LaterInjectionsReplaceEarlierOnes) {
    auto replacement = std::make_shared<Orvane::GameConfig>();
    auto extra = std::make_shared<ExtraAsset>();
    Derived* d = start({replacement, extra});
    // The fixture's config comes first, then replacement, then extra. Both GameConfig fields end
    // with replacement, the last record of their type, while shared accepts any asset and ends
    // with extra.
    EXPECT_EQ(d->configRecord(), replacement.get());
    EXPECT_EQ(d->_ownConfig.get(), replacement.get());
    EXPECT_EQ(d->shared.get(), extra.get());
}

TEST_F(InjectionTest, InjectSkipsWhenEitherListIsEmpty) {
    Derived* d = start();
    // start has already filled the field. Clearing it makes visible whether the next two calls
    // write to it.
    d->_ownConfig.reset();
    Orvane::InjectionsInstaller::Inject({d}, {});
    EXPECT_EQ(d->_ownConfig, nullptr);
    Orvane::InjectionsInstaller::Inject({d}, {config});
    EXPECT_EQ(d->_ownConfig.get(), config.get());
}

}  // namespace
}  // namespace fwtest
