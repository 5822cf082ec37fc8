#include "level/tap_to_start_system.h"

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "host/core/engine.h"
#include "host/tween/tween_service.h"

namespace Orvane {

namespace {
constexpr float kVibrato = 10;
constexpr float kElasticity = 1;
}  // namespace

void TapToStartSystem::OnInit() {
    if (!_tapToStartButton || !_tapToStartText)
        throw MisconfiguredData(*this, "_tapToStartButton and _tapToStartText must be set");
    Punch();
    startClick_.bind(*_tapToStartButton, [this] { OnTap(); });
}

void TapToStartSystem::OnTap() {
    // The change waits for the punch. Later taps pop the prompt too, but once play has
    // started their punches ask nothing: a second request would leave and re-enter play.
    Punch().onComplete([] {
        if (Bootstrap::GetCurrentGamestate() == EGamestate::TapToStart)
            Bootstrap::ChangeGameState(EGamestate::Game);
    });
}

host::tween::Tween TapToStartSystem::Punch() {
    auto& tweens = engine().services().get<host::tween::TweenService>();
    return tweens
        .punchScale(_tapToStartText->transform(), _appearPunch, _appearDuration, kVibrato,
                    kElasticity)
        .setOwner(*this);
}

void TapToStartSystem::reflect(host::data::ClassBuilder<TapToStartSystem>& b) {
    b.field("_tapToStartButton", &TapToStartSystem::_tapToStartButton)
        .required()
        .field("_tapToStartText", &TapToStartSystem::_tapToStartText)
        .required()
        .field("_appearDuration", &TapToStartSystem::_appearDuration)
        .field("_appearPunch", &TapToStartSystem::_appearPunch);
}

}  // namespace Orvane
