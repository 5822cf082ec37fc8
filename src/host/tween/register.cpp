/*
 * Gives the data registry the easing curves by name, each string paired with its enumerator's
 * integer value.
 */
#include "host/tween/register.h"

#include "host/data/registry.h"
#include "host/tween/ease.h"

namespace host::tween {

void registerClasses(host::data::Registry& registry) {
    // The list is written by hand, so an enumerator added to Ease needs its own entry here to be
    // known by name.
    registry.addEnum<Ease>("Ease", {{"Linear", int(Ease::Linear)},
                                    {"InQuad", int(Ease::InQuad)},
                                    {"OutQuad", int(Ease::OutQuad)},
                                    {"InOutQuad", int(Ease::InOutQuad)},
                                    {"InCubic", int(Ease::InCubic)},
                                    {"OutCubic", int(Ease::OutCubic)},
                                    {"InOutSine", int(Ease::InOutSine)},
                                    {"OutBack", int(Ease::OutBack)}});
}

}  // namespace host::tween
