/*
 * Each frame turns the arrow toward the main camera and, once the moving flag is set, shifts its
 * picture's local height along a sine of level time. The two parts are independent, so an arrow
 * that does not bob still turns.
 */
#include "tutorial/arrow_pointer_component.h"

#include <cmath>

#include "host/core/engine.h"
#include "host/core/transform.h"
#include "host/render/camera.h"

namespace Orvane {

void ArrowPointerComponent::StartArrowMoving() {
    if (_arrow) _arrow->color = host::Color::white();
    _isArrowMoving = true;
}

void ArrowPointerComponent::update() {
    if (auto* camera = host::render::Camera::main(scene())) {
        const host::Vec3 toArrow = transform().position() - camera->transform().position();
        const host::Quat facing = host::Quat::lookRotation(-toArrow);
        // Keeping the yaw alone stops a camera above the arrow from tilting it.
        transform().setRotation(host::Quat::euler(0, facing.eulerAngles().y, 0));
    }
    if (!_isArrowMoving || !_arrow) return;
    const auto s = static_cast<float>(
        std::sin(engine().time().levelTime * static_cast<double>(_arrowSpeedMultiplier)));
    host::Transform& picture = _arrow->transform();
    host::Vec3 p = picture.localPosition();
    // Maps the sine from -1..1 onto the range: for heights 1 to 3, a sine of 0.5 gives 1 + 1.5 *
    // 0.5 * 2 = 2.5.
    p.y = _arrowYMovingRange.x + (s + 1) * 0.5f * (_arrowYMovingRange.y - _arrowYMovingRange.x);
    picture.setLocalPosition(p);
}

void ArrowPointerComponent::reflect(host::data::ClassBuilder<ArrowPointerComponent>& b) {
    b.field("_arrow", &ArrowPointerComponent::_arrow)
        .required()
        .field("_arrowYMovingRange", &ArrowPointerComponent::_arrowYMovingRange)
        .field("_arrowSpeedMultiplier", &ArrowPointerComponent::_arrowSpeedMultiplier)
        .field("_isArrowMoving", &ArrowPointerComponent::_isArrowMoving);
}

}  // namespace Orvane
