// A headless engine with the interface service and one screen canvas, plus helpers to build
// elements and to press the window at canvas points.
#pragma once

#include <string>
#include <vector>

#include "host/core/engine.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_system.h"

namespace uitest {

inline host::EngineOptions windowOf(int w, int h) {
    host::EngineOptions o;
    o.screenWidth = w;
    o.screenHeight = h;
    return o;
}

struct UiFixture {
    host::Engine engine;
    host::ui::UiSystem& ui;
    host::input::Input& input;
    host::ui::Canvas* canvas;
    std::vector<std::string> clicks;  // objects named by "click" trace events

    explicit UiFixture(int w = 1080, int h = 1920)
        : engine(windowOf(w, h)), ui(host::ui::UiSystem::install(engine)), input(ui.input()) {
        canvas = makeCanvas("Canvas", 0);
        engine.trace().listen([this](std::string_view type, const nlohmann::json& f) {
            if (type == "click") clicks.push_back(f.at("object").get<std::string>());
        });
    }

    host::ui::Canvas* makeCanvas(const std::string& name, int order) {
        auto* o = engine.scene().createObject(name);
        o->addComponent<host::ui::RectTransform>();
        auto* c = o->addComponent<host::ui::Canvas>();
        c->sortingOrder = order;
        return c;
    }

    // An element anchored at one point of its parent (min == max) or stretched between two.
    host::ui::RectTransform* element(const std::string& name, host::Component* parent,
                                     host::Vec2 anchorMin, host::Vec2 anchorMax, host::Vec2 pos,
                                     host::Vec2 size) {
        auto* o = engine.scene().createObject(name, &parent->transform());
        auto* rt = o->addComponent<host::ui::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    // An image whose rectangle spans min..max in canvas units (bottom-left anchored).
    host::ui::Image* box(const std::string& name, host::Component* parent, host::Vec2 min,
                         host::Vec2 max) {
        auto* rt = element(name, parent, {0, 0}, {0, 0}, {}, max - min);
        rt->pivot = {0, 0};
        rt->anchoredPosition = min;
        return rt->gameObject().addComponent<host::ui::Image>();
    }

    // Window pixels of a canvas point of the main canvas.
    host::Vec2 px(host::Vec2 canvasPoint) const {
        float s = canvas->scaleFactor();
        return {canvasPoint.x * s, engine.screenSize().y - canvasPoint.y * s};
    }
    void frame() { engine.step(1.0f / 60); }
    void press(host::Vec2 p, int id = 0) { input.pointerPress(id, px(p)); }
    void move(host::Vec2 p, int id = 0) { input.pointerMove(id, px(p)); }
    void release(host::Vec2 p, int id = 0) { input.pointerRelease(id, px(p)); }
    void tap(host::Vec2 p, int id = 0) {
        press(p, id);
        release(p, id);
        frame();
    }
};

}  // namespace uitest
