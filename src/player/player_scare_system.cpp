/*
 * Resolves a tap on the scare button. The slider is read once, that reading is applied to each mob
 * the monster can scare, and the result goes to the feedback and the trace. Outcomes are passed on
 * as state: mobs become scared or angry, the hide place gets its victims, and IsAppearing asks for
 * the monster to come out.
 */
#include "player/player_scare_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "framework/player_data.h"
#include "hideplaces/hide_place_component.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/haptics/haptics.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/scare_feedback.h"
#include "player/scare_screen.h"

namespace Orvane {

void PlayerScareSystem::OnInit() {
    if (!game->ScareScreen || !game->Player || !game->Player->HideableComponent)
        throw BrokenInvariant(
            "PlayerScareSystem: the player and the scare screen must be loaded before it");
    scareClick_.bind(*game->ScareScreen->ScareButton, [this] { PlayerScare(); });
}

void PlayerScareSystem::PlayerScare() {
    HideableComponent& m = *game->Player->HideableComponent;
    // The button only means something from inside a hide place.
    if (!m.IsHiding) return;
    HidePlaceComponent& p = *m.HidingPlace;
    ScareScreen& screen = *game->ScareScreen;
    ScareSlider& slider = *screen.ScareSlider;

    screen.gameObject().setActive(false);
    // Value, zone and grade are taken before StopSliderMove, so that they describe the slider at
    // the moment of the tap.
    const float value = slider.Value();
    // Read once: every mob within reach shares one outcome.
    const bool green = slider.IsInGreenZone();
    const ScareGrade grade = slider.Grade();
    slider.StopSliderMove();

    int inReach = 0;
    for (auto& link : game->PeacefulMobList) {
        PeacefulMobComponent* mob = link.get();
        if (!mob || !m.CanScare(*mob)) continue;
        ++inReach;
        if (green) {
            mob->BecomeScared();
            game->ScaredMobs += 1;
            // The sound setting, the mob and the monster are handed to the hide place before
            // StartScare. This block runs once per mob: with three in reach, ScaredMobs goes from
            // 4 to 7.
            p.SetIsSoundOn(player->IsSoundOn);
            p.AddScaredMob(mob);
            p.SetScaryingMonster(&m);
            p.StartScare();
        } else {
            mob->IsAngry = true;
            m.IsAppearing = true;
        }
    }
    if (inReach > 0) {
        if (player->IsVibroOn) engine().services().get<host::haptics::Haptics>().heavyImpact();
        // A hit sounds from the hide place's scare; a miss has its own sound.
        if (!green && player->IsSoundOn)
            host::audio::playOneShot(screen, screen._missAudioClip, 0.8f);
    } else {
        // With nobody in reach the zone does not matter: even a green tap brings the monster out,
        // with no vibration, miss sound or feedback.
        m.IsAppearing = true;
    }
    // Three mobs in reach give 3 on green and 0 on red, so the feedback can tell a miss from a
    // hit.
    const int scared = green ? inReach : 0;
    if (inReach > 0 && _feedback)
        _feedback->Show(grade, scared, p.transform().position(), player->IsSoundOn);

    engine().trace().emit("scare", {}, [&] {
        nlohmann::json e{
            {"value", value}, {"green", green}, {"inReach", inReach}, {"scared", game->ScaredMobs}};
        // Grade and bonus are left out when nobody was in reach, as no feedback is shown then. The
        // bonus starts at two mobs scared by one tap.
        if (inReach > 0) {
            e["grade"] = GradeName(grade);
            e["bonus"] = scared >= 2;
        }
        return e;
    });
}

}  // namespace Orvane
