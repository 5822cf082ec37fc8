/*
 * Listens to the try-again button's event and reports the failed level to analytics; a tap then
 * runs through TryAgain to the restart.
 */
#include "level/try_again_system.h"

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/sdk/analytics.h"
#include "host/ui/button.h"
#include "level/progression.h"
#include "level/try_again_button.h"

namespace Orvane {

void TryAgainSystem::OnInit() {
    auto* marker = scene().findFirst<TryAgainButton>();
    if (!marker) throw MisconfiguredData("TryAgainSystem: the scene has no TryAgainButton");
    marker->gameObject().requireComponent<host::ui::Button>();  // where the click comes from
    // The earlier subscription goes before a new one is made: with the same button found on a
    // second OnInit, one tap would otherwise call TryAgain twice.
    if (button_) button_->TryAgainButtonTappedEvent.unsubscribe(subscription_);
    button_ = marker;
    subscription_ = marker->TryAgainButtonTappedEvent.subscribe([this] { TryAgain(); }, this);
    engine().services().get<host::sdk::Analytics>().progressionEvent(
        host::sdk::ProgressionStatus::Fail, LevelIndexProgression(*player));
}

void TryAgainSystem::TryAgain() {
    Bootstrap::GameRestart(0);
}

}  // namespace Orvane
