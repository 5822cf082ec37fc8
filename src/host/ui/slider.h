// Slider: a value between minValue and maxValue (0..1 by default) shown by a fill rectangle that
// stretches from the left edge to the value's fraction of the track, and an optional handle at
// that fraction. Set from code; it does not follow the pointer.
#pragma once

#include "host/core/component.h"
#include "host/core/object.h"
#include "host/data/registry.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

class Slider : public Component {
    HOST_COMPONENT(Slider)

    float minValue = 0;
    float maxValue = 1;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    static void reflect(data::ClassBuilder<Slider>& b);

    float value() const;
    // Clamped to [minValue, maxValue]; moves the fill and handle at once.
    void setValue(float v);
    // 0..1 along the track.
    float normalizedValue() const;
    // Places the fill and handle for the current value (also done each frame before drawing).
    void apply();

private:
    float value_ = 0;
};

}  // namespace host::ui
