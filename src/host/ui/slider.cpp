/*
 * Keeps a number within two limits and turns it into horizontal anchors, so the fill and handle
 * follow the track's width without being recomputed when it is resized.
 */
#include "host/ui/slider.h"

#include <algorithm>

namespace host::ui {

void Slider::reflect(data::ClassBuilder<Slider>& b) {
    b.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value_, data::Access::Public)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect);
}

float Slider::value() const {
    // The limits may be given in reverse: with minValue 10, maxValue 0 and value 2, the clamp runs
    // over 0..10 and normalizedValue gives (2 - 10) / (0 - 10) = 0.8.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return clamp(value_, lo, hi);
}

void Slider::setValue(float v) {
    value_ = v;
    value_ = value();
    apply();
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::apply() {
    float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

}  // namespace host::ui
