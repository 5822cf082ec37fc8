/*
 * Keeps the scene's screens in static maps, one by game state and one by exact class, and opens or
 * closes them on request. awake fills the maps, and the static calls depend on it having run. The
 * preview methods search the scene afresh instead, so they work without the maps.
 */
#include "framework/ui_manager.h"

#include "host/core/scene.h"

namespace Orvane {

std::map<EGamestate, host::Ref<UIScreen>> UIManager::stateScreens;
std::unordered_map<std::type_index, host::Ref<UIScreen>> UIManager::uiScreens;
host::Ref<host::ui::Image> UIManager::background;

void UIManager::awake() {
    std::vector<UIScreen*> found = scene().findAll<UIScreen>();
    std::map<EGamestate, host::Ref<UIScreen>> byType;
    std::unordered_map<std::type_index, host::Ref<UIScreen>> byClass;
    for (UIScreen* s : found) {
        if (!byType.emplace(s->type, s).second)
            throw std::invalid_argument("two screens of type " + toString(s->type) + " (" +
                                        s->gameObject().path() + ")");
    }
    for (UIScreen* s : found) {
        // This is the dynamic class of the screen, so GetUIScreen<T> finds it only when T is that
        // exact class, not a base of it.
        std::type_index cls(typeid(*s));
        // Plain UIScreen objects are told apart by state alone, so several may coexist as long as
        // their types differ.
        if (cls == std::type_index(typeid(UIScreen))) continue;
        if (!byClass.emplace(cls, s).second)
            throw std::invalid_argument(std::string("two screens of class ") + s->className() +
                                        " (" + s->gameObject().path() + ")");
    }
    stateScreens = std::move(byType);
    uiScreens = std::move(byClass);
    // Runs once the new maps are in place, so a lookup made while subscribing finds this scene's
    // screens.
    for (auto& [type, s] : stateScreens)
        if (s) s->Subscribe();
    background = backgroundScreen;
}

UIScreen& UIManager::screenOf(EGamestate type) {
    auto it = stateScreens.find(type);
    // An entry can outlive its screen, leaving an empty reference; that counts as no screen.
    if (it == stateScreens.end() || !it->second)
        throw std::out_of_range("no screen of type " + toString(type));
    return *it->second;
}

void UIManager::OpenScreen(EGamestate type) {
    // The requested screen is closed along with the others and then opened again, even if it was
    // already open.
    for (auto& [t, s] : stateScreens)
        if (s) s->Close();
    auto it = stateScreens.find(type);
    // With no screen for the state, everything stays closed and the background keeps its last look
    // and visibility.
    if (it == stateScreens.end() || !it->second) return;
    UIScreen& screen = *it->second;
    screen.Open();
    if (background) background->gameObject().setActive(screen.UseBackground());
    // Picture and colour are set even when the screen has just hidden the background.
    ChangeBackground(screen.BackgroundSprite(), screen.BackgroundColor());
}

void UIManager::OpenScreenAdditionaly(EGamestate type) {
    screenOf(type).Open();
}

void UIManager::CloseScreen(EGamestate type) {
    screenOf(type).Close();
}

UIScreen& UIManager::GetUIScreen(EGamestate type) {
    return screenOf(type);
}

void UIManager::ChangeBackground(std::shared_ptr<host::ui::Sprite> sprite, host::Color color) {
    if (!background) return;
    background->sprite = std::move(sprite);
    background->color = color;
}

void UIManager::ShowPreview() {
    // The screen is chosen before anything is closed, so a failed search throws with the open
    // screens untouched. If several share the type, the first one found is taken.
    UIScreen* chosen = nullptr;
    for (UIScreen* s : scene().findAll<UIScreen>())
        if (s->type == previewScreen) {
            chosen = s;
            break;
        }
    if (!chosen) throw std::out_of_range("no active screen of type " + toString(previewScreen));
    HidePreview();
    chosen->Open();
}

void UIManager::HidePreview() {
    for (UIScreen* s : scene().findAll<UIScreen>()) s->Close();
}

void UIManager::HidePreview(const std::vector<UIScreen*>& screens) {
    for (UIScreen* s : screens)
        if (s) s->Close();
}

void UIManager::Reset() {
    stateScreens.clear();
    uiScreens.clear();
    background.reset();
}

// Only the two settings are registered as fields; the static maps are rebuilt by awake.
void UIManager::reflect(host::data::ClassBuilder<UIManager>& b) {
    b.field("backgroundScreen", &UIManager::backgroundScreen);
    b.field("previewScreen", &UIManager::previewScreen);
}

}  // namespace Orvane
