// ArrowPointerComponent: the in-world arrow that shows the way to the hide place. It turns
// to face the camera about the vertical axis only, and once started its picture bobs up and
// down on the level clock (so it stands still while the game is frozen).
#pragma once

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/image.h"

namespace Orvane {

class ArrowPointerComponent : public host::Component {
    HOST_COMPONENT(ArrowPointerComponent)

    // The picture becomes opaque white and starts to bob.
    void StartArrowMoving();

    void update() override;

    static void reflect(host::data::ClassBuilder<ArrowPointerComponent>& b);

    host::Ref<host::ui::Image> _arrow;     // level data: the picture whose height bobs
    host::Vec2 _arrowYMovingRange{-1, 1};  // lowest and highest local height
    float _arrowSpeedMultiplier = 3;       // radians per second of the level clock
    bool _isArrowMoving = false;
};

}  // namespace Orvane
