// Composition: the one place that decides which implementation of each engine service a
// run gets (recorders headless, SDL/GL adapters in a window), registers every class the
// level data may name, and turns the scene list into the engine's scene builders.
#pragma once

#include <filesystem>
#include <memory>

#include "app/compose/command_line.h"
#include "host/audio/mixer.h"
#include "host/core/engine.h"
#include "host/data/registry.h"
#include "host/data/scene_list.h"
#include "host/haptics/haptics.h"

namespace app {

// Registers the classes of every folder once per process; later calls do nothing.
void registerGameClasses(host::data::Registry& registry);
// The engine's part of that alone (every host folder's classes and asset loaders), once.
void registerEngineClasses(host::data::Registry& registry);

// Devices a windowed runner lends to the services; null headless, where the simulated
// mixer and the feel-nothing haptics stand in (both still report to the trace).
struct PlatformBackends {
    std::unique_ptr<host::audio::Mixer> mixer;
    std::unique_ptr<host::haptics::HapticsBackend> haptics;
};

// Whether the run reads the player's own record but must not write it: a chosen level or the
// autoplayer, with no --data-dir naming the folder to use.
bool playsFromACopy(const RunOptions& options);

// Provides every engine service to engine.services(); takes the backends. The player's files
// are in playerFolders(options.dataDir): the settings (a PlayerSettings service, its keys
// already bound) are read here; the record and the analytics log are opened by
// openPlayerData, here unless told Later: the program opens them itself once it knows the run
// will play (after the data check, and once a window is up). The record is only read when
// playsFromACopy.
enum class PlayerFiles { Now, Later };
void composeServices(host::Engine& engine, const RunOptions& options, PlatformBackends backends,
                     PlayerFiles playerFiles = PlayerFiles::Now);

// Opens the player's record (prefs.json, its folder locked while the game runs), writes
// --level into it and opens the analytics log, when the run is known to play; once (a second
// call does nothing).
void openPlayerData(host::Engine& engine, const RunOptions& options);

// The scene list of assets/scenes/index.json, with --scene replacing index 0. Throws
// host::data::DataLoadError.
host::data::SceneIndex sceneIndex(host::Engine& engine, const RunOptions& options);

// Checks the game scene (index 0), every file it reaches and the resources folders, and sets
// the engine's scene list. Throws host::data::DataLoadError with every error found.
void loadSceneList(host::Engine& engine, const host::data::SceneIndex& index);

}  // namespace app
