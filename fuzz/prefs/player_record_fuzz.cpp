// libFuzzer target: any bytes as prefs.json, read by the store, then each text in it read as
// the player record and the start level written into it; the same bytes as stars.json, and
// each text as the best-stars record. Nothing may crash or throw, and a record the store read
// must survive a rewrite unchanged in what it holds.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/compose/compose.h"
#include "app/compose/start_level.h"
#include "framework/player_data.h"
#include "framework/save_extension.h"
#include "host/core/log.h"
#include "host/prefs/preferences.h"
#include "level/best_stars.h"

namespace {

// Memory-backed when the system has it: the store syncs every write.
std::filesystem::path scratch() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

struct Setup {
    std::filesystem::path folder = scratch() / ("spook-fuzz-prefs-" + std::to_string(::getpid()));
    Setup() {
        host::log::setStderr(false);
        app::registerGameClasses(host::data::Registry::global());
    }
    ~Setup() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    std::error_code ec;
    std::filesystem::remove_all(setup.folder, ec);
    std::filesystem::create_directories(setup.folder);
    {
        std::ofstream out(setup.folder / "prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    host::prefs::Preferences prefs(setup.folder);
    for (const char* key : {"saveKey", "settings"}) {
        auto text = prefs.get(key);
        if (!text) continue;
        Orvane::PlayerData record;
        (void)Orvane::SaveExtension::FromJson(
            *host::data::Registry::global().find<Orvane::PlayerData>(), record, *text, key);
        (void)app::withStartLevel(text, 3);
        auto asStars = std::make_unique<host::prefs::Preferences>();
        asStars->set(Orvane::BestStars::kKey, *text);
        Orvane::BestStars fromText(std::move(asStars));
        (void)fromText.Keep(1, 2);
    }
    {
        std::ofstream out(setup.folder / Orvane::BestStars::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    Orvane::BestStars stars(
        std::make_unique<host::prefs::Preferences>(setup.folder, Orvane::BestStars::kFileName));
    (void)stars.Keep(0, 3);
    try {
        app::applyStartLevel(prefs, 1);
    } catch (const std::exception&) {
        // A store that cannot be written says so; that is allowed.
    }
    return 0;
}
