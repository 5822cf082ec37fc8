// ScareAnimComponent: the monster jumping out of a hide place at the mobs it scared. The
// scared mobs pass out when its animator leaves the scare state (ScareAnimationEnd).
#pragma once

#include <string>
#include <vector>

#include "framework/link.h"
#include "host/anim/animator.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class PeacefulMobComponent;
class HideableComponent;

class ScareAnimComponent : public host::Component {
    HOST_COMPONENT(ScareAnimComponent)

    // Takes the animator on the same object and hides the object.
    void InitializeValues();
    void StartScareAnimation();
    void StopScareAnimation();
    bool IsScaring() const { return _isScaring; }

    static void reflect(host::data::ClassBuilder<ScareAnimComponent>& b);

    std::vector<Link<PeacefulMobComponent>> ScaredMobs;
    Link<HideableComponent> ScareMonster;
    std::string ScareAnimTriggerName;  // level data
    host::Ref<host::anim::Animator> _animator;
    bool _isScaring = false;
};

}  // namespace Orvane
