// The tutorial's pictures: the in-world arrow, the drag hint beside the first prompt, and
// the three pages of the picture-sequence tutorial with their captions.
#include <cmath>
#include <string>

#include "caption.h"
#include "raster.h"

namespace assetgen {

namespace {

const Rgba kInk = rgb(0x2a1f3d);
const Rgba kMonster = rgb(0x9a6cf2);
const Rgba kMonsterDark = rgb(0x6a3fc2);

// Callers pass y measured from their shape's top and h as its height, so the blend spans the shape
// and not the raster. For an arrow from 10 to 190, y 100 gives 90 / 180 = 0.5. The clamp covers
// pixels just outside; h must not be 0.
Rgba gradient(Rgba top, Rgba bottom, float y, float h) {
    float t = std::clamp(y / h, 0.0f, 1.0f);
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
}

// A fat arrow pointing down, centred on cx, from top to tip, with a dark outline.
void downArrow(Raster& r, float cx, float top, float tip, float width, Rgba from, Rgba to) {
    // shaft is half the shaft's width, and the head takes 48% of the length. For top 10, tip 190
    // and width 150, shaft is 33 and head 86.4, so the head starts at y 103.6.
    const float shaft = width * 0.22f, head = (tip - top) * 0.48f;
    auto shape = [=](float x, float y) {
        return unite(
            box(x, y, cx, top + (tip - top - head) / 2 + 4, shaft, (tip - top - head) / 2 + 4,
                shaft * 0.4f),
            polygon(x, y, {{cx - width / 2, tip - head}, {cx + width / 2, tip - head}, {cx, tip}}));
    };
    // The outline reaches 6 px beyond the given top and tip, so callers need to leave that room in
    // the raster.
    r.fill([&](float x, float y) { return shape(x, y) - 6; }, kInk);
    r.fill(shape, [&](float, float y) { return gradient(from, to, y - top, tip - top); });
}

// The monster as it is in the rooms: a purple capsule with little arms at its sides, three
// round feet under it and two eyes; size is its height.
void monster(Raster& r, float cx, float cy, float size, bool scary = false) {
    const float w = size * 0.36f;
    auto body = [=](float x, float y) {
        float trunk = box(x, y, cx, cy - size * 0.03f, w, size * 0.44f, w);
        float arms = std::min(circle(x, y, cx - w * 1.02f, cy + size * 0.06f, w * 0.24f),
                              circle(x, y, cx + w * 1.02f, cy + size * 0.06f, w * 0.24f));
        float feet = 1e9f;
        for (int i = -1; i <= 1; ++i)
            feet = std::min(feet, circle(x, y, cx + i * w * 0.55f, cy + size * 0.42f, w * 0.24f));
        return unite(unite(trunk, arms), feet);
    };
    r.fill([&](float x, float y) { return body(x, y) - size * 0.025f; }, kInk);
    r.fill(body, [&](float, float y) {
        return gradient(kMonster, kMonsterDark, y - (cy - size * 0.5f), size);
    });
    for (float side : {-1.f, 1.f}) {
        const float ex = cx + side * w * 0.38f, ey = cy - size * 0.14f;
        r.fill([&](float x, float y) { return ellipse(x, y, ex, ey, w * 0.2f, w * 0.26f); },
               {1, 1, 1, 1});
        r.fill([&](float x, float y) { return circle(x, y, ex, ey + w * 0.06f, w * 0.1f); }, kInk);
    }
    if (scary)
        r.fill([&](float x,
                   float y) { return ellipse(x, y, cx, cy + size * 0.06f, w * 0.3f, w * 0.2f); },
               kInk);
}

// A pointing hand seen from above: the finger up, the fist below it.
void hand(Raster& r, float tipX, float tipY, float size) {
    // tipX and tipY mark the fingertip, and the rest hangs below it down to 0.96 * size. The fist
    // starts at 0.48, above the finger's end at 0.58, so the two merge; it is shifted right to put
    // the finger near its left side.
    auto shape = [=](float x, float y) {
        float finger =
            box(x, y, tipX, tipY + size * 0.28f, size * 0.11f, size * 0.3f, size * 0.11f);
        float fist = box(x, y, tipX + size * 0.1f, tipY + size * 0.72f, size * 0.3f, size * 0.24f,
                         size * 0.14f);
        return unite(finger, fist);
    };
    r.fill([&](float x, float y) { return shape(x, y) - size * 0.03f; }, kInk);
    r.fill(shape, rgb(0xffe0c8));
    for (int i = 0; i < 3; ++i)
        r.fill(
            [&](float x, float y) {
                const float kx = tipX - size * 0.06f + i * size * 0.15f;
                return segment(x, y, kx, tipY + size * 0.6f, kx, tipY + size * 0.7f, size * 0.015f);
            },
            rgb(0xc99a80));
}

// A chevron pointing left (dir -1) or right (dir 1).
void chevron(Raster& r, float cx, float cy, float size, float dir, Rgba c) {
    // dir mirrors the x offsets, so the point is at cx + dir * 0.3 * size and the arms trail
    // behind it. Both strokes are one shape in one fill, so a translucent colour isn't laid on
    // twice where they meet.
    r.fill(
        [&](float x, float y) {
            return unite(segment(x, y, cx - dir * size * 0.3f, cy - size * 0.5f,
                                 cx + dir * size * 0.3f, cy, size * 0.12f),
                         segment(x, y, cx + dir * size * 0.3f, cy, cx - dir * size * 0.3f,
                                 cy + size * 0.5f, size * 0.12f));
        },
        c);
}

// The joystick pad with its knob pushed right, a finger on the knob, arrows both ways.
void dragHint(Raster& r, float cx, float cy, float size) {
    r.fill([&](float x, float y) { return circle(x, y, cx, cy, size * 0.36f); }, {1, 1, 1, 0.22f});
    r.fill([&](float x, float y) { return ring(x, y, cx, cy, size * 0.34f, size * 0.03f); },
           {1, 1, 1, 0.8f});
    // The shift equals the knob's radius, so its left edge is at the pad's centre and its right
    // edge at 0.28 * size, still within the pad's 0.36.
    const float kx = cx + size * 0.14f;
    r.fill([&](float x, float y) { return circle(x, y, kx, cy, size * 0.14f); },
           [&](float, float y) {
               return gradient(rgb(0xffffff), rgb(0xd6c8ff), y - cy + size * 0.14f, size * 0.28f);
           });
    chevron(r, cx - size * 0.45f, cy, size * 0.14f, -1, {1, 1, 1, 0.95f});
    chevron(r, cx + size * 0.45f, cy, size * 0.14f, 1, {1, 1, 1, 0.95f});
    // Drawn last so the finger lies on top of the knob. The hand reaches to about 0.46 * size
    // below cy, further than the pad does.
    hand(r, kx, cy - size * 0.02f, size * 0.5f);
}

// A wardrobe with its doors ajar.
void wardrobe(Raster& r, float cx, float bottom, float w, float h) {
    // bottom is the floor line the wardrobe stands on, and the box needs its centre. The dark
    // outline goes 6 px beyond w and h on each side.
    const float cy = bottom - h / 2;
    r.fill([&](float x, float y) { return box(x, y, cx, cy, w / 2 + 6, h / 2 + 6, 14); }, kInk);
    r.fill([&](float x, float y) { return box(x, y, cx, cy, w / 2, h / 2, 10); },
           [&](float, float y) {
               return gradient(rgb(0xe8b07c), rgb(0xb9773f), y - (bottom - h), h);
           });
    r.fill([&](float x, float y) { return segment(x, y, cx, bottom - h + 12, cx, bottom - 12, 4); },
           kInk);
    for (float side : {-1.f, 1.f})
        r.fill([&](float x, float y) { return circle(x, y, cx + side * 14, cy, 7); },
               rgb(0xffd34d));
}

// A person seen from the front: head and body; scared shows wide eyes and an open mouth.
void person(Raster& r, float cx, float bottom, float h, Rgba shirt, bool scared) {
    // h is the full height without the outline: the head's top is at bottom - h. For bottom 760
    // and h 420 the head's radius is 71.4 and its centre is at y 411.4.
    const float head = h * 0.17f, headY = bottom - h + head;
    r.fill(
        [&](float x, float y) {
            return box(x, y, cx, bottom - h * 0.3f, h * 0.16f, h * 0.3f, h * 0.08f) - 5;
        },
        kInk);
    r.fill(
        [&](float x, float y) {
            return box(x, y, cx, bottom - h * 0.3f, h * 0.16f, h * 0.3f, h * 0.08f);
        },
        shirt);
    r.fill([&](float x, float y) { return circle(x, y, cx, headY, head + 5); }, kInk);
    r.fill([&](float x, float y) { return circle(x, y, cx, headY, head); }, rgb(0xffd9b8));
    for (float side : {-1.f, 1.f}) {
        const float ex = cx + side * head * 0.4f;
        if (scared) {
            r.fill([&](float x, float y) { return circle(x, y, ex, headY - 4, head * 0.26f); },
                   {1, 1, 1, 1});
            r.fill([&](float x, float y) { return circle(x, y, ex, headY - 3, head * 0.1f); },
                   kInk);
        } else {
            r.fill([&](float x, float y) { return circle(x, y, ex, headY - 4, head * 0.1f); },
                   kInk);
        }
    }
    if (scared)
        r.fill(
            [&](float x, float y) {
                return ellipse(x, y, cx, headY + head * 0.45f, head * 0.2f, head * 0.26f);
            },
            kInk);
}

// The timing slider: red, then green from green (0..1 of the width), with a knob at value.
void slider(Raster& r, float cx, float cy, float w, float green, float value) {
    // green and value are fractions measured from left and aren't clamped, so values outside 0..1
    // would put the boundary or the knob off the track.
    const float left = cx - w / 2, h = 44;
    r.fill([&](float x, float y) { return box(x, y, cx, cy, w / 2 + 6, h / 2 + 6, h / 2 + 6); },
           kInk);
    r.fill(
        [&](float x, float y) {
            // The larger of two distances is the overlap of two shapes, here the track and the
            // half plane left of the boundary. The green fill uses the mirrored half plane, so
            // both parts keep the track's round ends and meet at one line. With cx 450, w 680 and
            // green 0.62 that is x = 110 + 421.6 = 531.6.
            return std::max(box(x, y, cx, cy, w / 2, h / 2, h / 2), x - (left + w * green));
        },
        rgb(0xef5350));
    r.fill(
        [&](float x, float y) {
            return std::max(box(x, y, cx, cy, w / 2, h / 2, h / 2), (left + w * green) - x);
        },
        rgb(0x4cc26f));
    const float kx = left + w * value;
    r.fill([&](float x, float y) { return box(x, y, kx, cy, 14, h * 0.9f, 8) - 4; }, kInk);
    r.fill([&](float x, float y) { return box(x, y, kx, cy, 14, h * 0.9f, 8); }, {1, 1, 1, 1});
}

// A page of the picture sequence: a rounded card with a title band and room for a scene.
Raster page(const std::string& title, const std::string& hint, float titlePx = 84) {
    const int w = 900, h = 1200;
    Raster r(w, h);
    r.fill(
        [&](float x, float y) { return box(x, y, w / 2.f, h / 2.f, w / 2.f - 4, h / 2.f - 4, 56); },
        [&](float, float y) { return gradient(rgb(0x3a1d6e), rgb(0x6d8fd6), y, h); });
    r.fill(
        [&](float x, float y) {
            // The absolute value turns the filled box into a distance from its outline, and
            // subtracting 5 makes that a band 5 px to either side.
            return std::fabs(box(x, y, w / 2.f, h / 2.f, w / 2.f - 8, h / 2.f - 8, 52)) - 5;
        },
        {1, 1, 1, 0.5f});
    caption(r, title, w / 2.f, 150, titlePx, {1, 1, 1, 1});
    caption(r, hint, w / 2.f, h - 70, 46, {1, 1, 1, 0.85f});
    return r;
}

}  // namespace

// Adds to count without resetting it, as writeSprites does, so one total can run through both.
void writeTutorialSprites(const std::string& dir, int& count) {
    auto save = [&](Raster& r, const char* name) {
        r.writePng(dir + "/" + name + ".png");
        ++count;
    };
    {
        // Over the hide place the tutorial leads to; bobs in the world.
        Raster r(160, 200);
        downArrow(r, 80, 10, 190, 150, rgb(0xfff176), rgb(0xff9800));
        save(r, "tutorial_arrow");
    }
    {
        // Beside the tutorial's scare prompt, pointing at the slider's green zone.
        Raster r(128, 128);
        downArrow(r, 64, 8, 120, 110, rgb(0xa5ffb0), rgb(0x2e7d32));
        save(r, "tutorial_slider_pointer");
    }
    {
        Raster r(512, 512);
        dragHint(r, 256, 230, 520);
        save(r, "tutorial_drag");
    }
    {
        Raster r = page("Drag to move", "tap to go on");
        dragHint(r, 450, 730, 620);
        // The monster's hem reaches y 522 and the pad starts near y 507, so the monster has to
        // come after the pad to stand in front of it.
        monster(r, 450, 400, 260);
        save(r, "tutorial_page_move");
    }
    {
        Raster r = page("Hide in furniture", "tap to go on");
        wardrobe(r, 560, 960, 300, 520);
        monster(r, 250, 760, 240);
        // The chevrons at x 380, 420 and 460 fade from 0.9 to 0.7 to 0.5. The wardrobe's left edge
        // is at 410, so they must be drawn after it to stay visible.
        for (int i = 0; i < 3; ++i)
            chevron(r, 380 + i * 40, 760, 50, 1, {1, 1, 1, 0.9f - i * 0.2f});
        caption(r, "walk right into it", 450, 1060, 40, {1, 1, 1, 0.9f});
        save(r, "tutorial_page_hide");
    }
    {
        Raster r = page("Tap on green to scare!", "tap to play", 70);
        person(r, 300, 760, 420, rgb(0x4fc3f7), true);
        wardrobe(r, 640, 760, 220, 380);
        // The monster fits within the wardrobe's front and is drawn after it, so it appears to
        // come out of it.
        monster(r, 640, 520, 200, true);
        // A value of 0.78 is past the green boundary of 0.62, so the knob shows a good tap. The
        // arrow below has its position written out, so a change to cx, w or value here has to be
        // made there as well.
        slider(r, 450, 930, 680, 0.62f, 0.78f);
        // Over the knob: 110 + 680 * 0.78.
        downArrow(r, 640, 815, 895, 70, rgb(0xa5ffb0), rgb(0x2e7d32));
        save(r, "tutorial_page_scare");
    }
}

}  // namespace assetgen
