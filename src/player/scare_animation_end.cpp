/*
 * Closes a scare when the animator leaves the state: the listed mobs pass out, the monster, if
 * set, is flagged to appear, and the scare component is reset.
 */
#include "player/scare_animation_end.h"

#include "framework/errors.h"
#include "host/anim/animator.h"
#include "host/core/game_object.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"

namespace Orvane {

void ScareAnimationEnd::onStateExit(host::anim::Animator& animator, std::string_view) {
    if (!_scareAnim) _scareAnim = animator.getComponent<ScareAnimComponent>();
    if (!_scareAnim)
        throw MisconfiguredData("ScareAnimationEnd on " + animator.gameObject().path() +
                                ": no ScareAnimComponent on the animator's object");
    for (auto& mob : _scareAnim->ScaredMobs)
        if (mob) mob->PassOut();
    if (HideableComponent* monster = _scareAnim->ScareMonster.get()) monster->IsAppearing = true;
    // Comes last, because stopping empties ScaredMobs, which the loop above reads.
    _scareAnim->StopScareAnimation();
}

}  // namespace Orvane
