// A short headless run that uses each presentation service once and reads them back from
// the trace, as the scenario tests and the headless demo do.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "host/audio/audio_service.h"
#include "host/audio/audio_source.h"
#include "host/core/engine.h"
#include "host/haptics/haptics.h"
#include "host/render/camera.h"
#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/render_model.h"
#include "host/render/virtual_camera.h"
#include "host/sdk/analytics.h"
#include "host/sdk/social_sdk.h"
#include "support/temp_folder.h"

using namespace host;

namespace {

// Plays one of everything on its third frame.
struct Showcase final : Component {
    HOST_COMPONENT(Showcase)
    int frames = 0;
    // Analytics is initialised before its first event, because an event logged earlier is dropped
    // with an error. Together these calls put two of the three expected analytics entries in the
    // trace; the third comes from update().
    void start() override {
        auto& analytics = engine().services().get<sdk::Analytics>();
        analytics.initialize();
        analytics.designEvent("game start");
        engine().services().get<sdk::SocialSdk>().initialize([] {}, [](bool) {});
    }
    void update() override {
        // The counter is raised before the test, so the body runs on the third update and on no
        // later one. This is what lets the test expect exactly one sound and one haptic after five
        // steps.
        if (++frames != 3) return;
        getComponent<audio::AudioSource>()->play();
        engine().services().get<haptics::Haptics>().heavyImpact();
        getComponent<render::ParticleSystem>()->play();
        engine().services().get<sdk::Analytics>().progressionEvent(sdk::ProgressionStatus::Start,
                                                                   "0");
    }
};

TEST(PresentationRun, EachServiceShowsUpInTheTrace) {
    testing_support::TempFolder temp("spook-presentation");
    const auto folder = temp.path();
    Engine engine;
    // The services go in before the scene is loaded, since Showcase fetches them from the engine
    // by type in start() and update().
    render::RenderModel& model = render::RenderModel::install(engine);
    audio::AudioService::install(engine);
    haptics::Haptics::install(engine);
    sdk::Analytics::install(engine, folder);
    sdk::SocialSdk::install(engine);

    // Counts trace entries by type. It listens before the scene loads so that what start() emits
    // is counted too. A type that never arrived reads as 0 through operator[], so the check fails
    // with a plain mismatch.
    std::map<std::string, int> seen;
    engine.trace().listen(
        [&](std::string_view type, const nlohmann::json&) { ++seen[std::string(type)]; });

    engine.setSceneList({[](Scene& s) {
        s.createObject("Main Camera")->addComponent<render::Camera>();
        auto* player = s.createObject("Player");
        player->addComponent<render::MeshFilter>()->setMesh(render::makeCapsule());
        player->addComponent<render::MeshRenderer>()->castsBlobShadow = true;
        auto clip = std::make_shared<audio::AudioClip>();
        clip->assetName = "Scare";
        clip->samples.resize(4410);
        player->addComponent<audio::AudioSource>()->setClip(
            std::shared_ptr<audio::AudioClip>(clip));
        player->addComponent<render::ParticleSystem>();
        player->addComponent<Showcase>();
        s.createObject("CM vcam")->addComponent<render::VirtualCamera>()->setFollow(
            &player->transform());
    }});
    engine.loadSceneNow(0);
    // Five steps take Showcase past its third update and give the social start-up, which finishes
    // during a step rather than inside initialize(), time to report back.
    for (int i = 0; i < 5; ++i) engine.step(1.0f / 60);

    EXPECT_EQ(seen["sound"], 1);
    EXPECT_EQ(seen["haptic"], 1);
    EXPECT_EQ(seen["analytics"], 3);  // initialise, game start, progression Start
    EXPECT_GE(seen["social"], 2);     // initialise, initialised
    // The capsule is the one mesh expected: neither its blob shadow nor the particles may add to
    // this list.
    EXPECT_EQ(model.drawList().meshes.size(), 1u);
    EXPECT_FALSE(model.drawList().billboards.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "analytics.jsonl"));
}

}  // namespace
