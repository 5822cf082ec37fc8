/*
 * Builds a row of face images from one template and marks them as scared from the front.
 * _deadImgStartIndex is the state kept between calls: it holds the last number shown, and each
 * update handles just the faces between it and the new number. DrawImgs has to run first, since
 * updates work on the faces it stored in _imgs.
 */
#include "level/mobs_showing_screen.h"

#include "framework/errors.h"
#include "host/core/engine.h"
#include "host/core/scene.h"
#include "host/tween/tween_service.h"

namespace Orvane {

namespace {
constexpr float kVibrato = 10;
constexpr float kElasticity = 1;
}  // namespace

void MobsShowingScreen::DrawImgs(int mobsNum) {
    if (!_imgTemplate) throw MisconfiguredData(*this, "_imgTemplate must be set");
    _layout = getComponent<host::ui::VerticalLayoutGroup>();
    // Copies are added to those already in _imgs, so a second call lengthens the row instead of
    // replacing it.
    for (int i = 0; i < mobsNum; ++i) {
        host::GameObject* face = scene().instantiate(_imgTemplate->gameObject(), &transform());
        _imgs.push_back(face->getComponent<host::ui::Image>());
    }
    UpdateDeadNumber(0);
}

void MobsShowingScreen::UpdateDeadNumber(int newDeadNumber) {
    const int start = _deadImgStartIndex;
    const int faces = static_cast<int>(_imgs.size());
    if (newDeadNumber == start || start == faces) return;
    if (start > newDeadNumber) {
        _deadImgStartIndex = newDeadNumber;
        return;
    }
    auto& tweens = engine().services().get<host::tween::TweenService>();
    // With 2 shown, a new number of 4 and 5 faces, the faces at 2 and 3 change and the index
    // becomes 4. The second bound keeps a number above the face count inside _imgs.
    for (int i = start; i < newDeadNumber && i < faces; ++i) {
        host::ui::Image* face = _imgs[i].get();
        if (!face) continue;
        face->sprite = _deadSprite;
        tweens.punchScale(face->transform(), _punchScale, _punchDuration, kVibrato, kElasticity);
    }
    _deadImgStartIndex = newDeadNumber;
}

// required() and range() each apply to the field named just before them.
void MobsShowingScreen::reflect(host::data::ClassBuilder<MobsShowingScreen>& b) {
    b.field("_deadSprite", &MobsShowingScreen::_deadSprite)
        .field("_imgTemplate", &MobsShowingScreen::_imgTemplate)
        .required()
        .field("_imgs", &MobsShowingScreen::_imgs)
        .field("_deadImgStartIndex", &MobsShowingScreen::_deadImgStartIndex)
        .range(0, 100)  // a face of at most LevelComponent.MobsToScareForWin
        .field("_punchDuration", &MobsShowingScreen::_punchDuration)
        .field("_punchScale", &MobsShowingScreen::_punchScale)
        .field("_layout", &MobsShowingScreen::_layout);
}

}  // namespace Orvane
