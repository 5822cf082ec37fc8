// TutorialSliderPointer: marks the pointer shown beside the scare slider during the
// tutorial's scare step; the tutorial shows and hides its object.
#pragma once

#include "host/core/component.h"

namespace Orvane {

class TutorialSliderPointer : public host::Component {
    HOST_COMPONENT(TutorialSliderPointer)
};

}  // namespace Orvane
