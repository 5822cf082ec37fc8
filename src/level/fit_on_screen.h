// FitOnScreen: keeps a panel whole on a short screen (a landscape window, a small phone): it
// shrinks the panel, its offset from the centre with it, until the panel and what stands out
// above it (_overhang, a ribbon) fit inside the canvas with _margin to spare; full size
// wherever it fits. Fitted when shown, before a pop-in on the same object starts from it, and
// again when the canvas changes shape.
#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"

namespace Orvane {

// The scale that fits a box of size, offset from the centre by offset, with overhang above
// it, into a canvas of canvasSize less margin on every side: at most 1.
float FitScale(host::Vec2 size, host::Vec2 offset, float overhang, host::Vec2 canvasSize,
               float margin);

class FitOnScreen : public host::Component {
    HOST_COMPONENT(FitOnScreen)

    void onEnable() override { Fit(); }
    void lateUpdate() override;

    static void reflect(host::data::ClassBuilder<FitOnScreen>& b) {
        b.field("_overhang", &FitOnScreen::_overhang).field("_margin", &FitOnScreen::_margin);
    }

    float _overhang = 0;  // canvas units above the panel's top
    float _margin = 24;   // canvas units

private:
    void Fit();

    bool placed_ = false;
    host::Vec2 home_;      // the panel's own anchored position
    host::Vec2 fittedTo_;  // the canvas size of the last fit
};

}  // namespace Orvane
