/*
 * Fills the end screen in one pass when its state is entered. The outcome picks both the texts and
 * the face, while the summary is built from the run's scare count and the current level's target.
 * The subclasses differ only in Outcome(), so the rest is shared.
 */
#include "level/end_screen_showing_system.h"

#include "framework/errors.h"
#include "framework/game_data.h"
#include "host/core/game_object.h"
#include "level/current_level.h"
#include "level/level_end_texts.h"
#include "level/text_slots.h"

namespace Orvane {

void EndScreenShowingSystem::reflect(host::data::ClassBuilder<EndScreenShowingSystem>& b) {
    b.field("_title", &EndScreenShowingSystem::_title)
        .field("_message", &EndScreenShowingSystem::_message)
        .required()
        .field("_face", &EndScreenShowingSystem::_face)
        .field("_wonFace", &EndScreenShowingSystem::_wonFace)
        .field("_timeUpFace", &EndScreenShowingSystem::_timeUpFace)
        .field("_wreckedFace", &EndScreenShowingSystem::_wreckedFace)
        .field("_summary", &EndScreenShowingSystem::_summary)
        .field("_summaryFormat", &EndScreenShowingSystem::_summaryFormat);
}

void EndScreenShowingSystem::OnInit() {
    if (!_message) throw MisconfiguredData("EndScreenShowingSystem: _message is not set");
    // Asked of the virtual Outcome() first, as the texts and the face below both depend on it.
    shown_ = Outcome();
    const LevelComponent& level = CurrentLevel(config.get(), *player, "EndScreenShowingSystem");
    const OutcomeTexts texts = TextsFor(shown_, level.gameObject().getComponent<LevelEndTexts>());
    if (_title) _title->text = texts.title;
    _message->text = texts.message;
    // An outcome other than Won or TimeUp falls through to the wrecked face. If the chosen sprite
    // is empty, the image keeps the one it has.
    const auto& face = shown_ == LevelOutcome::Won      ? _wonFace
                       : shown_ == LevelOutcome::TimeUp ? _timeUpFace
                                                        : _wreckedFace;
    if (_face && face) _face->sprite = face;
    if (_summary)
        _summary->text =
            FormatScaredSummary(_summaryFormat, game->ScaredMobs, level.MobsToScareForWin);
}

std::string FormatScaredSummary(const std::string& format, int scared, int target) {
    return FillSlot(FillSlot(format, "{0}", std::to_string(scared)), "{1}", std::to_string(target));
}

}  // namespace Orvane
