/*
 * Keeps the best star count of each level in a list indexed by level, stored as one JSON text
 * under a single preferences key. Read() fills the list when a store is passed in, taking what it
 * can and mending the rest; Keep() raises an entry and writes the whole list. later_ marks a
 * record of a newer format: new bests then stay in memory and the record is not overwritten. After
 * a failed write the list still holds the values, and WriteAgainIfFailed() tries again.
 */
#include "level/best_stars.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

#include "host/core/engine.h"
#include "host/core/json_text.h"
#include "host/core/log.h"
#include "level/star_rule.h"

namespace Orvane {

BestStars::BestStars() : store_(std::make_unique<host::prefs::Preferences>()) {}

BestStars::BestStars(std::unique_ptr<host::prefs::Preferences> store) : store_(std::move(store)) {
    if (!store_) store_ = std::make_unique<host::prefs::Preferences>();
    Read();
}

BestStars& BestStars::Of(host::Engine& engine) {
    auto& services = engine.services();
    // A lasting store must be provided before the first call, since that call installs the
    // in-memory one for later calls to find.
    if (auto* found = services.find<BestStars>()) return *found;
    host::log::info("No best-stars store was provided; the best stars are kept in memory only");
    return services.emplace<BestStars>();
}

std::string BestStars::ToText(const std::vector<int>& stars) {
    nlohmann::ordered_json j{{"Version", kFormat}, {"Stars", stars}};
    return j.dump();
}

void BestStars::Read() {
    const auto text = store_->get(kKey);
    if (!text) return;
    const std::string where = store_->persistent() ? store_->file().string() : "memory";
    nlohmann::json j;
    std::string error;
    if (!host::json::parseBounded(*text, j, error) || !j.is_object()) {
        host::log::error("Stored best stars in {} are not a JSON object{}; starting with none",
                         where, error.empty() ? "" : " (" + error + ")");
        // stars_ is still empty here, so the mended record holds no stars.
        KeepAsideAndMend(*text);
        return;
    }
    const auto version = j.find("Version");
    if (version != j.end() && version->is_number_integer() && version->get<long long>() > kFormat) {
        later_ = true;
        host::log::error(
            "Stored best stars in {} are of a later version of the game (format {}, this one "
            "knows {}): they are shown as far as this version can read them, and the file is "
            "left as it is, so stars won now are not kept there",
            where, version->dump(), kFormat);
    }
    std::string bad;
    // A missing or bad version does not stop the read: the stars are still taken, and mending
    // writes them back with the current format number.
    if (version == j.end() || !version->is_number_integer() || version->get<long long>() < 1)
        bad = "Version";
    const auto stars = j.find("Stars");
    if (stars == j.end() || !stars->is_array() || stars->size() > std::size_t(kMaxLevels)) {
        bad += (bad.empty() ? "" : ", ") + std::string("Stars");
    } else {
        for (std::size_t i = 0; i < stars->size(); ++i) {
            const auto& v = (*stars)[i];
            const bool fits =
                v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= kMaxStars;
            // A bad entry becomes 0 instead of being dropped, so later levels keep their index:
            // [1, "x", 1] reads as 1, 0, 1 and reports Stars[1].
            stars_.push_back(fits ? v.get<int>() : 0);
            if (!fits) bad += (bad.empty() ? "" : ", ") + fmt::format("Stars[{}]", i);
        }
    }
    // A newer record is left unmended even with unreadable members, as mending would replace it
    // with this format.
    if (bad.empty() || later_) return;
    host::log::error(
        "Stored best stars in {} have members that cannot be read ({}); keeping the "
        "rest",
        where, bad);
    KeepAsideAndMend(*text);
}

void BestStars::KeepAsideAndMend(const std::string& text) {
    // The mended record replaces the text only once a copy of it is kept.
    try {
        store_->keepUnreadable(kKey, text);
    } catch (const std::exception& e) {
        host::log::error(
            "The unreadable best stars could not be kept aside ({}); the file stays as it is "
            "until a level's best rises",
            e.what());
        return;
    }
    Write();
}

int BestStars::Best(int level) const {
    // The list reaches only to the highest level recorded, so a level past its end reads as 0.
    if (level < 0 || level >= static_cast<int>(stars_.size())) return 0;
    return stars_[level];
}

bool BestStars::Keep(int level, int stars) {
    // The upper limit on level also keeps the written list within the length Read() accepts.
    if (level < 0 || level >= kMaxLevels || stars < 1 || stars > kMaxStars) return false;
    if (Best(level) >= stars) return false;
    // Keeping level 4 in a list of two grows it to five, with levels 2 and 3 at 0.
    if (static_cast<int>(stars_.size()) <= level) stars_.resize(level + 1, 0);
    stars_[level] = stars;
    // True means the best rose, not that it was saved: a failed or skipped write does not change
    // the result.
    if (!later_) Write();
    return true;
}

bool BestStars::Write() {
    try {
        store_->set(kKey, ToText(stars_));
        return true;
    } catch (const std::exception& e) {
        host::log::error("Saving the best stars failed: {}; they are kept until the next save",
                         e.what());
        return false;
    }
}

bool BestStars::WriteAgainIfFailed() {
    // Also true when there is nothing to retry, or when a newer record rules out writing.
    if (!store_->lastWriteFailed() || later_) return true;
    return Write();
}

}  // namespace Orvane
