#include "level/next_level_system.h"

#include "framework/bootstrap.h"
#include "framework/errors.h"
#include "framework/game_config.h"
#include "framework/player_data.h"
#include "framework/player_data_installer.h"
#include "host/core/engine.h"
#include "host/sdk/analytics.h"
#include "level/progression.h"

namespace Orvane {

void NextLevelSystem::OnInit() {
    if (!NextLevelButton) throw MisconfiguredData(*this, "NextLevelButton is not set");
    if (subscribed_) subscribed_->NextLevelButtonEvent.unsubscribe(subscription_);
    subscribed_ = NextLevelButton;
    subscription_ =
        NextLevelButton->NextLevelButtonEvent.subscribe([this] { NextLevelButtonPressed(); }, this);
    engine().services().get<host::sdk::Analytics>().progressionEvent(
        host::sdk::ProgressionStatus::Complete, LevelProgression(*player));
    // Quitting on the win screen keeps the win: the record then holds the level the button
    // would have loaded, as if it had been pressed.
    nextLevel_.reset();
    if (quitSubscription_ != 0) Bootstrap::OnQuitEvent.unsubscribe(quitSubscription_);
    quitSubscription_ = Bootstrap::OnQuitEvent.subscribe([this] { StoreNextLevel(); }, this);
}

void NextLevelSystem::NextLevelButtonPressed() {
    StoreNextLevel();
    Bootstrap::GameRestart(0);
}

void NextLevelSystem::StoreNextLevel() {
    // After a won level played again out of turn, the player goes on where they had got to.
    if (!nextLevel_)
        nextLevel_ = PlayerDataInstaller::OutOfTurn() ? PlayerDataInstaller::Progress(*player)
                                                      : GetNextLevel();
    player->CurrentLevelIndex = *nextLevel_;
}

void NextLevelSystem::onDestroy() {
    if (quitSubscription_ != 0) Bootstrap::OnQuitEvent.unsubscribe(quitSubscription_);
    quitSubscription_ = 0;
}

int NextLevelSystem::GetNextLevel() {
    if (!config || !config->LevelContainer)
        throw MisconfiguredData("NextLevelSystem: the configuration has no LevelContainer");
    return NextLevelIndex(*config->LevelContainer, *player, engine().random());
}

}  // namespace Orvane
