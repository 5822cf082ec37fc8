/*
 * Reads the tutorial's current state out of the running game into a plain view: the prompt, the
 * buttons that can be tapped and the arrow's place. The systems are found by their registered
 * class names and their fields through the registry's descriptions, not through their C++ types. A
 * missing system, field or reference leaves its part of the view at the default.
 */
#include "app/tutorial_view.h"

#include "app/play_view.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/data/registry.h"

namespace app {

namespace {

using host::data::FieldKind;
using host::data::Registry;

// The system of that registered class in the running scene, with its class description.
std::pair<host::Component*, const host::data::ClassDesc*> systemNamed(std::string_view name) {
    const Registry& registry = Registry::global();
    // The first match wins. The table may hold null systems, which are passed over, and the
    // description is returned too because the field lookups need it.
    for (const auto& [type, system] : Orvane::Bootstrap::systems) {
        if (!system) continue;
        const host::data::ClassDesc* cls = registry.classOf(*system);
        if (cls && cls->name == name) return {system, cls};
    }
    return {nullptr, nullptr};
}

// The address of a field of the object's class, or null when it has none of that kind.
void* fieldOf(host::Component& c, const host::data::ClassDesc& cls, std::string_view field,
              FieldKind kind) {
    // The caller reads the raw address as the kind it asked for, so a field whose kind differs
    // must give null here.
    const host::data::FieldDesc* f = cls.findField(field);
    if (!f || !f->type || f->type->kind != kind) return nullptr;
    // The field may come from a base class. Its address is worked out from the object as that
    // declaring class sees it, so the component pointer is converted first.
    const host::data::ClassDesc* owner = cls.declaringClassOf(*f);
    void* self = owner && owner->selfOfComponent ? owner->selfOfComponent(&c) : nullptr;
    return self ? f->address(self) : nullptr;
}

// The game object a component-reference field points at, or null.
host::GameObject* referenced(host::Component& c, const host::data::ClassDesc& cls,
                             std::string_view field) {
    const host::data::FieldDesc* f = cls.findField(field);
    void* at = fieldOf(c, cls, field, FieldKind::ComponentRef);
    if (!at) return nullptr;
    // Using f here is sound only after the null check on at: fieldOf gives an address only when
    // the same lookup found a field with a type.
    auto* target = dynamic_cast<host::Component*>(f->type->getRef(at));
    return target ? &target->gameObject() : nullptr;
}

std::string tappableName(host::Engine& engine, host::GameObject* object) {
    // An empty name means there is nothing to tap: no object, one hidden by itself or a parent, or
    // one that tappable refuses.
    if (!object || !object->activeInHierarchy() || !tappable(engine, object->name())) return {};
    return object->name();
}

}  // namespace

void readTutorial(host::Engine& engine, TutorialView& view) {
    // Cleared first, so the early returns below can't leave values from an earlier call.
    view = {};
    // Read ahead of the checks on the tutorial's progress, so pictureButton can be set while
    // running stays false.
    if (auto [system, cls] = systemNamed("TutorialShowingSystem"); system)
        view.pictureButton =
            tappableName(engine, referenced(*system, *cls, "_tutorialImageButton"));
    const Orvane::PlayerData* player = runningPlayerData();
    auto [system, cls] = systemNamed("TutorialSystem");
    if (!system || !player || player->WasTutorial) return;
    // The state pointer is tested first, so the game state is asked for only once there is one.
    if (!Orvane::Bootstrap::currentState ||
        Orvane::Bootstrap::GetCurrentGamestate() != Orvane::EGamestate::Tutorial)
        return;
    view.running = true;
    // Step 0, or a value not listed, leaves the prompt as the reset above made it, while running
    // is already true.
    if (void* step = fieldOf(*system, *cls, "_currentTutor", FieldKind::Enum)) {
        // The steps' values: Initial 0, Moving 1, Hiding 2, Scaring 3.
        switch (cls->findField("_currentTutor")->type->getEnum(step)) {
            case 1:
                view.prompt = TutorialPrompt::Move;
                break;
            case 2:
                view.prompt = TutorialPrompt::Hide;
                break;
            case 3:
                view.prompt = TutorialPrompt::Scare;
                break;
            default:
                break;
        }
    }
    view.tapButton = tappableName(engine, referenced(*system, *cls, "_tutorialEventButton"));
    // The position is copied only while the arrow shows; otherwise view.arrow keeps its reset
    // value.
    if (host::GameObject* arrow = referenced(*system, *cls, "_arrowPointer");
        arrow && arrow->activeInHierarchy())
        view.arrow = arrow->transform().position();
}

const char* toString(TutorialPrompt p) {
    switch (p) {
        case TutorialPrompt::Move:
            return "move";
        case TutorialPrompt::Hide:
            return "hide";
        case TutorialPrompt::Scare:
            return "scare";
        default:
            return "none";
    }
}

}  // namespace app
