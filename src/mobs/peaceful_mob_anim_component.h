// PeacefulMobAnimComponent: the animator parameters a mob is driven by (walk and run bools,
// the coma trigger, and random picks from the angry, destroy and scared trigger lists).
#pragma once

#include <string>
#include <vector>

#include "host/anim/animator.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

class PeacefulMobAnimComponent : public host::Component {
    HOST_COMPONENT(PeacefulMobAnimComponent)

    // Takes the animator on the same object; throws when there is none.
    void InitializeVariables();
    void StartWalkAnim();
    void StopWalkAnim();
    void StartRunAnim();
    void StopRunAnim();
    void StartScareAnimation();
    void StartComaAnimation();
    void StartAngryAnimation();
    void StartDestroyAnimation();

    static void reflect(host::data::ClassBuilder<PeacefulMobAnimComponent>& b);

    std::string _walkBoolName;                         // level data
    std::string _runBoolName;                          // level data
    std::string _comaTriggerName;                      // level data
    std::vector<std::string> _angryTriggerNameList;    // level data, not empty
    std::vector<std::string> _destroyTriggerNameList;  // level data, not empty
    std::vector<std::string> _scaredTriggerNameList;   // level data, not empty
    host::Ref<host::anim::Animator> _animator;

private:
    // Throws when InitializeVariables has not run.
    host::anim::Animator& animator() const;
    // A uniformly random entry; an empty list is an error naming the field.
    const std::string& pick(const std::vector<std::string>& names, const char* field) const;
};

}  // namespace Orvane
