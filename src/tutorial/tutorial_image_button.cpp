/*
 * Plays each picture change as two tweens on one object, a color fade on the Image and a scale
 * punch on the transform, and passes button clicks on as an event. InitializeValues comes first:
 * it fills _image, which ChangeImageSprite writes through, and binds the click that ends in
 * ButtonCliked.
 */
#include "tutorial/tutorial_image_button.h"

#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/tween/tween_service.h"

namespace Orvane {

namespace {
constexpr float kVibrato = 3;
constexpr float kElasticity = 1;
}  // namespace

void TutorialImageButton::InitializeValues() {
    _image = &gameObject().requireComponent<host::ui::Image>();
    auto& button = gameObject().requireComponent<host::ui::Button>();
    _button = &button;
    click_.bind(button, [this] { ButtonCliked(); });
}

void TutorialImageButton::ChangeImageSprite(std::shared_ptr<host::ui::Sprite> sprite) {
    _image->sprite = std::move(sprite);
    // Alpha 0 hides the new picture before its fade begins; white leaves the sprite's own colors
    // untinted.
    _image->color = host::Color{1, 1, 1, 0};
    auto& tweens = engine().services().get<host::tween::TweenService>();
    tweens.kill(*_image);  // a quick tap: the last picture's fade must not fight this one
    // The tween's callbacks hold their own Ref to the Image rather than this component.
    host::Ref<host::ui::Image> image = _image;
    tweens
        .fadeColor(
            *_image, [image] { return image->color; }, [image](host::Color c) { image->color = c; },
            host::Color::white(), _appearingDuration)
        .setOwner(*this);
    tweens.punchScale(transform(), _punch, _appearingDuration, kVibrato, kElasticity)
        .setOwner(*this);
}

// Without subscribers a tap does nothing.
void TutorialImageButton::ButtonCliked() {
    if (TutorialImageButtonClickedEvent.hasSubscribers()) TutorialImageButtonClickedEvent.raise();
}

void TutorialImageButton::reflect(host::data::ClassBuilder<TutorialImageButton>& b) {
    b.needs<host::ui::Image>().needs<host::ui::Button>();
    b.field("_image", &TutorialImageButton::_image)
        .state()
        .field("_button", &TutorialImageButton::_button)
        .state()
        .field("_appearingDuration", &TutorialImageButton::_appearingDuration)
        .field("_punch", &TutorialImageButton::_punch);
}

}  // namespace Orvane
