// PlayerVisionChangingSystem: colours the scare-radius disc while the monster hides, so it
// tells whether a tap would scare: with no mob in reach it pulses between green and red (or,
// with a _waitingColor, breathes softly in that colour: nothing to tap for yet); while the
// timing slider shows it fades, every frame, to the colour of the slider's zone.
// For players who cannot tell red from green (_colorBlindZones, on by default) the zones also
// differ in brightness and pattern: the disc and the slider's track use a light green and a
// dark red, and the track's red part is striped.
#pragma once

#include <memory>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/math.h"
#include "host/render/mesh_renderer.h"
#include "host/ui/sprite.h"

namespace Orvane {

class PlayerVisionChangingSystem : public GameSystem, public IIniting, public IUpdating {
    HOST_COMPONENT(PlayerVisionChangingSystem)
    // Finds the renderer of the monster's disc (and styles the slider's track when
    // _colorBlindZones is on). Throws when the monster, its disc or the renderer is missing.
    void OnInit() override;
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<PlayerVisionChangingSystem>& b);

    // The colours the disc fades to, with the colour-blind choice applied.
    host::Color GreenZoneColor() const;
    host::Color RedZoneColor() const;

    host::Ref<host::render::MeshRenderer> _playerVisionDrawRenderer;
    float _changeColorDuration = 0.1f;  // seconds, a fade that follows the slider's zone
    float _flickeringDurations = 0.5f;  // seconds, one leg of the pulse
    host::Color _greenZoneColor{0, 1, 0, 1};
    host::Color _redZoneColor{1, 0, 0, 1};
    bool _isFlickerGreen = false;  // the last finished pulse leg ended on green
    bool _isFlickerDone = true;    // no pulse leg is running

    bool _colorBlindZones = true;
    host::Color _colorBlindGreenColor{0.6f, 1, 0.5f, 1};     // light: reads bright in grey
    host::Color _colorBlindRedColor{0.42f, 0.04f, 0.1f, 1};  // dark: reads dark in grey
    std::shared_ptr<host::ui::Sprite> _redZonePattern;       // stripes for the track's red part
    host::Color _waitingColor{0, 0, 0, 0};  // the disc with nobody in reach; unset at alpha 0

private:
    void FadeTo(host::Color color, float duration, bool pulseLeg);
    // The two ends of the pulse with nobody in reach.
    host::Color PulseHigh() const;
    host::Color PulseLow() const;
    void StyleSliderTrack();
};

}  // namespace Orvane
