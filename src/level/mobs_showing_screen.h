// MobsShowingScreen: the row of faces that counts the mobs to scare in a level, one face per
// mob; a face turns to the scared sprite, with a punch, once its mob has been scared. The
// vertical layout group on the same object places the faces.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"
#include "host/ui/vertical_layout_group.h"

namespace Orvane {

class MobsShowingScreen : public host::Component {
    HOST_COMPONENT(MobsShowingScreen)

    // Appends mobsNum copies of _imgTemplate as children of this object; none shows as
    // scared. Throws when the template is not set.
    void DrawImgs(int mobsNum);
    // Shows the first newDeadNumber faces as scared; only faces that turn now change and
    // punch, and a face never turns back. Numbers beyond the faces turn every face.
    void UpdateDeadNumber(int newDeadNumber);

    static void reflect(host::data::ClassBuilder<MobsShowingScreen>& b);

    std::shared_ptr<host::ui::Sprite> _deadSprite;  // level data: a scared mob's face
    host::Ref<host::ui::Image> _imgTemplate;        // level data: one face, not yet scared
    std::vector<host::Ref<host::ui::Image>> _imgs;  // the faces, in creation order
    std::int32_t _deadImgStartIndex = 0;            // the first face not shown as scared
    float _punchDuration = 0;                       // level data, seconds
    host::Vec3 _punchScale{};                       // level data
    host::Ref<host::ui::VerticalLayoutGroup> _layout;
};

}  // namespace Orvane
