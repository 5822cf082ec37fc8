/*
 * Shows one reaction icon at a time over a mob. The public Show methods only pick a sprite; Show
 * activates the icon, pops it and stamps the level clock into _startEmotionTime, and lateUpdate
 * measures from that stamp to hide it. The value -1 means no countdown is running, which leaves 0
 * usable as a real start time.
 */
#include "mobs/mob_emotion_component.h"

#include "framework/errors.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/camera.h"
#include "host/tween/tween_service.h"

namespace Orvane {

void MobEmotionComponent::InitializeValues() {
    host::ui::Image& icon = image();
    icon.preserveAspect = true;
    icon.gameObject().setActive(false);
    _startEmotionTime = -1;
}

void MobEmotionComponent::ShowAngryEmotion() {
    Show(_angrySprite);
}

void MobEmotionComponent::ShowQuestionEmotion() {
    Show(_questionSprite);
}

void MobEmotionComponent::ShowScaryEmotion() {
    Show(_scarySprite);
}

void MobEmotionComponent::ShowSpottedEmotion() {
    Show(_spottedSprite ? _spottedSprite : _scarySprite);
}

void MobEmotionComponent::ShowPassOutEmotion() {
    Show(_passOutSprite);
}

void MobEmotionComponent::Show(const std::shared_ptr<host::ui::Sprite>& sprite) {
    host::ui::Image& icon = image();
    icon.gameObject().setActive(true);
    icon.sprite = sprite;
    icon.preserveAspect = true;
    // A new icon does not stop the previous pop: overlapping punches settle on one scale.
    engine().services().get<host::tween::TweenService>().punchScale(icon.transform(), _punch,
                                                                    _appearDuration, 10, 1);
    // Showing another icon moves the stamp, so the new one gets the full duration: with 2 s, icons
    // shown at 12 and 13 leave the screen at 15, not 14.
    _startEmotionTime = static_cast<float>(engine().time().levelTime);
}

void MobEmotionComponent::lateUpdate() {
    // Turned against the camera's view direction instead of toward its position, so icons across
    // the screen share one orientation; without a main camera the rotation stays as it was.
    if (host::render::Camera* camera = host::render::Camera::main(scene()))
        transform().setRotation(host::Quat::lookRotation(-camera->forward()));
    if (_startEmotionTime != -1 &&
        static_cast<float>(engine().time().levelTime) - _startEmotionTime >= _emotionDuration) {
        // Reads the link directly instead of through image(), so an image that is no longer there
        // ends the countdown without a throw.
        if (host::ui::Image* icon = _emotionImage.get()) icon->gameObject().setActive(false);
        // Cleared so the icon is hidden once for each showing, not on every later frame.
        _startEmotionTime = -1;
    }
}

host::ui::Image& MobEmotionComponent::image() const {
    if (!_emotionImage) throw MisconfiguredData(*this, "_emotionImage is not set");
    return *_emotionImage;
}

void MobEmotionComponent::reflect(host::data::ClassBuilder<MobEmotionComponent>& b) {
    b.field("_emotionImage", &MobEmotionComponent::_emotionImage)
        .required()
        .field("_angrySprite", &MobEmotionComponent::_angrySprite)
        .field("_questionSprite", &MobEmotionComponent::_questionSprite)
        .field("_scarySprite", &MobEmotionComponent::_scarySprite)
        .field("_passOutSprite", &MobEmotionComponent::_passOutSprite)
        .field("_spottedSprite", &MobEmotionComponent::_spottedSprite)
        .field("_emotionDuration", &MobEmotionComponent::_emotionDuration)
        .field("_appearDuration", &MobEmotionComponent::_appearDuration)
        .field("_punch", &MobEmotionComponent::_punch);
}

}  // namespace Orvane
