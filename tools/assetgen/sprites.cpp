// The game's sprites, drawn from shapes so they stay crisp and need no art files.
#include <cmath>
#include <string>

#include "raster.h"

namespace assetgen {

namespace {

using Sdf = std::function<float(float, float)>;

// Mixes the two colours channel by channel, alpha included. The share of bottom is y / h held to
// 0..1, so rows past either end take the end colour instead of overshooting. With h 128, row 32 is
// a quarter of the way down. h must be above zero.
Rgba vertical(Rgba top, Rgba bottom, float y, float h) {
    float t = std::clamp(y / h, 0.0f, 1.0f);
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
}

// A speech bubble with a tail, the base of every emotion icon.
void bubble(Raster& r, Rgba fill) {
    // All measures in the shape painters are fractions of the width and the height is not read, so
    // they expect a square raster.
    float s = r.width();
    Sdf shape = [s](float x, float y) {
        float body = circle(x, y, s * 0.5f, s * 0.45f, s * 0.4f);
        // The tail's two upper corners lie about 0.33 s from the body's centre, inside its 0.4 s
        // radius, so the join shows no gap. The tip at 0.97 s leaves just enough room for the 0.03
        // s outline.
        float tail =
            polygon(x, y, {{s * 0.38f, s * 0.75f}, {s * 0.5f, s * 0.97f}, {s * 0.6f, s * 0.76f}});
        return unite(body, tail);
    };
    // Distances are negative inside a shape, so subtracting 0.03 s grows it on every side, by 3.84
    // pixels at width 128. This must be painted before the plain shape, which then covers all but
    // the rim.
    r.fill([&](float x, float y) { return shape(x, y) - s * 0.03f; }, rgb(0x2a1f3d));
    r.fill(shape, [&](float, float y) { return vertical({1, 1, 1, 1}, fill, y, s); });
}

// Ten points alternate between the tips at rad and the notches at 0.45 rad. The distance function
// depends on that order: even indexes are tips, odd ones notches.
void star(Raster& r, float cx, float cy, float rad, Rgba c) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts at minus a quarter turn, which is straight up because y grows downward, then
        // steps by a tenth of a full turn.
        float a = -1.5708f + i * 3.14159f / 5;
        float rr = i % 2 ? rad * 0.45f : rad;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    // Non-convex: fill as the union of five triangles and the centre pentagon.
    Sdf sdf = [pts](float x, float y) {
        // Starts larger than any real distance, so the first triangle always replaces it; the
        // smallest distance of all the pieces is their union.
        float d = 1e9f;
        for (int i = 0; i < 10; i += 2) {
            // Each tip forms a triangle with the notches beside it. Adding 9 instead of
            // subtracting 1 keeps the index from going negative: tip 0 takes notches 9 and 1.
            auto a = pts[(i + 9) % 10], b = pts[i], c = pts[(i + 1) % 10];
            d = std::min(d, polygon(x, y, {a, b, c}));
        }
        // The five notches outline the middle that the triangles leave open.
        d = std::min(d, polygon(x, y, {pts[1], pts[3], pts[5], pts[7], pts[9]}));
        return d;
    };
    r.fill(sdf, c);
}

// A round face: a dark ring around a disc shaded from top to bottom.
void faceDisc(Raster& r, Rgba top, Rgba bottom) {
    // The disc is 0.04 s smaller than the dark circle under it, and that difference is the ring.
    // The shading runs over the whole raster while the disc spans only 0.07 s to 0.93 s, so its
    // edges stop slightly short of the pure end colours.
    float s = r.width(), c = s / 2;
    r.fill([&](float x, float y) { return circle(x, y, c, c, s * 0.47f); }, rgb(0x2a1f3d));
    r.fill([&](float x, float y) { return circle(x, y, c, c, s * 0.43f); },
           [&](float, float y) { return vertical(top, bottom, y, s); });
}

// Both moods share the disc and differ in palette, eyes and mouth. The disc goes first because
// each later fill paints over it.
void face(Raster& r, bool scared) {
    float s = r.width(), c = s / 2;
    faceDisc(r, scared ? rgb(0xd9f0ff) : rgb(0xffe27a), scared ? rgb(0x8fb8e8) : rgb(0xffb340));
    Rgba ink = rgb(0x2a1f3d);
    if (scared) {
        for (float ex : {0.35f, 0.65f}) {
            r.fill([&](float x, float y) { return circle(x, y, s * ex, s * 0.42f, s * 0.1f); },
                   {1, 1, 1, 1});
            // The pupil sits 0.01 s below the centre of the white, and with radius 0.04 s it stays
            // well within it.
            r.fill([&](float x, float y) { return circle(x, y, s * ex, s * 0.43f, s * 0.04f); },
                   ink);
        }
        r.fill([&](float x, float y) { return ellipse(x, y, c, s * 0.7f, s * 0.09f, s * 0.12f); },
               ink);
    } else {
        for (float ex : {0.36f, 0.64f})
            r.fill([&](float x,
                       float y) { return ellipse(x, y, s * ex, s * 0.42f, s * 0.045f, s * 0.07f); },
                   ink);
        // With y growing downward, angles near 1.57 point to the bottom of the circle. The range
        // 0.5 to 2.64 is centred there, which makes a smile.
        r.fill([&](float x,
                   float y) { return arc(x, y, c, s * 0.52f, s * 0.2f, s * 0.05f, 0.5f, 2.64f); },
               ink);
    }
}

// A cross face with slanted brows and a frown: someone who wrecks the furniture.
void angryFace(Raster& r) {
    float s = r.width(), c = s / 2;
    Rgba ink = rgb(0x2a1f3d);
    faceDisc(r, rgb(0xffb199), rgb(0xe5484d));
    for (float side : {-1.f, 1.f}) {
        float ex = c + side * s * 0.14f;
        r.fill([&](float x, float y) { return circle(x, y, ex, s * 0.47f, s * 0.05f); }, ink);
        r.fill(
            [&](float x, float y) {
                // The inner end of each brow is lower (0.36 s) than the outer end (0.3 s), which
                // gives the scowl; side mirrors the same stroke to the other half.
                return segment(x, y, c + side * s * 0.06f, s * 0.36f, c + side * s * 0.24f,
                               s * 0.3f, s * 0.03f);
            },
            ink);
    }
    // The range 3.64 to 5.78 is centred on 4.71, the top of the circle, so the mouth curves down
    // at its ends. The circle's centre is low, at 0.8 s, to bring that top up to 0.64 s.
    r.fill([&](float x,
               float y) { return arc(x, y, c, s * 0.8f, s * 0.16f, s * 0.045f, 3.64f, 5.78f); },
           ink);
}

// A glum face with a frown and a drop of sweat: the people outlasted the monster.
void sadFace(Raster& r) {
    float s = r.width(), c = s / 2;
    Rgba ink = rgb(0x2a1f3d);
    faceDisc(r, rgb(0xffe27a), rgb(0xffb340));
    for (float side : {-1.f, 1.f}) {
        float ex = c + side * s * 0.14f;
        r.fill(
            [&](float x, float y) { return ellipse(x, y, ex, s * 0.45f, s * 0.045f, s * 0.06f); },
            ink);
        r.fill(
            [&](float x, float y) {
                // The reverse of the angry slant: the inner end is the higher one, 0.31 s against
                // 0.35 s, so the brows look worried.
                return segment(x, y, c + side * s * 0.07f, s * 0.31f, c + side * s * 0.22f,
                               s * 0.35f, s * 0.025f);
            },
            ink);
    }
    r.fill([&](float x,
               float y) { return arc(x, y, c, s * 0.8f, s * 0.15f, s * 0.045f, 3.8f, 5.62f); },
           ink);
    Rgba drop = rgb(0x4fc3f7);
    r.fill(
        [&](float x, float y) {
            // The triangle's base corners lie about 0.054 s from the bulb's centre, inside its
            // 0.06 s radius, so the two merge into one drop without corners sticking out.
            float bulb = circle(x, y, s * 0.75f, s * 0.36f, s * 0.06f);
            float tip = polygon(
                x, y, {{s * 0.75f, s * 0.2f}, {s * 0.8f, s * 0.34f}, {s * 0.7f, s * 0.34f}});
            return unite(bulb, tip);
        },
        drop);
}

// The symbol stops at the middle of the raster, leaving the right half for the sound waves or the
// cross. Body and cone overlap between 0.3 s and 0.35 s, so they read as one piece.
void speaker(Raster& r, Rgba c) {
    float s = r.width();
    r.fill(
        [&](float x, float y) {
            float body = box(x, y, s * 0.27f, s * 0.5f, s * 0.08f, s * 0.11f, s * 0.02f);
            float cone = polygon(x, y,
                                 {{s * 0.3f, s * 0.4f},
                                  {s * 0.5f, s * 0.22f},
                                  {s * 0.5f, s * 0.78f},
                                  {s * 0.3f, s * 0.6f}});
            return unite(body, cone);
        },
        c);
}

void phone(Raster& r, Rgba c) {
    float s = r.width();
    r.fill([&](float x,
               float y) { return box(x, y, s * 0.5f, s * 0.5f, s * 0.15f, s * 0.27f, s * 0.05f); },
           c);
    // The screen keeps its own colour whatever c is. It sits 0.02 s above the phone's centre, so
    // the border is 0.06 s at the top and 0.1 s at the bottom.
    r.fill([&](float x,
               float y) { return box(x, y, s * 0.5f, s * 0.48f, s * 0.1f, s * 0.19f, s * 0.02f); },
           rgb(0x6a4c93));
}

// Marks a feature as off. It reaches left past the phone's right edge at 0.65 s, so it has to be
// painted after the symbol.
void cross(Raster& r, Rgba c) {
    float s = r.width();
    r.fill(
        [&](float x, float y) {
            return unite(segment(x, y, s * 0.62f, s * 0.36f, s * 0.86f, s * 0.64f, s * 0.045f),
                         segment(x, y, s * 0.86f, s * 0.36f, s * 0.62f, s * 0.64f, s * 0.045f));
        },
        c);
}

}  // namespace

// Each block below builds its own raster, paints from back to front and saves it, so blocks can be
// added or moved freely, but the fills inside one cannot be reordered. count is added to, not
// reset, so the caller must give it a starting value.
void writeSprites(const std::string& dir, int& count) {
    // Adds the slash and the extension itself: dir comes without a trailing slash and name without
    // ".png".
    auto save = [&](Raster& r, const char* name) {
        r.writePng(dir + "/" + name + ".png");
        ++count;
    };
    const int icon = 128;
    Rgba ink = rgb(0x2a1f3d);
    {
        Raster r(icon, icon);
        bubble(r, rgb(0xfff2a8));
        float s = icon;
        r.fill(
            [&](float x, float y) {
                float hook = arc(x, y, s * 0.5f, s * 0.33f, s * 0.12f, s * 0.08f, 3.3f, 1.2f);
                // The stem starts at 0.45 s, where the hook's centre line reaches its lowest point
                // (0.33 s + 0.12 s), and ends short of the dot so the two stay apart.
                float stem = segment(x, y, s * 0.52f, s * 0.45f, s * 0.5f, s * 0.53f, s * 0.04f);
                return unite(hook, stem);
            },
            ink);
        r.fill([&](float x, float y) { return circle(x, y, s * 0.5f, s * 0.65f, s * 0.05f); }, ink);
        save(r, "icon_question");
    }
    {
        // Someone has noticed the monster: a wide-open eye, an alarm colour all its own.
        Raster r(icon, icon);
        bubble(r, rgb(0xffb74d));
        float s = icon;
        // The eye is built from stacked fills: dark outline, white, iris, pupil. The outline is
        // 0.04 s larger than the white in both directions, which leaves an even rim at the corners
        // and the middle.
        r.fill([&](float x,
                   float y) { return ellipse(x, y, s * 0.5f, s * 0.45f, s * 0.27f, s * 0.16f); },
               ink);
        r.fill([&](float x,
                   float y) { return ellipse(x, y, s * 0.5f, s * 0.45f, s * 0.23f, s * 0.12f); },
               rgb(0xffffff));
        r.fill([&](float x, float y) { return circle(x, y, s * 0.5f, s * 0.45f, s * 0.1f); },
               rgb(0xd84315));
        r.fill([&](float x, float y) { return circle(x, y, s * 0.5f, s * 0.45f, s * 0.05f); }, ink);
        for (float dx : {-0.17f, 0.f, 0.17f})
            r.fill(
                [&](float x, float y) {
                    // The lashes fan out because the upper end takes a larger share of dx than the
                    // lower: for -0.17 the stroke runs from x 0.364 s up to 0.279 s, while the
                    // middle one stays upright.
                    return segment(x, y, s * (0.5f + dx * 0.8f), s * 0.25f, s * (0.5f + dx * 1.3f),
                                   s * 0.16f, s * 0.025f);
                },
                ink);
        save(r, "icon_spotted");
    }
    {
        Raster r(icon, icon);
        bubble(r, rgb(0xc9b6ff));
        float s = icon;
        r.fill(
            [&](float x, float y) {
                return segment(x, y, s * 0.5f, s * 0.2f, s * 0.5f, s * 0.5f, s * 0.055f);
            },
            ink);
        r.fill([&](float x, float y) { return circle(x, y, s * 0.5f, s * 0.65f, s * 0.055f); },
               ink);
        save(r, "icon_fear");
    }
    {
        Raster r(icon, icon);
        bubble(r, rgb(0xff8a80));
        float s = icon;
        Rgba red = rgb(0xc62828);
        // The signs of each pair place one of four arcs around the point (0.5 s, 0.45 s), the
        // centre of the bubble's body.
        for (auto corner : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {-1.f, 1.f}, {1.f, 1.f}}) {
            // Plain copies: clang 14 cannot capture a structured binding in a lambda.
            const float dx = corner.first, dy = corner.second;
            float cx = s * 0.5f + dx * s * 0.1f, cy = s * 0.45f + dy * s * 0.1f;
            r.fill(
                [&](float x, float y) {
                    // atan2(-dy, -dx) is the direction from the arc's centre back to the middle of
                    // the mark, so each arc bulges inward. For the upper left corner it is 0.785,
                    // a sweep of -0.115 to 1.685. Two of the corners sweep past half a turn, so
                    // arc has to accept angles beyond plus or minus pi.
                    return arc(x, y, cx + dx * s * 0.09f, cy + dy * s * 0.09f, s * 0.09f, s * 0.05f,
                               std::atan2(-dy, -dx) - 0.9f, std::atan2(-dy, -dx) + 0.9f);
                },
                red);
        }
        save(r, "icon_anger");
    }
    {
        Raster r(icon, icon);
        bubble(r, rgb(0xb3e5fc));
        float s = icon;
        star(r, s * 0.33f, s * 0.5f, s * 0.12f, rgb(0xffc107));
        star(r, s * 0.55f, s * 0.3f, s * 0.1f, rgb(0xffc107));
        star(r, s * 0.68f, s * 0.55f, s * 0.13f, rgb(0xffc107));
        save(r, "icon_passout");
    }
    for (bool scared : {false, true}) {
        Raster r(128, 128);
        face(r, scared);
        save(r, scared ? "face_scared" : "face_calm");
    }
    {
        Raster r(128, 128);
        angryFace(r);
        save(r, "face_angry");
    }
    {
        Raster r(128, 128);
        sadFace(r);
        save(r, "face_sad");
    }
    {
        // The people's sight fan, along its radius (u: centre 0, edge 1): a smooth rise toward
        // a bright rim, so the fan reads apart from the plain feel sector without colour, and
        // two fans that overlap add up to a plain deeper tint instead of stripes.
        Raster r(128, 4);
        // A constant negative distance counts every pixel as inside, so the colour function alone
        // decides the picture.
        r.fill([](float, float) { return -1.0f; },
               [](float x, float) {
                   // Opacity climbs from 0.4 at the centre to 0.67 just before u 0.9, with 0.55
                   // halfway, then jumps to 1 for the rim. y plays no part, so all four rows are
                   // alike.
                   float u = x / 128;
                   if (u > 0.9f) return Rgba{1, 1, 1, 1};
                   return Rgba{1, 1, 1, 0.4f + 0.3f * u};
               });
        save(r, "sight_rim");
    }
    {
        Raster r(256, 256);
        r.fill([](float x, float y) { return circle(x, y, 128, 128, 122); }, {1, 1, 1, 0.18f});
        r.fill([](float x, float y) { return ring(x, y, 128, 128, 118, 8); }, {1, 1, 1, 0.55f});
        save(r, "joystick_pad");
    }
    {
        Raster r(128, 128);
        // The shadow goes first. It reaches down to 124 and the knob only to 118, so it shows
        // mainly as a crescent below.
        r.fill([](float x, float y) { return circle(x, y, 64, 66, 58); }, {0, 0, 0, 0.25f});
        r.fill([](float x, float y) { return circle(x, y, 64, 62, 56); },
               [](float, float y) { return vertical(rgb(0xffffff), rgb(0xd6c8ff), y, 128); });
        save(r, "joystick_knob");
    }
    {
        Raster r(256, 128);
        r.fill([](float x, float y) { return box(x, y, 128, 68, 124, 58, 40); }, {0, 0, 0, 0.25f});
        // Same size as the shadow but 6 pixels higher, so the button seems to float; the shadow
        // still ends at 126, inside the 128 rows.
        r.fill([](float x, float y) { return box(x, y, 128, 62, 124, 58, 40); },
               [](float, float y) { return vertical(rgb(0xffffff), rgb(0xe0e0e0), y, 128); });
        save(r, "button");
    }
    {
        Raster r(192, 192);
        r.fill([](float x, float y) { return circle(x, y, 96, 100, 90); }, {0, 0, 0, 0.3f});
        r.fill([](float x, float y) { return circle(x, y, 96, 94, 90); },
               [](float, float y) { return vertical(rgb(0xb388ff), rgb(0x6a1b9a), y, 192); });
        // A ghost: the scare button's face.
        r.fill(
            [](float x, float y) {
                // Head and body are both 42 pixels wide to each side, so the body's straight sides
                // carry on from the widest part of the head.
                float head = circle(x, y, 96, 82, 42);
                float body = box(x, y, 96, 110, 42, 28);
                float wave = 1e9f;
                // Three circles of radius 14 set 28 apart, at 68, 96 and 124, just touch and
                // together span 54 to 138, exactly the body's width.
                for (int i = 0; i < 3; ++i)
                    wave = std::min(wave, circle(x, y, 68 + i * 28, 140, 14));
                // The box trims the scallops flat at 148: the point (96, 150) is inside the middle
                // circle but is cut away. Down to row 140 the huge distance stands for nothing to
                // cut.
                return subtract(unite(unite(head, body), wave),
                                y > 140 ? box(x, y, 96, 160, 60, 12) : 1e9f);
            },
            {1, 1, 1, 1});
        for (float ex : {82.f, 110.f})
            r.fill([&](float x, float y) { return ellipse(x, y, ex, 82, 7, 11); }, ink);
        r.fill([](float x, float y) { return ellipse(x, y, 96, 106, 9, 7); }, ink);
        save(r, "scare_button");
    }
    {
        Raster r(128, 128);
        r.fill([](float x, float y) { return circle(x, y, 64, 64, 60); }, {1, 1, 1, 0.95f});
        // The bars cover 42 to 58 and 70 to 86, which leaves a 12 pixel gap centred on 64.
        for (float bx : {50.f, 78.f})
            r.fill([&](float x, float y) { return box(x, y, bx, 64, 8, 24, 4); }, ink);
        save(r, "icon_pause");
    }
    for (bool on : {true, false}) {
        Raster r(128, 128);
        r.fill([](float x, float y) { return circle(x, y, 64, 64, 60); }, {1, 1, 1, 0.95f});
        speaker(r, ink);
        if (on) {
            // The arcs sweep evenly around angle 0, which points right, and share the centre (64,
            // 64), where the speaker's cone ends.
            for (float rad : {20.f, 34.f})
                r.fill([&](float x, float y) { return arc(x, y, 64, 64, rad, 7, -0.8f, 0.8f); },
                       ink);
        } else {
            cross(r, rgb(0xd32f2f));
        }
        save(r, on ? "icon_sound_on" : "icon_sound_off");
    }
    for (bool on : {true, false}) {
        Raster r(128, 128);
        r.fill([](float x, float y) { return circle(x, y, 64, 64, 60); }, {1, 1, 1, 0.95f});
        phone(r, ink);
        if (on) {
            for (float side : {-1.f, 1.f})
                r.fill(
                    [&](float x, float y) {
                        float d = 1e9f;
                        for (int i = 0; i < 3; ++i) {
                            // Each pass draws one stroke out and one back, and drops 14 pixels, so
                            // the next pass begins where this one ended: 44, 58, 72, ending at 86.
                            // side mirrors the zigzag to the other edge of the phone.
                            float yy = 44 + i * 14;
                            d = std::min(
                                d, segment(x, y, 64 + side * 30, yy, 64 + side * 38, yy + 7, 3));
                            d = std::min(d, segment(x, y, 64 + side * 38, yy + 7, 64 + side * 30,
                                                    yy + 14, 3));
                        }
                        return d;
                    },
                    ink);
        } else {
            cross(r, rgb(0xd32f2f));
        }
        save(r, on ? "icon_vibro_on" : "icon_vibro_off");
    }
    {
        Raster r(128, 128);
        r.fill(
            [](float x, float y) {
                // The shaft runs down to 74 and the head begins at 66, an overlap that hides the
                // seam.
                return unite(box(x, y, 64, 40, 16, 34, 6),
                             polygon(x, y, {{24, 66}, {104, 66}, {64, 118}}));
            },
            rgb(0xffeb3b));
        save(r, "arrow_down");
    }
    {
        Raster r(128, 96);
        r.fill(
            [](float x, float y) {
                // The same triangle grown by 4 pixels. The next fill must use the same corners, or
                // the outline turns uneven.
                return polygon(x, y, {{14, 18}, {114, 18}, {64, 86}}) - 4;
            },
            ink);
        r.fill(
            [](float x, float y) {
                return polygon(x, y, {{14, 18}, {114, 18}, {64, 86}});
            },
            [](float, float y) { return vertical(rgb(0xa5ffb0), rgb(0x2e7d32), y, 96); });
        save(r, "pointer_hideplace");
    }
    {
        Raster r(64, 64);
        r.fill([](float x, float y) { return circle(x, y, 32, 32, 30); },
               [](float x, float y) {
                   // Opacity falls in a straight line from 1 at the centre to 0 at 30 pixels, so
                   // 15 pixels out gives 0.5. The clamp keeps it from going negative beyond that.
                   return Rgba{1, 1, 1, std::clamp(1 - std::hypot(x - 32, y - 32) / 30, 0.f, 1.f)};
               });
        save(r, "particle_dot");
    }
    {
        Raster r(64, 64);
        // Centred 2 pixels low because a star reaches further up than down: the top tip is at 6
        // and the lower tips near 56.7, which nearly evens the margins.
        star(r, 32, 34, 28, {1, 1, 1, 1});
        save(r, "particle_star");
    }
    {
        Raster r(32, 32);
        r.fill([](float x, float y) { return box(x, y, 16, 16, 14, 8, 2); }, {1, 1, 1, 1});
        save(r, "particle_confetti");
    }
    {
        Raster r(64, 64);
        r.fill([](float x, float y) { return box(x, y, 32, 32, 30, 30, 14); }, {1, 1, 1, 1});
        save(r, "panel");
    }
    {
        // Diagonal stripes for the red zone of the scare slider's track, so the zone reads
        // without its colour; white and grey, tinted by the image's colour.
        Raster r(256, 32);
        // Lays a white ground over the whole strip first; the grey stripes go on top.
        r.fill([](float, float) { return -1.0f; }, {1, 1, 1, 1});
        r.fill(
            [](float x, float y) {
                const float period = 24, width = 10;
                // x + y is constant along a diagonal, so the remainder repeats the same slanted
                // band every 24 units, 10 of them grey.
                float along = std::fmod(x + y, period);
                // Negative while along is between 0 and 10: 5 gives -5 before scaling, 10 gives 0,
                // 17 gives 7. x + y grows by the square root of 2 for each pixel straight across a
                // stripe, so the factor 0.7071 turns the result back into pixels.
                return (std::fabs(along - width * 0.5f) - width * 0.5f) * 0.7071f;
            },
            {0.45f, 0.45f, 0.45f, 1});
        save(r, "zone_stripes");
    }
    {
        // The screens' shared backdrop: night-sky gradient with soft stars.
        Raster r(270, 480);
        r.fill([](float, float) { return -1.0f; },
               [](float, float y) { return vertical(rgb(0x2b1055), rgb(0x7597de), y, 480); });
        // A fixed seed gives the same sky on every run, so the image does not change unless the
        // code does.
        unsigned seed = 7;
        for (int i = 0; i < 40; ++i) {
            // A linear congruential step; it relies on unsigned overflow wrapping, which the
            // language defines.
            seed = seed * 1103515245u + 12345u;
            // The shifts skip the lowest bits, which repeat quickly in this kind of generator.
            // Taking sy modulo 300 keeps the stars out of the bottom 180 rows.
            float sx = (seed >> 8) % 270, sy = (seed >> 4) % 300;
            // The remainder 0 to 9 gives radii from 0.6 to 1.5 pixels.
            float sr = 0.6f + ((seed >> 16) % 10) / 10.0f;
            r.fill([&](float x, float y) { return circle(x, y, sx, sy, sr); }, {1, 1, 1, 0.8f});
        }
        save(r, "background");
    }
    {
        // The scare slider's marker: a tall white pill with a dark rim and a notch, easy to
        // follow over both colours of the track.
        Raster r(48, 128);
        r.fill([](float x, float y) { return box(x, y, 24, 64, 20, 60, 18); }, rgb(0x2a1f3d));
        // Half sizes and corner radius are all 6 smaller than the dark pill's, so the rim stays
        // equally wide around the curves.
        r.fill([](float x, float y) { return box(x, y, 24, 64, 14, 54, 12); },
               [](float, float y) {
                   return vertical({1, 1, 1, 1}, rgb(0xe6dcff), y, 128);
               });
        r.fill([](float x, float y) { return box(x, y, 24, 64, 3, 40, 2); }, rgb(0x2a1f3d, 0.55f));
        save(r, "slider_handle");
    }
    {
        // A puff of smoke: a lumpy cloud, soft at its rim.
        Raster r(64, 64);
        // Five overlapping circles of different sizes make the lumps. The function is kept in a
        // variable because it serves twice, as the shape and as the measure of depth for its
        // opacity.
        auto cloud = [](float x, float y) {
            float d = circle(x, y, 32, 36, 17);
            d = unite(d, circle(x, y, 20, 34, 12));
            d = unite(d, circle(x, y, 44, 33, 13));
            d = unite(d, circle(x, y, 30, 22, 13));
            return unite(d, circle(x, y, 41, 44, 11));
        };
        r.fill(cloud, [&](float x, float y) {
            // The negated distance is the depth inside the cloud. Opacity starts at 0.35 on the
            // rim, is 0.675 at 5 pixels deep and full from 10 on.
            float inside = std::clamp(-cloud(x, y) / 10, 0.f, 1.f);
            return Rgba{1, 1, 1, 0.35f + 0.65f * inside};
        });
        save(r, "particle_puff");
    }
    {
        // The glow on the floor around a hide place the monster can reach.
        Raster r(128, 128);
        r.fill([](float x, float y) { return ring(x, y, 64, 64, 52, 7); }, {1, 1, 1, 1});
        r.fill([](float x, float y) { return ring(x, y, 64, 64, 52, 16); },
               [](float x, float y) {
                   // d is how far a pixel lies from the circle of radius 52, on either side. The
                   // glow has opacity 0.5 on that line and 0.25 at 8 pixels, and would reach zero
                   // at 16.
                   float d = std::fabs(std::hypot(x - 64, y - 64) - 52);
                   return Rgba{1, 1, 1, std::clamp(0.5f - d / 32, 0.f, 1.f)};
               });
        save(r, "hideplace_ring");
    }
}

}  // namespace assetgen
