// Image: an interface widget that shows a sprite tinted by a colour.
#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/ui/sprite.h"

namespace host::ui {

class Image : public host::Component {
    HOST_COMPONENT(Image)
public:
    std::shared_ptr<Sprite> sprite;
    host::Color color = host::Color::white();
};

}  // namespace host::ui
