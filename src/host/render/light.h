// Light: the scene's directional light; it shines along its object's forward direction.
// Without one, the draw list keeps its default light.
#pragma once

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/render/draw_list.h"

namespace host::render {

class Light final : public Component {
    HOST_COMPONENT(Light)

    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.45f, 0.5f, 1};

    LightData toData() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(host::data::ClassBuilder<Light>& b) {
        b.field("color", &Light::color)
            .field("intensity", &Light::intensity)
            .field("ambient", &Light::ambient);
    }
};

}  // namespace host::render
