/*
 * Splits a WIDTHxHEIGHT text, parses each side strictly and returns either a size or an error that
 * quotes the input.
 */
#include "app/frontend/window_options.h"

#include <charconv>

namespace app::frontend {

namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

std::optional<int> parseSide(std::string_view s) {
    // Six characters cannot overflow an int, and the largest allowed side has five.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Parsing must use up the whole text, so "540px" fails. A minus sign does parse; the range
    // check in parseWindowSize then rejects it.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

WindowSizeParse parseWindowSize(std::string_view text) {
    auto fail = [&](std::string why) {
        return WindowSizeParse{std::nullopt,
                               "--window expects WIDTHxHEIGHT such as 540x960, got '" +
                                   std::string(text) + "': " + why};
    };
    // Splits at the first x, so in "540x960x2" the height is "960x2" and fails.
    auto sep = text.find_first_of("xX");
    if (sep == std::string_view::npos) return fail("missing 'x' between width and height");
    auto w = parseSide(text.substr(0, sep));
    auto h = parseSide(text.substr(sep + 1));
    if (!w || !h) return fail("width and height must be whole numbers");
    if (*w < kMinSide || *h < kMinSide || *w > kMaxSide || *h > kMaxSide)
        return fail("each side must be from " + std::to_string(kMinSide) + " to " +
                    std::to_string(kMaxSide) + " pixels");
    return WindowSizeParse{WindowSize{*w, *h}, {}};
}

}  // namespace app::frontend
