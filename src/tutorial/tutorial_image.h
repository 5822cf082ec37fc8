// TutorialImage: the picture shown beside a tutorial prompt.
#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"

namespace Orvane {

class TutorialImage : public host::Component {
    HOST_COMPONENT(TutorialImage)

    // Takes the Image on the same object; throws when there is none.
    void InitializeValues();
    // Shows newSprite, fitted inside the image's rectangle.
    void SetSprite(std::shared_ptr<host::ui::Sprite> newSprite);
    void ClearSprite();

    static void reflect(host::data::ClassBuilder<TutorialImage>& b);

    host::Ref<host::ui::Image> _image;
};

}  // namespace Orvane
