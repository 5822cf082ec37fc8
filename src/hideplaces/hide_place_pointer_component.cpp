#include "hideplaces/hide_place_pointer_component.h"

#include <stdexcept>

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
    _animator->setBool(_animationBoolName, false);
    gameObject().setActive(false);
}

void HidePlacePointerPartComponent::reflect(
    host::data::ClassBuilder<HidePlacePointerPartComponent>& b) {
    b.field("_animationBoolName", &HidePlacePointerPartComponent::_animationBoolName)
        .checkedBy(host::anim::namesBoolParameter);
}

void HidePlacePointerComponent::InitializeValues() {
    for (auto& part : _pointerPartList) {
        if (!part)
            throw std::runtime_error("HidePlacePointerComponent on " + gameObject().path() +
                                     ": an entry of _pointerPartList is not set");
        part->InitializeValues();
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
    b.field("_pointerPartList", &HidePlacePointerComponent::_pointerPartList);
}

}  // namespace Orvane
