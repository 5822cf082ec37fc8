// Every text of the shipped game scene against what is drawn behind it: the nearest image up
// its chain (a plate, a button, a card), measured by the WCAG contrast ratio at the backdrop's
// lightest and darkest opaque pixels, over a white and a black scene where the plate lets the
// scene through. Readable text needs 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/compose/command_line.h"
#include "app/compose/compose.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/scene.h"
#include "host/data/data_store.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "support/temp_folder.h"

namespace {

using host::Color;

// WCAG 2 relative luminance of an sRGB colour.
double luminance(Color c) {
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Color a, Color b) {
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color over(Color top, Color below) {
    return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
            top.b * top.a + below.b * (1 - top.a), 1};
}

TEST(ContrastRatio, MatchesTheReferenceValues) {
    EXPECT_NEAR(contrast(Color::white(), Color::black()), 21, 1e-9);
    EXPECT_NEAR(contrast(Color::white(), Color::white()), 1, 1e-9);
    // #777777 on white is the usual borderline example: about 4.48.
    EXPECT_NEAR(contrast({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f}, Color::white()), 4.48,
                0.01);
}

// The backdrop's colours at its lightest and darkest opaque pixels (the tint alone without a
// sprite).
std::vector<Color> backdropColours(const host::ui::Image& image) {
    const Color tint = image.color;
    if (!image.sprite || !image.sprite->image) return {tint};
    const auto& px = image.sprite->image->pixels();
    double lightest = -1, darkest = 2;
    Color light = tint, dark = tint;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i + 3] < 230) continue;
        Color c{tint.r * px[i] / 255.0f, tint.g * px[i + 1] / 255.0f, tint.b * px[i + 2] / 255.0f,
                tint.a};
        double l = luminance(c);
        if (l > lightest) lightest = l, light = c;
        if (l < darkest) darkest = l, dark = c;
    }
    return {light, dark};
}

const host::ui::Image* backdropOf(const host::GameObject& object) {
    for (const host::Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* image = t->gameObject().getComponent<host::ui::Image>();
        if (image && image->color.a > 0) return image;
    }
    return nullptr;
}

TEST(ShippedTexts, ReadAtLeastFourAndAHalfToOneAgainstTheirBackdrop) {
    const char* source = std::getenv("SPOOK_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "SPOOK_SOURCE_DIR is not set (ctest sets it)";
    testing_support::TempFolder data;
    host::Engine engine;
    app::RunOptions options;
    options.assetsDir = std::string(source) + "/assets";
    options.dataDir = data.path().string();
    app::composeServices(engine, options, {});
    engine.services().get<host::data::DataStore>().loadScene(engine.templates(),
                                                             "scenes/game.json");
    int checked = 0;
    for (const host::ui::Text* text : engine.templates().findAll<host::ui::Text>(true)) {
        const std::string where = text->gameObject().path();
        const host::ui::Image* image = backdropOf(text->gameObject());
        if (!image) {
            ADD_FAILURE() << where << " sits on the scene with no plate behind it";
            continue;
        }
        double worst = 1e9;
        for (Color scene : {Color::white(), Color::black()})
            for (Color plate : backdropColours(*image)) {
                const Color back = over(plate, scene);
                worst = std::min(worst, contrast(over(text->color, back), back));
            }
        EXPECT_GE(worst, 4.5) << where << " on " << image->gameObject().path();
        ++checked;
    }
    EXPECT_GT(checked, 0) << "the scene has texts to check";
    engine.shutdown();
}

}  // namespace
