// GameSystemWithScreen<T>: a system bound to one screen class, fetched in its start step.
#pragma once

#include <type_traits>

#include "framework/game_system.h"
#include "framework/ui_manager.h"
#include "host/core/object.h"

namespace Orvane {

template <class T>
class GameSystemWithScreen : public GameSystem {
    static_assert(std::is_base_of_v<UIScreen, T>);

public:
    void start() override { screen = &UIManager::GetUIScreen<T>(); }

protected:
    host::Ref<T> screen;
};

}  // namespace Orvane
