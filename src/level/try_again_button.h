// TryAgainButton: marks the lose screen's try-again button. TryAgainButtonTapped raises
// TryAgainButtonTappedEvent; the restart itself listens to the button widget's click.
#pragma once

#include "framework/event.h"
#include "host/core/component.h"

namespace Orvane {

class TryAgainButton : public host::Component {
    HOST_COMPONENT(TryAgainButton)

    TryAgainButton() = default;
    TryAgainButton(const TryAgainButton& o) : host::Component(o) {}

    void TryAgainButtonTapped() { TryAgainButtonTappedEvent.raise(); }

    Event<> TryAgainButtonTappedEvent;
};

}  // namespace Orvane
