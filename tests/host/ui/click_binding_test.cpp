// ClickBinding: one listener per binding, replaced on a second bind, gone with its holder,
// never carried over to a copy; of one button or of every button's click.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/ui/button.h"
#include "host/ui/click_binding.h"
#include "host/ui/ui_fixture.h"

namespace {

using host::ui::Button;
using host::ui::ClickBinding;

// A button component of the kind the game writes: its method bound to the widget beside it.
class Bell : public host::Component {
    HOST_COMPONENT(Bell)
    void Wire() {
        // The callback captures this, so it counts for the Bell that called Wire() and would
        // dangle if it stayed on the button after that Bell was gone.
        binding.bind(gameObject(), [this] { ++rung; });
    }
    int rung = 0;
    ClickBinding binding;
};

struct BellScreen : uitest::UiFixture {
    Button* button =
        box("Bell", canvas, {400, 400}, {600, 600})->gameObject().addComponent<Button>();
    // Bell sits on the button's own object because Wire() passes gameObject() and bind() looks for
    // the Button there.
    Bell* bell = button->gameObject().addComponent<Bell>();
};

TEST(ClickBinding, BindingAgainReplacesTheListenerSoAClickCountsOnce) {
    BellScreen f;
    f.bell->Wire();
    f.bell->Wire();
    EXPECT_EQ(f.button->listenerCount(), 1u);
    f.tap({500, 500});
    EXPECT_EQ(f.bell->rung, 1);
    f.bell->binding.unbind();
    // The button still exists and receives this tap, so an unchanged count shows that unbind()
    // took the listener off.
    f.tap({500, 500});
    EXPECT_EQ(f.bell->rung, 1);
    EXPECT_EQ(f.bell->binding.button(), nullptr);
}

TEST(ClickBinding, TheListenerGoesWithItsHolderAndACopyBindsNothing) {
    BellScreen f;
    f.bell->Wire();
    Bell* copy = f.engine.scene().instantiate(f.bell->gameObject())->getComponent<Bell>();
    EXPECT_EQ(copy->binding.button(), nullptr);
    EXPECT_EQ(copy->getComponent<Button>()->listenerCount(), 0u);
    EXPECT_EQ(f.button->listenerCount(), 1u);

    auto* holder = f.engine.scene().createObject("Holder")->addComponent<Bell>();
    // This form of bind() takes the Button itself, so the holder can live on another object.
    holder->binding.bind(*f.button, [holder] { ++holder->rung; });
    EXPECT_EQ(f.button->listenerCount(), 2u);
    f.engine.scene().destroy(holder->gameObject());
    // The count is read only after a frame, so removal is not required at the moment destroy() is
    // called.
    f.frame();
    EXPECT_EQ(f.button->listenerCount(), 1u);
    f.tap({500, 500});
    EXPECT_EQ(f.bell->rung, 1);
}

TEST(ClickBinding, EveryClickIsHeardWhileBoundAndABindingMayOutliveTheService) {
    ClickBinding outliving;
    {
        BellScreen f;
        auto* other = f.box("Other", f.canvas, {0, 0}, {100, 100});
        other->gameObject().addComponent<Button>();
        std::vector<std::string> heard;
        ClickBinding every;
        every.bindEveryClick(f.ui, [&](Button& b) { heard.push_back(b.name()); });
        every.bindEveryClick(f.ui, [&](Button& b) { heard.push_back(b.name()); });
        f.tap({500, 500});
        f.tap({50, 50});
        every.unbind();
        f.tap({500, 500});
        EXPECT_EQ(heard, (std::vector<std::string>{"Bell", "Other"}));
        EXPECT_FALSE(every.bound());
        outliving.bindEveryClick(f.ui, [](Button&) {});
        EXPECT_TRUE(outliving.bound());
    }
    // The service is gone: the binding lets it be, now and when it goes itself.
    EXPECT_FALSE(outliving.bound());
    outliving.unbind();
}

TEST(ClickBinding, AnObjectWithoutAButtonIsNamedInTheError) {
    BellScreen f;
    auto* plain = f.engine.scene().createObject("Plain")->addComponent<Bell>();
    try {
        plain->Wire();
        // Reached only when Wire() returns without throwing.
        ADD_FAILURE() << "bound to an object without a Button";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Plain"), std::string::npos) << e.what();
    }
}

}  // namespace
