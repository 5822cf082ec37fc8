#include "level/show_timer_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/transform.h"

namespace Orvane {

std::size_t FormatTimerText(float remainingSeconds, std::span<char> out) {
    // Truncation toward zero keeps 0.4 s at 0:00; past the limit the text stays at 0:00
    // rather than counting into negative seconds ("0:0-5").
    // (NaN and values past the integer range are kept out of the conversion.)
    constexpr float kMaxSeconds = 2147483520.0f;  // the largest float below 2^31
    std::int32_t seconds = 0;
    if (remainingSeconds >= kMaxSeconds)
        seconds = static_cast<std::int32_t>(kMaxSeconds);
    else if (remainingSeconds > 0)
        seconds = static_cast<std::int32_t>(remainingSeconds);
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds % 60;
    const auto written = rest < 10
                             ? fmt::format_to_n(out.data(), out.size(), "{}:0{}", minutes, rest)
                             : fmt::format_to_n(out.data(), out.size(), "{}:{}", minutes, rest);
    return written.size < out.size() ? written.size : out.size();
}

void ShowTimerSystem::OnInit() {
    OnUpdate();
}

void ShowTimerSystem::OnUpdate() {
    if (!TimerText || !TimerImage)
        throw MisconfiguredData(*this, "TimerText and TimerImage must be set");
    const float now = static_cast<float>(engine().time().levelTime);
    const float remaining = game->TimeToLose - (now - game->StartGameTime);
    // Written in place: the text's storage is reused, so the frame allocates nothing.
    std::array<char, 24> text{};
    TimerText->text.assign(text.data(), FormatTimerText(remaining, text));

    const float elapsed = static_cast<float>(engine().time().levelTime) - game->StartGameTime;
    // A level without a limit has nothing to drain; it would divide by zero.
    TimerImage->setFillAmount(game->TimeToLose > 0 ? 1 - elapsed / game->TimeToLose : 0);
    ShowHurry(remaining);
}

void ShowTimerSystem::ShowHurry(float remaining) {
    if (!calmKnown_) {
        calmText_ = TimerText->color;
        calmFill_ = TimerImage->color;
        calmKnown_ = true;
    }
    const bool hurry = _hurryTime > 0 && remaining > 0 && remaining <= _hurryTime;
    TimerText->color = hurry ? _hurryColor : calmText_;
    TimerImage->color = hurry ? _hurryColor : calmFill_;
    // Each new second swells the text, which settles within a quarter of a second.
    const float intoSecond = 1 - (remaining - std::floor(remaining));
    const float swell = hurry ? 0.25f * std::max(0.0f, 1 - 4 * intoSecond) : 0;
    if (hurry || hurried_) TimerText->transform().setLocalScale({1 + swell, 1 + swell, 1});
    if (hurry && !hurried_ && player && player->IsSoundOn)
        host::audio::playOneShot(*this, _hurryAudioClip, 0.9f);
    hurried_ = hurry;
}

}  // namespace Orvane
