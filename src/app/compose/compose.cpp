/*
 * Builds the set of services a run works with, opens the player's files and hands the engine its
 * scenes. composeServices comes first: it fills the class registry, puts each service into
 * engine.services() and reads the settings. openPlayerData then adds the record, the best stars
 * and the analytics log, either from inside composeServices or in a later call by the program.
 * sceneIndex and loadSceneList both fetch the DataStore from the services, so they work only after
 * composeServices. The rule that ties the parts together is playsFromACopy, which decides whether
 * the volume, the record and the best stars may be written back.
 */
#include "app/compose/compose.h"

#include <cstdlib>

#include "analytics/register.h"
#include "app/compose/player_folders.h"
#include "app/compose/player_settings.h"
#include "app/compose/start_level.h"
#include "framework/pooling/pool_installer.h"
#include "framework/register.h"
#include "hideplaces/register.h"
#include "host/anim/animation_service.h"
#include "host/anim/register.h"
#include "host/audio/audio_service.h"
#include "host/audio/register.h"
#include "host/core/log.h"
#include "host/data/data_store.h"
#include "host/input/input.h"
#include "host/input/register.h"
#include "host/nav/navigation_world.h"
#include "host/nav/register.h"
#include "host/physics/physics_world.h"
#include "host/physics/register.h"
#include "host/prefs/preferences.h"
#include "host/render/register.h"
#include "host/render/render_model.h"
#include "host/sdk/analytics.h"
#include "host/sdk/social_sdk.h"
#include "host/tween/register.h"
#include "host/tween/tween_service.h"
#include "host/ui/register.h"
#include "host/ui/ui_system.h"
#include "level/best_stars.h"
#include "level/debug_state_keys.h"
#include "level/register.h"
#include "mobs/register.h"
#include "player/register.h"
#include "settings/register.h"
#include "tutorial/register.h"

namespace app {

// The static flag belongs to the process and not to the registry passed in, so a second, different
// registry would receive nothing. It lets registerGameClasses call this even when the engine's
// classes were registered on their own before.
void registerEngineClasses(host::data::Registry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    host::physics::registerClasses(registry);
    host::nav::registerClasses(registry);
    host::render::registerClasses(registry);
    host::audio::registerClasses(registry);
    host::anim::registerClasses(registry);
    host::tween::registerClasses(registry);
    host::input::registerClasses(registry);
    host::ui::registerClasses(registry);
}

void registerGameClasses(host::data::Registry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    // Engine classes go in first, whether or not someone registered them earlier; the call returns
    // at once if they are there.
    registerEngineClasses(registry);
    Orvane::registerClasses(registry);
    // The game's own folders, after the framework they build on; the player before the level.
    Orvane::player::registerClasses(registry);
    Orvane::hideplaces::registerClasses(registry);
    Orvane::level::registerClasses(registry);
    Orvane::mobs::registerClasses(registry);
    Orvane::settings::registerClasses(registry);
    Orvane::tutorial::registerClasses(registry);
    Orvane::analytics::registerClasses(registry);
}

// For example, --level 3 alone gives true, --level 3 with --data-dir gives false, and a plain run
// gives false because neither a level nor the autoplayer was asked for.
bool playsFromACopy(const RunOptions& options) {
    return options.dataDir.empty() && (options.level.has_value() || options.autoplayed());
}

void composeServices(host::Engine& engine, const RunOptions& options, PlatformBackends backends,
                     PlayerFiles playerFiles) {
    // The process-wide registry is filled before the DataStore receives it, and the headless state
    // dump reads this same registry.
    auto& registry = host::data::Registry::global();
    registerGameClasses(registry);
    auto& services = engine.services();
    services.emplace<host::data::DataStore>(engine, registry, options.assetsDir);
    services.emplace<host::physics::PhysicsWorld>(engine);
    services.emplace<host::nav::NavigationWorld>(engine);
    host::anim::AnimationService::install(engine, &registry);
    host::tween::TweenService::install(engine);
    auto& model = host::render::RenderModel::install(engine);
    auto& ui = host::ui::UiSystem::install(engine);
    // The interface goes on top of the world part, each frame afresh.
    engine.addHook(
        host::FramePhase::Render,
        [&model, &ui] {
            // Last frame's interface items are dropped before the new ones are collected; without
            // this they would pile up in the draw list from frame to frame.
            model.drawList().clearUi();
            ui.collect(model.drawList());
        },
        host::render::RenderModel::kWorldFillOrder + 1);
    // The backends are moved out of the by-value parameter, so the services own them from here on.
    // A headless run passes null pointers through the same two calls.
    auto& audio = host::audio::AudioService::install(engine, std::move(backends.mixer));
    host::haptics::Haptics::install(engine, std::move(backends.haptics));
    PlayerFolders folders = playerFolders(options.dataDir, std::getenv);
    // With no config folder the run uses a default PlayerSettings and reads no file. The reference
    // stays in use below, by the bindings, the volume and the hook.
    auto& settings = services.emplace<PlayerSettings>(
        folders.config.empty() ? PlayerSettings{}
                               : loadSettings(folders.config / "settings.json").settings);
    ui.input().setBindings(settings.keys);
    audio.setPlayerVolume(settings.volume);
    // The pause screen's volume reaches settings.json as a level is left and as the run ends.
    if (!folders.config.empty() && !playsFromACopy(options))
        engine.addHook(host::FramePhase::SceneUnloading,
                       [&audio, &settings, file = folders.config / "settings.json"] {
                           // settings.volume holds the last value known to be in the file. An
                           // unchanged volume writes nothing, and a failed save leaves the old
                           // value in place, so the next scene unload tries again. The path is
                           // captured by value because folders is a local that is gone by the time
                           // the hook runs.
                           if (audio.playerVolume() == settings.volume) return;
                           if (saveVolume(file, audio.playerVolume()))
                               settings.volume = audio.playerVolume();
                       });
    // With Later, services.find<Preferences>() gives null until the program calls openPlayerData
    // itself.
    if (playerFiles == PlayerFiles::Now) openPlayerData(engine, options);
    host::sdk::SocialSdk::install(engine);
    services.emplace<Orvane::DebugKeys>(Orvane::DebugKeys{options.debugKeys});
    // Pool assets come from their resources folder through the data store.
    services.emplace<Orvane::Pooling::PoolAssetSource>(
        Orvane::Pooling::PoolAssetSource{[](host::Engine& e, const std::string& folder) {
            std::vector<std::shared_ptr<Orvane::Pooling::Pool>> pools;
            // Assets are asked for by class name and then cast, so one that is not really a Pool
            // is left out instead of entering the list as null.
            for (auto& a : e.services().get<host::data::DataStore>().loadAllOfClass(folder, "Pool"))
                if (auto p = std::dynamic_pointer_cast<Orvane::Pooling::Pool>(a))
                    pools.push_back(p);
            return pools;
        }});
}

void openPlayerData(host::Engine& engine, const RunOptions& options) {
    auto& services = engine.services();
    // The presence of Preferences marks the whole step as done, so the best stars and the
    // analytics log are not installed twice either.
    if (services.find<host::prefs::Preferences>()) return;  // opened already
    PlayerFolders folders = playerFolders(options.dataDir, std::getenv);
    if (folders.data.empty())
        host::log::error("no home folder ($HOME is unset or not absolute): progress is not kept");
    // A chosen level or the autoplayer plays from the player's record but never saves over it.
    using host::prefs::Preferences;
    // The best stars live beside the record, in a store of their own opened the same way.
    using Orvane::BestStars;
    // Each of the three branches sets this pointer, so the dereference after them always has a
    // store. The missing folder is tested first because the other two branches need a path to
    // open.
    Preferences* prefsFound = nullptr;
    if (folders.data.empty()) {
        prefsFound = &services.emplace<Preferences>();
        services.emplace<BestStars>();
    } else if (playsFromACopy(options)) {
        prefsFound = &services.emplace<Preferences>(folders.data, Preferences::ReadOnly{});
        // The stars are opened read-only as well; otherwise an autoplayed run could leave its
        // stars in the player's own folder while the record stayed untouched.
        services.emplace<BestStars>(std::make_unique<Preferences>(
            folders.data, Preferences::ReadOnly{}, BestStars::kFileName));
        host::log::info(
            "Playing from a copy of the record in {}: this run saves no progress there "
            "(--data-dir DIR plays from and saves to DIR)",
            folders.data.string());
    } else {
        prefsFound = &services.emplace<Preferences>(folders.data);
        services.emplace<BestStars>(
            std::make_unique<Preferences>(folders.data, BestStars::kFileName));
    }
    Preferences& prefs = *prefsFound;
    // The start level is applied after the store is chosen. With --level and no --data-dir it
    // therefore lands in the read-only copy, while with --data-dir it goes into the record of that
    // folder.
    if (options.level) applyStartLevel(prefs, *options.level);
    host::sdk::Analytics::install(engine, folders.state);
}

host::data::SceneIndex sceneIndex(host::Engine& engine, const RunOptions& options) {
    auto& store = engine.services().get<host::data::DataStore>();
    host::data::SceneIndex index = host::data::readSceneIndex(store);
    // Only entry 0 changes, since that is the scene a run starts with. A list of A, B with --scene
    // C becomes C, B, and an empty list becomes just C.
    if (!options.sceneFile.empty()) {
        std::string scene = host::data::sceneArgument(store, options.sceneFile);
        if (index.scenes.empty())
            index.scenes.push_back(scene);
        else
            index.scenes[0] = scene;
    }
    return index;
}

void loadSceneList(host::Engine& engine, const host::data::SceneIndex& index) {
    auto& store = engine.services().get<host::data::DataStore>();
    // The game scene's data is checked in full before anything plays; a bad file stops here.
    // The list's other scenes are for --scene and --check-data: a run never loads them.
    host::data::CheckReport report = host::data::checkGameScene(store, index);
    // Throwing before setSceneList means the engine never gets builders for data that failed the
    // check.
    if (!report.ok()) throw host::data::DataLoadError(report.errors);
    engine.setSceneList(host::data::sceneBuilders(store, index));
}

}  // namespace app
