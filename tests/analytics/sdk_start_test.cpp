/*
 * Checks that two start-up components start their SDKs once and cope with reloads, an early start
 * and a failed one. playScene registers a one-scene list whose callback creates both objects, then
 * loads it; the tests afterwards read the counts, events and log lines held by the fixture.
 */
#include <gtest/gtest.h>

#include "analytics/analytics_sdk_singleton.h"
#include "analytics/social_sdk_singleton.h"
#include "support/gameplay_scene.h"

namespace {

using namespace Orvane;

class SdkStart : public gameplay_test::GameplayScene {
public:
    // Each load of the scene places both start-up objects, as the game scene does.
    void playScene() {
        engine.setSceneList({[](host::Scene& s) {
            s.createObject("Analytics")->addComponent<AnalyticsSdkSingleton>();
            s.createObject("Social")->addComponent<SocialSdkSingleton>();
        }});
        engine.loadScene(0);
        frames();
    }
    int count(const std::vector<std::string>& v, const std::string& x) {
        return static_cast<int>(std::count(v.begin(), v.end(), x));
    }
};

TEST_F(SdkStart, TheSdksStartAndGameStartIsSentOncePerRunNotPerReload) {
    playScene();
    EXPECT_TRUE(analytics.initialized());
    EXPECT_EQ(designEvents(), std::vector<std::string>{"game start"});
    EXPECT_TRUE(social.isInitialized());
    EXPECT_EQ(social.activations(), 1) << "activated once initialised";

    // Each load runs the scene callback again and creates both objects anew, so a component that
    // started its SDK on each creation would push the counts to 3. The findAll checks catch
    // duplicates left behind by the reloads.
    for (int reload = 0; reload < 2; ++reload) {
        engine.loadScene(0);
        frames(2);
    }
    EXPECT_EQ(count(designEvents(), "game start"), 1);
    EXPECT_EQ(social.activations(), 1);
    EXPECT_EQ(scene().findAll<AnalyticsSdkSingleton>().size(), 1u);
    EXPECT_EQ(scene().findAll<SocialSdkSingleton>().size(), 1u);
}

TEST_F(SdkStart, AnAlreadyStartedSocialSdkIsOnlyActivated) {
    // Started before the scene exists, so the component meets an SDK that is already running.
    social.initialize(nullptr, nullptr);
    frames();
    playScene();
    EXPECT_EQ(social.activations(), 1);
}

TEST_F(SdkStart, AFailedSocialStartIsOneInfoLineAndPlayGoesOn) {
    // Must be set before playScene, because the start happens while the scene plays.
    social.setFailInitialization(true);
    playScene();
    EXPECT_EQ(social.activations(), 0);
    EXPECT_EQ(log.texts(host::log::Level::Info).size(), 1u);
    EXPECT_TRUE(log.contains("social network SDK"));
    EXPECT_TRUE(log.texts(host::log::Level::Error).empty());
}

TEST_F(SdkStart, TheSocialOverlayFreezesAndShowingTheGameResumesIt) {
    playScene();
    social.setGameShown(false);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0);
    social.setGameShown(true);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1);
}

}  // namespace
