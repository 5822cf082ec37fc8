/*
 * Gives the class registry the interface's enums, the shared Sprite type, the loader for .png
 * files and the components, in one call. Graphic goes in ahead of Image and Text, which name it as
 * their base.
 */
#include "host/ui/register.h"

#include "host/data/asset_loader.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/joystick.h"
#include "host/ui/landscape_layout.h"
#include "host/ui/rect_transform.h"
#include "host/ui/slider.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"
#include "host/ui/vertical_layout_group.h"

namespace host::ui {

void registerClasses(data::Registry& r) {
    // In these tables the numbers are written out by hand beside the names, so a change to the
    // values of an enum has to be repeated here.
    r.addEnum<RenderMode>("RenderMode", {{"ScreenSpace", 0}, {"WorldSpace", 1}});
    r.addEnum<ImageType>("ImageType", {{"Simple", 0}, {"Filled", 1}, {"Sliced", 2}});
    r.addEnum<FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    r.addEnum<ButtonRole>("ButtonRole", {{"None", 0}, {"Action", 1}, {"Pause", 2}});
    r.addEnum<render::TextAlign>("TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
    // Follows the declaration order of ChildAlignment, from UpperLeft as 0 to LowerRight as 8. A
    // value inserted in the middle of the enum shifts those after it, and this table must shift
    // with them.
    r.addEnum<ChildAlignment>("ChildAlignment", {{"UpperLeft", 0},
                                                 {"UpperCenter", 1},
                                                 {"UpperRight", 2},
                                                 {"MiddleLeft", 3},
                                                 {"MiddleCenter", 4},
                                                 {"MiddleRight", 5},
                                                 {"LowerLeft", 6},
                                                 {"LowerCenter", 7},
                                                 {"LowerRight", 8}});
    r.addShared<Sprite>("Sprite");
    // Image files load as sprites of the whole picture (and serve as textures too).
    r.addAssetLoader(".png", [](data::AssetLoadContext& c) -> std::shared_ptr<data::Asset> {
        std::string bytes = c.readAll();
        auto sprite = std::make_shared<Sprite>();
        try {
            // The header is checked now; the pixels are decoded when first drawn.
            sprite->image = render::readImage(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, c.path());
        } catch (const std::exception& e) {
            // A picture that cannot be read is reported through the load context, and the sprite
            // is still returned, with the image it was made with.
            c.error(e.what());
        }
        return sprite;
    });
    r.addComponent<RectTransform>();
    r.addComponent<Canvas>();
    r.addComponent<Graphic>("Graphic");
    r.addComponent<Image, Graphic>();
    r.addComponent<Text, Graphic>();
    r.addComponent<Button>();
    r.addComponent<Slider>();
    r.addComponent<VerticalLayoutGroup>();
    r.addComponent<LandscapeLayout>();
    r.addComponent<Joystick>();
}

}  // namespace host::ui
