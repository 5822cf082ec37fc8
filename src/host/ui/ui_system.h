// UiSystem: the interface service of a run. In the Input phase it lays out the canvases, routes
// pointer events to the topmost active element that takes pointer input, and turns the action
// and pause keys into clicks of the topmost active button marked for them. Each frame the front
// end (or render model) calls collect to get the interface as draw items.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/core/object.h"
#include "host/input/input.h"
#include "host/render/draw_list.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"

namespace host {
class Engine;
}

namespace host::ui {

class Graphic;

class UiSystem {
public:
    UiSystem(Engine& engine, input::Input& input);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Provides the Input service (unless there is one) and this service, and runs frame() in
    // the engine's Input phase.
    static UiSystem& install(Engine& engine);

    // Input phase: layout, pointer routing, action keys; then clears the input's frame events.
    void frame();
    // Appends the interface of the frame to list (see Canvas::collectAll).
    void collect(render::DrawList& list);

    struct Hit {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        Vec2 canvasPoint;  // in units of canvas
    };
    // The topmost element under a window point (pixels, origin top left) that takes pointer
    // input, over screen-space canvases; graphic is null when there is none.
    Hit raycast(Vec2 windowPx);
    // The topmost active button with this role, or null.
    Button* topButton(ButtonRole role);

    // Root canvases register themselves while enabled.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void canvases(std::vector<Canvas*>& out);

    input::Input& input() { return input_; }

    // Tells the observers of every click (ClickBinding::bindEveryClick) of this click.
    void notifyClick(Button& button);
    // Expires when the service goes, so a binding outliving it lets it be.
    std::weak_ptr<const void> life() const { return life_; }

private:
    friend class ClickBinding;
    // Told of every click of every button, before the button's own listeners. Returns an id
    // for removeClickObserver.
    int addClickObserver(std::function<void(Button&)> fn);
    void removeClickObserver(int id);

    struct Capture {
        int pointerId;
        Ref<Component> handler;
        Ref<Canvas> canvas;
    };
    void route(const input::PointerEvent& e);
    Component* handlerOf(Graphic* g) const;
    Capture* captureOf(int pointerId);

    Engine& engine_;
    input::Input& input_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> ordered_;
    std::vector<Capture> captures_;
    struct ClickObserver {
        int id = 0;
        std::shared_ptr<const std::function<void(Button&)>> fn;
    };
    std::vector<ClickObserver> clickObservers_;
    int nextObserverId_ = 1;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace host::ui
