/*
 * Keeps the list of root canvases, turns pointer and key input into calls on elements, and gathers
 * the draw items. frame() lays out first so that hit tests use current rectangles, then routes
 * pointers, then keys, and clears the input last. A press captures one handler for its pointer id,
 * and later events of that pointer go to the capture, not to what lies beneath it. ordered_ is
 * scratch space refilled by frame, collect, raycast and topButton, so its contents hold only until
 * the next of these calls.
 */
#include "host/ui/ui_system.h"

#include "host/core/engine.h"
#include "host/core/snapshot.h"
#include "host/ui/graphic.h"
#include "host/ui/pointer_handler.h"
#include "host/ui/rect_transform.h"
#include "host/ui/tree_walk.h"

namespace host::ui {

UiSystem::UiSystem(Engine& engine, input::Input& input) : engine_(engine), input_(input) {
    // Room for the screens a game switches on and off and the fingers on them, so neither
    // grows a list in play.
    constexpr std::size_t kCanvasRoom = 16, kCaptureRoom = 4;
    canvases_.reserve(kCanvasRoom);
    ordered_.reserve(kCanvasRoom);
    captures_.reserve(kCaptureRoom);
    // Canvases already enabled when the service is made are picked up here; later ones come in
    // through addCanvas, which skips repeats.
    for (Canvas* c : engine.scene().findAll<Canvas>())
        if (c->isActiveAndEnabled() && c->isRoot()) addCanvas(*c);
}

UiSystem& UiSystem::install(Engine& engine) {
    input::Input* in = engine.services().find<input::Input>();
    if (!in) in = &engine.services().emplace<input::Input>();
    UiSystem& ui = engine.services().emplace<UiSystem>(engine, *in);
    // The hook holds a plain reference, so the service must live as long as the hook can run.
    engine.addHook(FramePhase::Input, [&ui] { ui.frame(); });
    return ui;
}

void UiSystem::addCanvas(Canvas& c) {
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    if (!c.isRoot()) return;
    canvases_.emplace_back(&c);
    // Grows along with canvases_, so there is room for each registered canvas before a frame fills
    // the list.
    if (ordered_.capacity() < canvases_.capacity()) ordered_.reserve(canvases_.capacity());
}

void UiSystem::removeCanvas(Canvas& c) {
    // References whose canvas is gone are swept out in the same pass.
    std::erase_if(canvases_, [&c](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

int UiSystem::addClickObserver(std::function<void(Button&)> fn) {
    // The shared pointer keeps a copied record cheap and lets that copy hold the function alive
    // after its observer is removed.
    clickObservers_.push_back(
        {nextObserverId_, std::make_shared<const std::function<void(Button&)>>(std::move(fn))});
    return nextObserverId_++;
}

void UiSystem::removeClickObserver(int id) {
    std::erase_if(clickObservers_, [id](const ClickObserver& o) { return o.id == id; });
}

void UiSystem::notifyClick(Button& button) {
    // Those present at the click, though one may add or remove observers.
    forEachOfSnapshot(clickObservers_, [&](const ClickObserver& o) { (*o.fn)(button); });
}

void UiSystem::canvases(std::vector<Canvas*>& out) {
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) out.push_back(c);
}

void UiSystem::collect(render::DrawList& list) {
    Canvas::ordered(engine_, ordered_);
    Canvas::collectOrdered(ordered_, list);
}

UiSystem::Hit UiSystem::raycast(Vec2 windowPx) {
    Canvas::ordered(engine_, ordered_);
    Hit hit;
    // From the last canvas back, so the one on top is tried first; components on one object are
    // tried last to first too.
    for (auto i = ordered_.size(); i-- > 0;) {
        Canvas* canvas = ordered_[i];
        if (canvas->renderMode != RenderMode::ScreenSpace) continue;
        Vec2 p = canvas->screenToCanvas(windowPx);
        bool found = detail::findTopmost(canvas->transform(), [&](Transform& t) {
            const auto& comps = t.gameObject().components();
            for (auto c = comps.size(); c-- > 0;) {
                auto* g = componentCast<Graphic>(comps[c].get());
                // A graphic marked raycastTarget ends the search even if nothing handles it, so a
                // plain panel blocks the elements under it. handlerOf then looks for a handler on
                // the panel's object and its ancestors.
                if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
                RectTransform* rt = g->rectTransform();
                if (rt && rt->worldRect().contains(p)) {
                    hit = {g, canvas, p};
                    return true;
                }
            }
            return false;
        });
        if (found) return hit;
    }
    return hit;
}

Button* UiSystem::topButton(ButtonRole role) {
    Canvas::ordered(engine_, ordered_);
    Button* found = nullptr;
    // Unlike raycast, this covers world-space canvases too. The lambda's true ends only the walk
    // of one tree, so found has to stop the outer loop.
    for (auto i = ordered_.size(); i-- > 0 && !found;) {
        detail::findTopmost(ordered_[i]->transform(), [&](Transform& t) {
            for (Button* b : t.gameObject().getComponents<Button>())
                if (b->role == role && b->isActiveAndEnabled()) {
                    found = b;
                    return true;
                }
            return false;
        });
    }
    return found;
}

Component* UiSystem::handlerOf(Graphic* g) const {
    if (!g) return nullptr;
    for (GameObject* o = &g->gameObject(); o; o = o->parentObject()) {
        // A disabled handler is passed over and the climb goes on, so an enabled one further up
        // can take the press.
        for (const auto& c : o->components())
            if (componentCast<PointerHandler>(c.get()) && c->isActiveAndEnabled()) return c.get();
        // Checked after the components, so a handler on the root canvas object itself still
        // counts.
        if (Canvas* cv = o->getComponent<Canvas>(); cv && cv->isRoot()) break;
    }
    return nullptr;
}

UiSystem::Capture* UiSystem::captureOf(int pointerId) {
    for (auto& c : captures_)
        if (c.pointerId == pointerId) return &c;
    return nullptr;
}

void UiSystem::route(const input::PointerEvent& e) {
    using Phase = input::PointerEvent::Phase;
    // Points into captures_, so it must not be used after a push or an erase there.
    Capture* cap = captureOf(e.pointerId);
    auto handlerIn = [](Capture* c) -> PointerHandler* {
        // A handler disabled or destroyed since the press, or one whose canvas is gone, gets no
        // more events.
        if (!c || !c->handler || !c->canvas || !c->handler->isActiveAndEnabled()) return nullptr;
        return dynamic_cast<PointerHandler*>(c->handler.get());
    };
    switch (e.phase) {
        case Phase::Press: {
            // A second press with the same id and no release between them first ends the old one,
            // with overSelf false, so its handler is not left held down.
            if (PointerHandler* old = handlerIn(cap)) old->onPointerUp({e.pointerId, {}, false});
            std::erase_if(captures_, [&](const Capture& c) { return c.pointerId == e.pointerId; });
            Hit hit = raycast(e.position);
            Component* h = handlerOf(hit.graphic);
            if (!h) return;
            captures_.push_back({e.pointerId, Ref<Component>(h), Ref<Canvas>(hit.canvas)});
            dynamic_cast<PointerHandler*>(h)->onPointerDown({e.pointerId, hit.canvasPoint, true});
            return;
        }
        case Phase::Move:
            if (PointerHandler* h = handlerIn(cap))
                h->onPointerDrag({e.pointerId, cap->canvas->screenToCanvas(e.position), true});
            return;
        case Phase::Release:
        case Phase::Cancel: {
            if (!cap) return;
            PointerHandler* h = handlerIn(cap);
            Component* target = cap->handler.get();
            PointerData data{e.pointerId, {}, false};
            if (h && e.phase == Phase::Release) {
                data.position = cap->canvas->screenToCanvas(e.position);
                // Handlers are compared, not graphics: a press on a button's label let go over its
                // background still counts, as both resolve to the button. A cancel skips this and
                // leaves overSelf false.
                data.overSelf = handlerOf(raycast(e.position).graphic) == target;
            }
            // The capture goes even when its handler can no longer be called. cap is not valid
            // past this point, which is why h was fetched earlier.
            std::erase_if(captures_, [&](const Capture& c) { return c.pointerId == e.pointerId; });
            if (h) h->onPointerUp(data);
            return;
        }
    }
}

void UiSystem::frame() {
    Canvas::ordered(engine_, ordered_);
    for (Canvas* c : ordered_) c->layout();
    for (const auto& e : input_.pointerEvents()) route(e);
    if (input_.pressed(input::Action::Click))
        if (Button* b = topButton(ButtonRole::Action)) b->invokeClick();
    // Searches afresh after the action click, so a screen which that click switched is taken into
    // account.
    if (input_.pressed(input::Action::Pause))
        if (Button* b = topButton(ButtonRole::Pause)) b->invokeClick();
    input_.endFrame();
}

}  // namespace host::ui
