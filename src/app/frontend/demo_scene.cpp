/*
 * Holds a fixed room and turns a time in seconds into a draw list of meshes, billboards and
 * interface items. The constructor makes the meshes and images once and sets the camera and light;
 * build() then refills the list, computing each animated position from the time alone. handle()
 * only updates the drag, stick, button flash and debug state, which the next build() reads. Mesh
 * entries are raw pointers into the scene, so the scene must outlive any use of the list.
 */
#include "app/frontend/demo_scene.h"

#include <cmath>
#include <cstdio>

#include "app/frontend/demo_meshes.h"

namespace app::frontend::demo {

using host::Color;
using host::Mat4;
using host::Quat;
using host::Vec2;
using host::Vec3;
using host::render::FillKind;
using host::render::MeshItem;
using host::render::TextAlign;
using host::render::UiItem;

namespace {

// Canvas units with y running upward: the pad sits near y = 310 and the top bar near 1800.
constexpr Vec2 kPadCentre{270, 310};
constexpr float kPadRadius = 190;
constexpr float kStickTravel = 120;

// Unpacks 0xRRGGBB: 0xFF9A4D becomes 1, 154/255 and 77/255.
Color rgb(int hex, float a = 1) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

UiItem panel(Vec2 min, Vec2 max, Color c, float radius) {
    UiItem u;
    u.min = min;
    u.max = max;
    u.color = c;
    u.cornerRadius = radius;
    return u;
}

UiItem text(const char* s, Vec2 min, Vec2 max, float size, Color c, TextAlign align) {
    UiItem u;
    u.kind = UiItem::Kind::Text;
    u.text = s;
    u.min = min;
    u.max = max;
    u.fontSize = size;
    u.color = c;
    u.align = align;
    return u;
}

}  // namespace

// circle_ and ring_ are white, so each item that uses them supplies its own tint, while coin_ and
// alert_ carry their colours in the pixels. scareDisc_ spans a full circle and takes 48 segments
// instead of the default 24 for a finer rim.
DemoScene::DemoScene()
    : visitor_(capsule(0.38f, 1.55f, rgb(0xFF9A4D))),
      ghost_(capsule(0.45f, 1.25f, rgb(0xF4F1FF))),
      eye_(sphere(0.08f, rgb(0x2A2140))),
      cone_(fan(64, 4.2f, rgb(0xFFE066, 0.45f))),
      scareDisc_(fan(360, 1.6f, rgb(0xB070FF, 0.35f), 48)),
      circle_(softCircle(128, {1, 1, 1, 1}, {1, 1, 1, 1})),
      ring_(ring(256, 0.12f)),
      alert_(alertIcon(128)),
      coin_(softCircle(64, rgb(0xFFE27A), rgb(0xF0A020))) {
    Color wall = rgb(0x8C7FC8), trim = rgb(0x6A5AA8);
    // The floor's vertices are already at y = 0, so it needs none of the lifting that addProp()
    // does.
    props_.push_back(
        {std::make_unique<host::render::MeshData>(tiledFloor(10, 14, rgb(0xE8C39E), rgb(0xD9AE85))),
         Mat4::identity(), Color::white()});
    // The walls are 0.3 thick and centred 0.15 beyond the floor's edge, so their inner faces meet
    // it at z = 7 and x = -5 and 5. The side facing the camera has no wall.
    addProp(box({10.6f, 1.4f, 0.3f}, wall), {0, 0, 7.15f});
    addProp(box({0.3f, 1.4f, 14.6f}, wall), {-5.15f, 0, 0});
    addProp(box({0.3f, 1.4f, 14.6f}, wall), {5.15f, 0, 0});
    // Rests on the 1.4 high wall and is 0.04 deeper, so it overhangs by 0.02 on either side.
    addProp(box({10.6f, 0.12f, 0.34f}, trim), {0, 1.4f, 7.15f});
    // Bed with pillow and blanket.
    addProp(box({2.2f, 0.5f, 3.0f}, rgb(0x5C7BD9)), {-3.4f, 0, 4.9f});
    addProp(box({2.2f, 0.12f, 1.9f}, rgb(0x87A4F0)), {-3.4f, 0.5f, 4.3f});
    addProp(box({1.5f, 0.22f, 0.6f}, rgb(0xFFFFFF)), {-3.4f, 0.5f, 5.9f});
    addProp(box({2.3f, 1.1f, 0.2f}, rgb(0x3F5AB0)), {-3.4f, 0, 6.45f});
    // Wardrobe.
    addProp(box({1.5f, 2.3f, 0.9f}, rgb(0xC9834E)), {3.8f, 0, 6.2f});
    // Slightly deeper than the wardrobe (0.92 against 0.9), so the strip stands out by 0.01
    // instead of sharing a plane with its front.
    addProp(box({0.06f, 2.0f, 0.92f}, rgb(0x8E5530)), {3.8f, 0.15f, 6.2f});
    // Sofa.
    addProp(box({2.6f, 0.55f, 1.1f}, rgb(0xE86A7A)), {3.2f, 0, -0.8f});
    addProp(box({2.6f, 0.75f, 0.32f}, rgb(0xD4505F)), {3.2f, 0, -0.25f});
    addProp(box({0.3f, 0.75f, 1.1f}, rgb(0xD4505F)), {1.95f, 0, -0.8f});
    addProp(box({0.3f, 0.75f, 1.1f}, rgb(0xD4505F)), {4.45f, 0, -0.8f});
    // Rug, table and stools.
    addProp(box({3.4f, 0.03f, 2.4f}, rgb(0xC99BD8)), {-0.6f, 0, 1.2f});
    addProp(box({1.7f, 0.12f, 1.1f}, rgb(0xA8693C)), {-2.6f, 0.75f, -1.6f});
    // Four legs, 0.75 high to meet the underside of the table top, placed around its centre at
    // -2.6, -1.6.
    for (float dx : {-0.7f, 0.7f})
        for (float dz : {-0.4f, 0.4f})
            addProp(box({0.12f, 0.75f, 0.12f}, rgb(0x7E4A26)), {-2.6f + dx, 0, -1.6f + dz});
    // Crates and a plant.
    addProp(box({0.9f, 0.9f, 0.9f}, rgb(0xE0B25A)), {0.6f, 0, 6.2f}, 12);
    addProp(box({0.6f, 0.6f, 0.6f}, rgb(0xCC9A45)), {1.45f, 0, 6.4f}, -20);
    addProp(box({0.6f, 0.6f, 0.6f}, rgb(0xD46A3C)), {-4.2f, 0, -5.6f});
    addProp(sphere(0.55f, rgb(0x5CC46A)), {-4.2f, 1.1f, -5.6f});
    addProp(box({0.9f, 0.8f, 0.5f}, rgb(0x6C5CB0)), {4.2f, 0, -5.4f});

    list_.camera.position = {0, 15.5f, -10.5f};
    // lookRotation() is given a direction, target minus position, so the position must be set
    // before this line.
    list_.camera.rotation = Quat::lookRotation(Vec3{0, -0.6f, 1.6f} - list_.camera.position);
    list_.camera.fieldOfViewDeg = 50;
    list_.camera.background = rgb(0x241C3D);
    list_.light.direction = {0.45f, -1, 0.35f};
    list_.light.color = {0.78f, 0.74f, 0.68f, 1};
    list_.light.ambient = {0.48f, 0.45f, 0.6f, 1};
}

// at.y is the height of the prop's underside. A box 1.4 high has its lowest vertex at -0.7, so its
// origin is raised by 0.7. Turning about y leaves heights alone, so the lift holds for any yaw.
// minY starts at 0, so a mesh wholly above its origin is not lowered.
void DemoScene::addProp(host::render::MeshData mesh, Vec3 at, float yawDeg) {
    // Boxes are centred on their origin: sit them on the floor.
    float minY = 0;
    for (const Vec3& v : mesh.vertices) minY = std::fmin(minY, v.y);
    Mat4 world = Mat4::trs(at - Vec3{0, minY, 0}, Quat::euler(0, yawDeg, 0), Vec3::one());
    // The mesh gets its own heap allocation so that its address stays the same when props_ grows;
    // draw lists and MeshCache identify meshes by address.
    props_.push_back(
        {std::make_unique<host::render::MeshData>(std::move(mesh)), world, Color::white()});
}

void DemoScene::handle(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
            // A drag can begin up to 266 units from the pad's centre (190 * 1.4). A press farther
            // out leaves dragging_ false, so its moves are ignored. Falling through lets the press
            // itself deflect the stick.
            dragging_ = Vec2::distance(e.canvas, kPadCentre) < kPadRadius * 1.4f;
            [[fallthrough]];
        case InputEventType::PointerMove:
            if (dragging_) {
                Vec2 d = e.canvas - kPadCentre;
                float m = d.magnitude();
                // Limits the length and keeps the direction: an offset of 200, 0 becomes 120, 0.
                // At the centre m is 0, and that branch does not divide.
                stick_ = m > kStickTravel ? d * (kStickTravel / m) : d;
            }
            break;
        case InputEventType::PointerUp:
            dragging_ = false;
            stick_ = {};
            break;
        case InputEventType::KeyDown:
            // now_ is the time of the latest build(), since events are handled without a time of
            // their own. Key repeats are accepted here, so holding Space keeps extending the
            // press.
            if (e.name == "Space") pressedUntil_ = now_ + 0.35f;
            // Repeats are filtered out, otherwise holding F3 would flicker the overlay.
            if (e.name == "F3" && !e.repeat) debug_ = !debug_;
            break;
        default:
            break;
    }
}

// Returns the scene's own list, which the next call overwrites.
const host::render::DrawList& DemoScene::build(float t) {
    now_ = t;
    // Camera and light are set only in the constructor, so they have to survive this clear().
    list_.clear();
    for (const Prop& p : props_) {
        MeshItem m;
        m.mesh = p.mesh.get();
        m.world = p.world;
        m.material.color = p.tint;
        list_.meshes.push_back(m);
    }

    // The visitor paces across the room, sweeping its gaze.
    float walk = std::sin(t * 0.6f);
    Vec3 visitorAt{-0.4f + walk * 1.6f, 0, 0.4f + std::cos(t * 0.6f) * 0.8f};
    // Swings between 165 and 235 degrees, roughly toward the camera, which lies on the -z side.
    float yaw = 200 + std::sin(t * 1.3f) * 35;
    MeshItem visitor;
    visitor.mesh = &visitor_;
    visitor.world = Mat4::trs(visitorAt, Quat::euler(0, yaw, 0), Vec3::one());
    visitor.castsBlobShadow = true;
    visitor.shadowRadius = 0.6f;
    list_.meshes.push_back(visitor);
    for (float side : {-0.14f, 0.14f}) {
        MeshItem eye;
        eye.mesh = &eye_;
        Vec3 local{side, 1.22f, 0.34f};
        // Multiplying by the body's matrix first makes the offset local, so the eyes turn and move
        // with the body.
        eye.world = visitor.world * Mat4::trs(local, Quat::identity(), Vec3::one());
        list_.meshes.push_back(eye);
    }
    MeshItem cone;
    cone.mesh = &cone_;
    // Uses the body's yaw, so the fan's +z axis follows the gaze. The 0.04 lift clears the rug,
    // whose top is at 0.03.
    cone.world = Mat4::trs(visitorAt + Vec3{0, 0.04f, 0}, Quat::euler(0, yaw, 0), Vec3::one());
    cone.material.transparent = true;
    cone.material.unlit = true;
    list_.meshes.push_back(cone);

    // The ghost hovers beside the wardrobe.
    Vec3 ghostAt{2.3f, 0.25f + std::sin(t * 2.2f) * 0.12f, 4.4f};
    MeshItem ghost;
    ghost.mesh = &ghost_;
    ghost.world = Mat4::trs(ghostAt, Quat::euler(0, 180 - 15, 0), Vec3::one());
    ghost.castsBlobShadow = true;
    ghost.shadowRadius = 0.7f;
    list_.meshes.push_back(ghost);
    for (float side : {-0.16f, 0.16f}) {
        MeshItem eye;
        eye.mesh = &eye_;
        eye.world = ghost.world * Mat4::trs({side, 0.88f, 0.4f}, Quat::identity(), {1.5f, 2.1f, 1});
        list_.meshes.push_back(eye);
    }
    MeshItem disc;
    disc.mesh = &scareDisc_;
    // Takes only x and z from the ghost, so the disc stays on the floor while the ghost bobs.
    disc.world = Mat4::trs({ghostAt.x, 0.03f, ghostAt.z}, Quat::identity(), Vec3::one());
    disc.material.transparent = true;
    disc.material.unlit = true;
    list_.meshes.push_back(disc);

    // Sparkles orbiting the ghost, and the visitor's alert icon.
    for (int i = 0; i < 14; ++i) {
        // 0.449 is about 2 pi / 14, which spaces the 14 sparkles evenly round the circle.
        float a = t * 1.4f + i * 0.449f;
        // Each sparkle climbs from 0.4 to 1.8 above the ghost's origin at 0.5 per second, then
        // fmod drops it back; a climb takes 2.8 seconds.
        float h = 0.4f + std::fmod(i * 0.37f + t * 0.5f, 1.4f);
        host::render::BillboardItem b;
        b.position = ghostAt + Vec3{std::cos(a) * 0.9f, h, std::sin(a) * 0.9f};
        float s = 0.18f + 0.1f * std::sin(t * 3 + i);
        b.size = {s, s};
        b.color = i % 3 ? rgb(0xC9A2FF, 0.9f) : rgb(0xFFFFFF, 0.95f);
        list_.billboards.push_back(b);
    }
    host::render::BillboardItem alert;
    alert.position = visitorAt + Vec3{0, 2.25f + std::sin(t * 5) * 0.06f, 0};
    alert.size = {0.85f, 0.85f};
    alert.image = alert_;
    list_.billboards.push_back(alert);

    buildInterface(t);
    // Added last so that the mesh count it prints covers everything pushed above.
    if (debug_) addDebugOverlay();
    return list_;
}

void DemoScene::addDebugOverlay() {
    // Outline every prop's footprint on the floor, as the navigation overlay would.
    for (const Prop& p : props_) {
        // Starts inside out, so the first vertex replaces both corners.
        Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
        for (const Vec3& v : p.mesh->vertices) {
            // The outline is an axis-aligned box around the turned prop, so it can exceed the
            // footprint: the 0.9 crate at 12 degrees gets one about 1.07 wide.
            Vec3 w = p.world.multiplyPoint(v);
            lo = Vec3::min(lo, {w.x, 0, w.z});
            hi = Vec3::max(hi, {w.x, 0, w.z});
        }
        Vec3 c[4] = {
            {lo.x, 0.05f, lo.z}, {hi.x, 0.05f, lo.z}, {hi.x, 0.05f, hi.z}, {lo.x, 0.05f, hi.z}};
        // Lines are stored as point pairs, so four edges need eight points; the modulo joins the
        // last corner to the first.
        for (int i = 0; i < 4; ++i) {
            list_.debugLines.push_back(c[i]);
            list_.debugLines.push_back(c[(i + 1) % 4]);
        }
    }
    char line[64];
    std::snprintf(line, sizeof line, "%.2f ms  |  %zu meshes", frameMs_, list_.meshes.size());
    list_.ui.push_back(panel({20, 1380}, {560, 1450}, rgb(0x000000, 0.6f), 12));
    list_.ui.push_back(text(line, {40, 1380}, {560, 1450}, 32, rgb(0x7CFF9A), TextAlign::Left));
}

void DemoScene::buildInterface(float t) {
    auto& ui = list_.ui;
    Color white = Color::white();
    // Top bar: level, timer, coins.
    ui.push_back(panel({40, 1724}, {1040, 1874}, rgb(0x120C24, 0.55f), 75));
    ui.push_back(text("LEVEL 3", {100, 1724}, {500, 1874}, 52, white, TextAlign::Left));
    char timer[16];
    // int() drops the fraction: t = 19.5 leaves 65, printed as 1:05.
    int left = 84 - int(t);
    std::snprintf(timer, sizeof timer, "%d:%02d", left / 60, left % 60);
    ui.push_back(text(timer, {440, 1724}, {640, 1874}, 60, rgb(0xFFE27A), TextAlign::Center));
    UiItem coin;
    coin.min = {800, 1762};
    coin.max = {874, 1836};
    coin.image = coin_;
    ui.push_back(coin);
    ui.push_back(text("128", {880, 1724}, {1000, 1874}, 52, white, TextAlign::Right));

    // Scare meter.
    ui.push_back(text("SCARE METER", {60, 1640}, {1020, 1700}, 34, rgb(0xE6DDFF), TextAlign::Left));
    ui.push_back(panel({60, 1586}, {1020, 1640}, rgb(0x120C24, 0.6f), 27));
    UiItem fill = panel({66, 1592}, {1014, 1634}, rgb(0xFF5FA2), 21);
    fill.fill = FillKind::Horizontal;
    // Swings between 0.54 and 0.70.
    fill.fillAmount = 0.62f + 0.08f * std::sin(t * 1.5f);
    ui.push_back(fill);
    UiItem shine = panel({76, 1616}, {1004, 1628}, rgb(0xFFFFFF, 0.28f), 6);
    shine.fill = FillKind::Horizontal;
    // Shares the bar's fraction so the highlight grows and shrinks with it.
    shine.fillAmount = fill.fillAmount;
    ui.push_back(shine);

    // Hint toast.
    ui.push_back(panel({200, 1470}, {880, 1550}, rgb(0x120C24, 0.5f), 45));
    ui.push_back(
        text("Hide, then scare them!", {200, 1470}, {880, 1550}, 38, white, TextAlign::Center));

    // Joystick.
    UiItem pad;
    pad.min = kPadCentre - Vec2{kPadRadius, kPadRadius};
    pad.max = kPadCentre + Vec2{kPadRadius, kPadRadius};
    pad.image = circle_;
    pad.color = rgb(0xFFFFFF, 0.16f);
    ui.push_back(pad);
    UiItem padRing = pad;
    padRing.image = ring_;
    padRing.color = rgb(0xFFFFFF, 0.45f);
    ui.push_back(padRing);
    UiItem stick;
    // With the stick at full travel the knob reaches 198 units from the centre (120 + 78), just
    // past the pad's edge at 190.
    Vec2 c = kPadCentre + stick_;
    stick.min = c - Vec2{78, 78};
    stick.max = c + Vec2{78, 78};
    stick.image = circle_;
    stick.color = rgb(0xF4F1FF, 0.92f);
    ui.push_back(stick);

    // Scare button with its cooldown ring; Space presses it.
    bool pressed = t < pressedUntil_;
    Vec2 bc{850, 310};
    float r = pressed ? 136 : 150;
    // The same shape moved down by 14 units and pushed before the button, so just a dark lip shows
    // under it.
    ui.push_back(panel(bc - Vec2{r, r + 14}, bc + Vec2{r, r - 14}, rgb(0x7A2A10, 0.6f), r));
    ui.push_back(
        panel(bc - Vec2{r, r}, bc + Vec2{r, r}, pressed ? rgb(0xFFB060) : rgb(0xFF7A3C), r));
    ui.push_back(panel(bc + Vec2{-r * 0.72f, r * 0.05f}, bc + Vec2{r * 0.72f, r * 0.8f},
                       rgb(0xFFFFFF, 0.18f), r * 0.4f));
    ui.push_back(text("BOO!", bc - Vec2{r, r}, bc + Vec2{r, r}, pressed ? 76 : 84, white,
                      TextAlign::Center));
    UiItem cooldown;
    // The rectangle follows r, so the ring shrinks with the button. Unpressed it reaches 176
    // units, and ring_'s band begins at 0.88 of that, about 155, just outside the button's 150.
    cooldown.min = bc - Vec2{r + 26, r + 26};
    cooldown.max = bc + Vec2{r + 26, r + 26};
    cooldown.image = ring_;
    cooldown.color = rgb(0xFFE27A, 0.95f);
    cooldown.fill = FillKind::Radial360;
    // Runs from 0.55 up to 1 every 10 seconds, starting at 0.73.
    cooldown.fillAmount = 0.55f + 0.45f * std::fmod(t * 0.1f + 0.4f, 1.0f);
    ui.push_back(cooldown);
}

}  // namespace app::frontend::demo
