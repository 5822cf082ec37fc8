// UIManager: finds the scene's screens at creation and opens and closes them by game state;
// drives the shared background image, whose visibility, picture and colour follow the screen
// last opened exclusively. The maps are static and replaced at each scene start.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/egamestate.h"
#include "framework/ui_screen.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/image.h"

namespace Orvane {

class UIManager : public host::Component {
    HOST_COMPONENT(UIManager)

    // Collects the screens on active objects; a duplicate type or subclass throws and leaves
    // the maps as they were.
    void awake() override;

    // Closes every screen, then opens the one of type (if any) and sets the background.
    static void OpenScreen(EGamestate type);
    // Opens the screen of type on top; throws std::out_of_range when there is none.
    static void OpenScreenAdditionaly(EGamestate type);
    static void CloseScreen(EGamestate type);
    static UIScreen& GetUIScreen(EGamestate type);
    template <class T>
    static T& GetUIScreen() {
        auto it = uiScreens.find(std::type_index(typeid(T)));
        if (it == uiScreens.end() || !it->second)
            throw std::out_of_range(std::string("no screen of class ") + host::classNameOf<T>());
        return static_cast<T&>(*it->second.get());
    }
    static void ChangeBackground(std::shared_ptr<host::ui::Sprite> sprite, host::Color color);
    static void ChangeBackground(std::shared_ptr<host::ui::Sprite> sprite) {
        ChangeBackground(std::move(sprite), host::Color::white());
    }

    // Authoring aids.
    void ShowPreview();
    void HidePreview();
    void HidePreview(const std::vector<UIScreen*>& screens);

    static void reflect(host::data::ClassBuilder<UIManager>& b);
    // Forgets the maps and the background (a new run in the same process, or a test).
    static void Reset();

    // Settings
    host::Ref<host::ui::Image> backgroundScreen;
    EGamestate previewScreen = EGamestate::Loading;

    // By type, in key order.
    static std::map<EGamestate, host::Ref<UIScreen>> stateScreens;
    static std::unordered_map<std::type_index, host::Ref<UIScreen>> uiScreens;
    static host::Ref<host::ui::Image> background;

private:
    static UIScreen& screenOf(EGamestate type);
};

}  // namespace Orvane
