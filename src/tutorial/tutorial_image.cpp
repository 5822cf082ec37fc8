/*
 * Drives the Image on the same object; InitializeValues has to run first, because the other two
 * calls reach the Image through _image.
 */
#include "tutorial/tutorial_image.h"

#include "host/core/game_object.h"

namespace Orvane {

void TutorialImage::InitializeValues() {
    _image = &gameObject().requireComponent<host::ui::Image>();
}

void TutorialImage::SetSprite(std::shared_ptr<host::ui::Sprite> newSprite) {
    _image->sprite = std::move(newSprite);
    _image->preserveAspect = true;
}

void TutorialImage::ClearSprite() {
    // Only the sprite goes; preserveAspect stays as SetSprite left it.
    _image->sprite.reset();
}

void TutorialImage::reflect(host::data::ClassBuilder<TutorialImage>& b) {
    b.needs<host::ui::Image>().field("_image", &TutorialImage::_image);
}

}  // namespace Orvane
