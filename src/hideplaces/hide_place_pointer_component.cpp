/*
 * Shows and hides a set of animated marker parts as one. InitializeValues must run first: it gives
 * each part its animator and hides it, with _isPointing false to match. After that the flag
 * filters repeated calls, so a caller may ask every frame and the parts are touched only on a
 * change.
 */
#include "hideplaces/hide_place_pointer_component.h"

#include "framework/errors.h"
#include "host/anim/parameter_check.h"
#include "host/core/game_object.h"

namespace Orvane {

void HidePlacePointerPartComponent::InitializeValues() {
    _animator = &gameObject().requireComponent<host::anim::Animator>();
    Disable();
}

void HidePlacePointerPartComponent::Show() {
    gameObject().setActive(true);
    _animator->setBool(_animationBoolName, true);
}

void HidePlacePointerPartComponent::Disable() {
    // Hiding an Animator clears its triggers but keeps its bools, so this one is reset by hand and
    // the next Show() starts from false.
    _animator->setBool(_animationBoolName, false);
    gameObject().setActive(false);
}

void HidePlacePointerPartComponent::reflect(
    host::data::ClassBuilder<HidePlacePointerPartComponent>& b) {
    b.needs<host::anim::Animator>();
    b.field("_animationBoolName", &HidePlacePointerPartComponent::_animationBoolName)
        .checkedBy(host::anim::namesBoolParameter);
}

void HidePlacePointerComponent::InitializeValues() {
    for (auto& part : _pointerPartList) {
        RequiredPart(part, *this, "an entry of _pointerPartList").InitializeValues();
    }
    _isPointing = false;
}

void HidePlacePointerComponent::ShowPointer() {
    if (_isPointing) return;
    _isPointing = true;
    for (auto& part : _pointerPartList) part->Show();
}

void HidePlacePointerComponent::DisablePointer() {
    if (!_isPointing) return;
    _isPointing = false;
    for (auto& part : _pointerPartList) part->Disable();
}

void HidePlacePointerComponent::reflect(host::data::ClassBuilder<HidePlacePointerComponent>& b) {
    b.field("_pointerPartList", &HidePlacePointerComponent::_pointerPartList).required();
}

}  // namespace Orvane
