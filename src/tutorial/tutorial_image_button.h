// TutorialImageButton: the full picture of the picture-sequence tutorial. Each new picture
// fades in from transparent with a scale punch; a tap on it raises its event.
#pragma once

#include <memory>

#include "framework/event.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/button.h"
#include "host/ui/click_binding.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"

namespace Orvane {

class TutorialImageButton : public host::Component {
    HOST_COMPONENT(TutorialImageButton)

    TutorialImageButton() = default;

    // Takes the Image and the Button on the same object (throws when one is missing) and
    // listens to the button's click, once however often it is called.
    void InitializeValues();
    // Shows sprite: it fades in from transparent white and punches, together, over
    // _appearingDuration.
    void ChangeImageSprite(std::shared_ptr<host::ui::Sprite> sprite);
    void ButtonCliked();

    static void reflect(host::data::ClassBuilder<TutorialImageButton>& b);

    host::Ref<host::ui::Image> _image;
    host::Ref<host::ui::Button> _button;
    float _appearingDuration = 0;  // seconds of tween time
    host::Vec3 _punch{};
    Event<> TutorialImageButtonClickedEvent;

private:
    host::ui::ClickBinding click_;
};

}  // namespace Orvane
