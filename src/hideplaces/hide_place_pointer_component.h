// HidePlacePointerComponent: animated marker parts over a hide place, shown while the
// monster is near and outside; HidePlacePointerPartComponent is one such part.
#pragma once

#include <string>
#include <vector>

#include "host/anim/animator.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class HidePlacePointerPartComponent : public host::Component {
    HOST_COMPONENT(HidePlacePointerPartComponent)

    void InitializeValues();  // takes the animator, then Disable()
    void Show();
    void Disable();

    static void reflect(host::data::ClassBuilder<HidePlacePointerPartComponent>& b);

    std::string _animationBoolName;  // level data
    host::Ref<host::anim::Animator> _animator;
};

class HidePlacePointerComponent : public host::Component {
    HOST_COMPONENT(HidePlacePointerComponent)

    void InitializeValues();
    void ShowPointer();
    void DisablePointer();
    bool IsPointing() const { return _isPointing; }

    static void reflect(host::data::ClassBuilder<HidePlacePointerComponent>& b);

    std::vector<host::Ref<HidePlacePointerPartComponent>> _pointerPartList;  // level data
    bool _isPointing = false;
};

}  // namespace Orvane
