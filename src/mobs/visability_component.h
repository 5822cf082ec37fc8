// VisabilityComponent: a mob's two senses of the monster: sight (a horizontal cone with a
// clear line) and feel (a 3D radius with a clear line), and the two sectors that show them.
#pragma once

#include "host/core/component.h"
#include "host/core/transform.h"
#include "host/data/registry.h"
#include "mobs/vision_draw_component.h"

namespace Orvane {

class VisabilityComponent : public host::Component {
    HOST_COMPONENT(VisabilityComponent)

    bool CanSee(const host::Transform& target) const;
    bool CanFeel(const host::Transform& target) const;
    // Feel sector (360 - sight angle, feel radius), then the sight sector.
    void DrawVisions();
    void TurnOffDraws();
    void TurnOnDraws();
    float VisionDistance() const { return _visionDistance; }
    float VisionAngle() const { return _visionAngle; }

    void start() override;  // DrawVisions before the first frame

    static void reflect(host::data::ClassBuilder<VisabilityComponent>& b);

    float _visionDistance = 0;                            // level data, horizontal reach
    float _visionAngle = 0;                               // level data, full opening, degrees
    float _feelDistance = 0;                              // level data, 3D radius
    host::Ref<VisionDrawComponent> _visionDrawComponent;  // level data
    host::Ref<VisionDrawComponent> _feelDrawComponent;    // level data

private:
    // Throws when the level data left the draw component out.
    VisionDrawComponent& draw(const host::Ref<VisionDrawComponent>& which, const char* field) const;
};

}  // namespace Orvane
