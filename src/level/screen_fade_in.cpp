/*
 * Makes the Image on the same object opaque at scene start, keeping its red, green and blue, then
 * fades its alpha to 0 in unscaled time.
 */
#include "level/screen_fade_in.h"

#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/tween/tween_service.h"
#include "host/ui/image.h"

namespace Orvane {

void ScreenFadeIn::start() {
    auto& veil = gameObject().requireComponent<host::ui::Image>();
    // Even a fully faded veil still covers the screen and could catch clicks meant for what lies
    // beneath.
    veil.raycastTarget = false;
    host::Color c = veil.color;
    c.a = 1;
    veil.color = c;
    // The getter and setter run after start returns, so they hold a pointer to the Image, which
    // must outlive the fade.
    host::ui::Image* image = &veil;
    engine()
        .services()
        .get<host::tween::TweenService>()
        .fadeAlpha(
            veil, [image] { return image->color; }, [image](host::Color v) { image->color = v; }, 0,
            _duration)
        .setOwner(*this)
        .setUnscaled();
}

}  // namespace Orvane
