#include "player/hiding_view_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/scene.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/scare_screen.h"

namespace Orvane {

void HidingViewSystem::OnInit() {
    // Play is entered again after the tutorial's start card: the offsets noted the first time
    // are the walking ones.
    if (camera_) return;
    camera_ = scene().findFirst<host::render::VirtualCamera>();
    if (!camera_) throw MisconfiguredData("HidingViewSystem: the scene has no VirtualCamera");
    followOffset_ = camera_->followOffset;
    lookAtOffset_ = camera_->lookAtOffset;
    walkingInset_ = camera_->confineBottomInset;
}

void HidingViewSystem::OnUpdate() {
    if (!game->Player || !game->Player->HideableComponent)
        throw BrokenInvariant("HidingViewSystem: no player loaded before the first frame");
    host::render::VirtualCamera* camera = camera_.get();
    if (!camera) return;
    // The controls go as soon as the scare is tapped, a second before the monster is out:
    // the view comes back with them, so no empty band stays under the room while it jumps.
    const bool hiding = game->Player->HideableComponent->IsHiding && game->ScareScreen &&
                        game->ScareScreen->gameObject().activeSelf();
    if (hiding == hiding_) return;
    hiding_ = hiding;
    const host::Vec3 back{0, 0, hiding ? -_stepBack : 0};
    camera->followOffset = followOffset_ + back;
    camera->lookAtOffset = lookAtOffset_ + back;
    camera->confineBottomInset = hiding ? _bottomInset : walkingInset_;
}

}  // namespace Orvane
