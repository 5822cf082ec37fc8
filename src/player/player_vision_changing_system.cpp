#include "player/player_vision_changing_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/engine.h"
#include "host/tween/tween_service.h"
#include "host/ui/image.h"
#include "mobs/vision_draw_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/scare_screen.h"

namespace Orvane {

namespace {

HideableComponent& Monster(const GameData& game, const char* step) {
    if (!game.Player || !game.Player->HideableComponent)
        throw BrokenInvariant(std::string("PlayerVisionChangingSystem.") + step +
                              ": no monster with a HideableComponent loaded");
    return *game.Player->HideableComponent;
}

// The zone's hue on a track part, keeping the part's own opacity (the disc's colours are
// see-through, the track is not).
host::Color Tint(host::Color zone, host::Color part) {
    // A zone of (0.42, 0.04, 0.1, 1) on a part with opacity 0.8 gives (0.42, 0.04, 0.1, 0.8).
    return {zone.r, zone.g, zone.b, part.a};
}

}  // namespace

void PlayerVisionChangingSystem::OnInit() {
    HideableComponent& monster = Monster(*game, "OnInit");
    if (!monster.RadiusDraw)
        throw MisconfiguredData("PlayerVisionChangingSystem: the monster " +
                                monster.gameObject().path() + " has no RadiusDraw");
    _playerVisionDrawRenderer = monster.RadiusDraw->getComponent<host::render::MeshRenderer>();
    if (!_playerVisionDrawRenderer)
        throw MisconfiguredData("PlayerVisionChangingSystem: the disc " +
                                monster.RadiusDraw->gameObject().path() + " has no MeshRenderer");
    // The disc's own material copy is made now, not at its first fade in play.
    _playerVisionDrawRenderer->material();
    if (_colorBlindZones) StyleSliderTrack();
}

void PlayerVisionChangingSystem::OnUpdate() {
    // A fade that is running when the monster comes out goes on to its end.
    if (!Monster(*game, "OnUpdate").IsHiding) return;
    if (!game->ScareScreen || !game->ScareScreen->ScareSlider)
        throw BrokenInvariant("PlayerVisionChangingSystem: no scare screen with a slider loaded");
    const ScareSlider& slider = *game->ScareScreen->ScareSlider;
    if (slider.gameObject().activeSelf()) {
        // A fresh fade every frame, from the colour of the moment; earlier ones run on.
        FadeTo(slider.IsInGreenZone() ? GreenZoneColor() : RedZoneColor(), _changeColorDuration,
               false);
        return;
    }
    if (!_isFlickerDone) return;
    _isFlickerDone = false;
    FadeTo(_isFlickerGreen ? PulseLow() : PulseHigh(), _flickeringDurations, true);
}

void PlayerVisionChangingSystem::FadeTo(host::Color color, float duration, bool pulseLeg) {
    host::render::MeshRenderer* renderer = _playerVisionDrawRenderer.get();
    if (!renderer) throw BrokenInvariant("PlayerVisionChangingSystem: OnInit has not run");
    auto& tweens = engine().services().get<host::tween::TweenService>();
    host::tween::Tween fade =
        tweens
            .fadeColor(
                *renderer, [renderer] { return renderer->material()->color; },
                [renderer](host::Color c) { renderer->material()->color = c; }, color, duration)
            .setOwner(*this);
    if (!pulseLeg) return;
    // The leg to red counts as done only when it completes; the leg to green also when it is
    // stopped early.
    if (_isFlickerGreen)
        fade.onComplete([this] {
            _isFlickerGreen = false;
            _isFlickerDone = true;
        });
    else
        fade.onKill([this] {
            _isFlickerGreen = true;
            _isFlickerDone = true;
        });
}

host::Color PlayerVisionChangingSystem::GreenZoneColor() const {
    return _colorBlindZones ? _colorBlindGreenColor : _greenZoneColor;
}

host::Color PlayerVisionChangingSystem::RedZoneColor() const {
    return _colorBlindZones ? _colorBlindRedColor : _redZoneColor;
}

// With a waiting colour the disc breathes in it, between full and a faint copy, so a disc
// with nobody in reach does not look like a tap's verdict; without one it pulses green-red.
host::Color PlayerVisionChangingSystem::PulseHigh() const {
    return _waitingColor.a > 0 ? _waitingColor : GreenZoneColor();
}

host::Color PlayerVisionChangingSystem::PulseLow() const {
    if (_waitingColor.a <= 0) return RedZoneColor();
    host::Color faint = _waitingColor;
    faint.a *= 0.35f;
    return faint;
}

// Returns quietly when no scare screen is loaded yet, so the track is styled only if
// ScareScreenLoadingSystem has run before this system's OnInit.
void PlayerVisionChangingSystem::StyleSliderTrack() {
    if (!game->ScareScreen || !game->ScareScreen->ScareSlider) return;
    const ScareSlider& slider = *game->ScareScreen->ScareSlider;
    // Each background is optional, and so is its Image; a part lacking either keeps its look.
    if (slider._greenBackground)
        if (auto* image = slider._greenBackground->getComponent<host::ui::Image>())
            image->color = Tint(GreenZoneColor(), image->color);
    if (slider._redBackground)
        if (auto* image = slider._redBackground->getComponent<host::ui::Image>()) {
            image->color = Tint(RedZoneColor(), image->color);
            // Without a pattern the red part keeps its sprite and differs by colour alone.
            if (_redZonePattern) image->sprite = _redZonePattern;
        }
}

void PlayerVisionChangingSystem::reflect(host::data::ClassBuilder<PlayerVisionChangingSystem>& b) {
    b.field("_playerVisionDrawRenderer", &PlayerVisionChangingSystem::_playerVisionDrawRenderer)
        .field("_changeColorDuration", &PlayerVisionChangingSystem::_changeColorDuration)
        .field("_flickeringDurations", &PlayerVisionChangingSystem::_flickeringDurations)
        .field("_greenZoneColor", &PlayerVisionChangingSystem::_greenZoneColor)
        .field("_redZoneColor", &PlayerVisionChangingSystem::_redZoneColor)
        .field("_isFlickerGreen", &PlayerVisionChangingSystem::_isFlickerGreen)
        .field("_isFlickerDone", &PlayerVisionChangingSystem::_isFlickerDone)
        .field("_colorBlindZones", &PlayerVisionChangingSystem::_colorBlindZones)
        .field("_colorBlindGreenColor", &PlayerVisionChangingSystem::_colorBlindGreenColor)
        .field("_colorBlindRedColor", &PlayerVisionChangingSystem::_colorBlindRedColor)
        .field("_redZonePattern", &PlayerVisionChangingSystem::_redZonePattern)
        .field("_waitingColor", &PlayerVisionChangingSystem::_waitingColor);
}

}  // namespace Orvane
