/*
 * Registers the interface classes in an empty registry and looks up classes and fields by their
 * string names, so renaming or dropping one of the listed entries fails here.
 */
#include <gtest/gtest.h>

#include "host/ui/register.h"

namespace {

TEST(UiRegistration, EveryWidgetListsItsLevelDataFields) {
    host::data::Registry r;
    host::ui::registerClasses(r);
    struct Case {
        const char* cls;
        const char* field;
    };
    for (Case c : {Case{"RectTransform", "anchorMin"},
                   {"RectTransform", "sizeDelta"},
                   {"Canvas", "referenceResolution"},
                   {"Image", "sprite"},
                   {"Image", "fillAmount"},
                   {"Image", "color"},
                   {"Image", "preserveAspect"},
                   {"Text", "text"},
                   {"Text", "raycastTarget"},
                   {"Button", "interactable"},
                   {"Button", "role"},
                   {"Slider", "value"},
                   {"Slider", "fillRect"},
                   {"VerticalLayoutGroup", "spacing"},
                   {"Joystick", "background"},
                   {"Joystick", "deadZone"},
                   {"Sprite", "rect"}}) {
        const host::data::ClassDesc* d = r.find(c.cls);
        // ASSERT ends the test on a missing class, because the next line dereferences d.
        ASSERT_NE(d, nullptr) << c.cls;
        EXPECT_NE(d->findField(c.field), nullptr) << c.cls << "." << c.field;
    }
    EXPECT_TRUE(r.find("Image")->createComponent);
    // Graphic is registered, so it can be found by name, but it has no createComponent and cannot
    // be created as a component itself, unlike Image.
    EXPECT_FALSE(r.find("Graphic")->createComponent);
}

}  // namespace
