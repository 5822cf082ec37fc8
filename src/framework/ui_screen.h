// Screens: a UIScreen shows and hides its panel object for one game state and hides or shows
// other interface elements as it opens or closes. Its component sits on an always-active
// object; only the panel is switched.
#pragma once

#include <memory>
#include <vector>

#include "framework/egamestate.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/sprite.h"

namespace Orvane {

class IUIElement {
public:
    virtual ~IUIElement() = default;
    virtual void Refresh() = 0;
};

class IUIScreen : public IUIElement {
public:
    virtual EGamestate Type() const = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

class UIScreen : public host::Component, public IUIScreen {
    HOST_COMPONENT(UIScreen)

    // Creation: takes the panel from the first child when getScreenFromChild is set (throws
    // when there is no child; screen then keeps its configured value).
    void awake() override;

    // Hides elementsToHideOnOpen, then shows the panel. No check of the current state.
    virtual void Open() override;
    // Shows elementsToShowOnHide, then hides the panel.
    virtual void Close() override;
    virtual void Refresh() override {}
    // Hook for subclasses to bind their widgets; called once by the manager at creation.
    virtual void Subscribe() {}

    EGamestate Type() const override { return type; }
    bool UseBackground() const { return useBackground; }
    host::Color BackgroundColor() const { return backgroundColor; }
    const std::shared_ptr<host::ui::Sprite>& BackgroundSprite() const { return backgroundSprite; }

    static void reflect(host::data::ClassBuilder<UIScreen>& b);

    // Settings
    EGamestate type = EGamestate::Loading;
    bool getScreenFromChild = true;
    host::Ref<host::GameObject> screen;
    // Background
    bool useBackground = false;
    host::Color backgroundColor{0, 0, 0, 0};
    std::shared_ptr<host::ui::Sprite> backgroundSprite;
    // Elements (the switches are authoring aids; the lists apply whenever they have entries)
    bool hideElementsOnOpen = false;
    bool showElementsOnHide = false;
    std::vector<host::Ref<host::GameObject>> elementsToHideOnOpen;
    std::vector<host::Ref<host::GameObject>> elementsToShowOnHide;
};

// The tap-to-start screen; reachable through UIManager::GetUIScreen<TapToStartScreen>().
class TapToStartScreen : public UIScreen {
    HOST_COMPONENT(TapToStartScreen)
    void Subscribe() override {}
};

}  // namespace Orvane
