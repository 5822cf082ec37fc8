// NextLevelSystem: on entering the win state, reports the level complete; the next-level
// button then stores the next level index and restarts the scene.
#pragma once

#include <optional>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "level/next_level_button.h"

namespace Orvane {

class NextLevelSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(NextLevelSystem)
    // Subscribes to the button, then sends the progression event Complete.
    void OnInit() override;
    void NextLevelButtonPressed();
    // Puts the level after the won one into the record, drawn once for the button and a quit.
    void StoreNextLevel();
    void onDestroy() override;
    // The progression rule (see NextLevelIndex); may switch on player.IsLevelRandom.
    int GetNextLevel();

    static void reflect(host::data::ClassBuilder<NextLevelSystem>& b) {
        b.field("NextLevelButton", &NextLevelSystem::NextLevelButton).required();
    }

    host::Ref<Orvane::NextLevelButton> NextLevelButton;  // on the win screen; level data

private:
    // The button of the last OnInit and its subscription, dropped by the next.
    host::Ref<Orvane::NextLevelButton> subscribed_;
    int subscription_ = 0;
    int quitSubscription_ = 0;  // on Bootstrap::OnQuitEvent, while the win state is entered
    std::optional<int> nextLevel_;
};

}  // namespace Orvane
