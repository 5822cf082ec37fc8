// MobEmotionComponent: the icon that pops up over a mob when it reacts (anger, a question,
// fear, passing out). It faces the camera and hides after _emotionDuration seconds.
#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"

namespace Orvane {

class MobEmotionComponent : public host::Component {
    HOST_COMPONENT(MobEmotionComponent)

    // Hides the icon; called from the mob's InitializeVariables.
    void InitializeValues();
    void ShowAngryEmotion();
    void ShowQuestionEmotion();
    void ShowScaryEmotion();
    // The mark of a mob that has noticed the monster; the scary icon when none is set.
    void ShowSpottedEmotion();
    void ShowPassOutEmotion();

    void lateUpdate() override;  // faces the camera, hides after the duration

    static void reflect(host::data::ClassBuilder<MobEmotionComponent>& b);

    host::Ref<host::ui::Image> _emotionImage;           // level data
    std::shared_ptr<host::ui::Sprite> _angrySprite;     // level data
    std::shared_ptr<host::ui::Sprite> _questionSprite;  // level data
    std::shared_ptr<host::ui::Sprite> _scarySprite;     // level data
    std::shared_ptr<host::ui::Sprite> _passOutSprite;   // level data
    std::shared_ptr<host::ui::Sprite> _spottedSprite;   // level data, may be unset
    float _emotionDuration = 0;                         // level data, seconds
    float _startEmotionTime = -1;                       // level clock; -1: no icon shown
    float _appearDuration = 0;                          // level data, seconds
    host::Vec3 _punch{};                                // level data

private:
    // Shows the icon with this sprite, pops it and restarts the timer.
    void Show(const std::shared_ptr<host::ui::Sprite>& sprite);
    // Throws when the level data gave no image.
    host::ui::Image& image() const;
};

}  // namespace Orvane
