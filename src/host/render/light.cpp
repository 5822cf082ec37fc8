/*
 * Keeps the light registered with the RenderModel while it is enabled and packs its settings into
 * LightData.
 */
#include "host/render/light.h"

#include "host/core/engine.h"
#include "host/core/transform.h"
#include "host/render/render_model.h"

namespace host::render {

LightData Light::toData() const {
    LightData d;
    d.direction = transform().forward();
    // Intensity scales red, green and blue without a clamp; alpha and ambient are unaffected.
    d.color = Color{color.r * intensity, color.g * intensity, color.b * intensity, color.a};
    d.ambient = ambient;
    return d;
}

void Light::onEnable() {
    if (auto* model = engine().services().find<RenderModel>()) model->add(*this);
}

void Light::onDisable() {
    if (auto* model = engine().services().find<RenderModel>()) model->remove(*this);
}

}  // namespace host::render
