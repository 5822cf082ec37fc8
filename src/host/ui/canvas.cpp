#include "host/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "host/core/engine.h"
#include "host/ui/graphic.h"
#include "host/ui/landscape_layout.h"
#include "host/ui/rect_transform.h"
#include "host/ui/slider.h"
#include "host/ui/tree_walk.h"
#include "host/ui/ui_system.h"
#include "host/ui/vertical_layout_group.h"

namespace host::ui {

void Canvas::reflect(data::ClassBuilder<Canvas>& b) {
    b.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder)
        .range(-32768, 32767);
}

bool Canvas::isRoot() const {
    for (const GameObject* o = gameObject().parentObject(); o; o = o->parentObject())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    Vec2 screen = engine().screenSize();
    // A zero reference or window size would break the divisions and logarithms below. The fallback
    // of 1 also keeps size() and screenToCanvas() from dividing by zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    float m = clamp01(matchWidthOrHeight);
    // Blending in logarithms lets opposite ratios cancel. With a reference of 1000x500 and a match
    // of 0.5, a 2000x250 window gives 1 and -1, so the scale is 2^0 = 1; a 2000x500 window gives 1
    // and 0, so it is about 1.41.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lerp(lw, lh, m));
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) return referenceResolution;
    return engine().screenSize() / scaleFactor();
}

Rect Canvas::safeRect() const {
    const Vec2 whole = size();
    const ScreenInsets& in = engine().safeInsets();
    if (renderMode == RenderMode::WorldSpace || !in.any()) return {{0, 0}, whole};
    const float s = scaleFactor();
    Rect r{{in.left / s, in.bottom / s}, {whole.x - in.right / s, whole.y - in.top / s}};
    if (r.width() <= 0 || r.height() <= 0) return {{0, 0}, whole};
    return r;
}

Vec2 Canvas::screenToCanvas(Vec2 px) const {
    float s = scaleFactor();
    float h = engine().screenSize().y;
    // The y axis is flipped before scaling: in a window 600 pixels high at scale 2, pixel (100,
    // 500) becomes (50, 50).
    return {px.x / s, (h - px.y) / s};
}

namespace {

// Hidden elements too: one that pops in (a scale punch from its scale of the moment) must
// already stand at its placement for this shape when it is shown.
void applyLandscape(Transform& t, bool landscape) {
    if (auto* l = t.gameObject().getComponent<LandscapeLayout>()) l->apply(landscape);
    for (Transform* c : t.children()) applyLandscape(*c, landscape);
}

}  // namespace

void Canvas::layout() {
    const Vec2 shape = size();
    // Placement first: the groups and sliders below work from the rectangles.
    applyLandscape(transform(), renderMode == RenderMode::ScreenSpace && shape.x > shape.y);
    detail::forEachActive(transform(), [](Transform& t) {
        if (auto* g = t.gameObject().getComponent<VerticalLayoutGroup>(); g && g->enabled())
            g->apply();
        if (auto* s = t.gameObject().getComponent<Slider>(); s && s->enabled()) s->apply();
    });
}

namespace {

// The walk down a screen canvas's tree: each element's placement comes from its parent's,
// and the rotations of its chain of rectangles are summed from the element up, in the order
// worldRotationDeg adds them, so every item is the same as asking each element on its own.
struct ScreenWalk {
    render::DrawList& list;
    float unitScale;
    std::vector<float>& rotations;  // the z rotations of the chains walked, root-most first
    // With insets: an image filling the safe rectangle is drawn over the whole canvas.
    bool inset = false;
    Rect safe, whole;

    bool fillsSafe(const Rect& r) const {
        constexpr float kTolerance = 0.01f;  // canvas units
        return std::abs(r.min.x - safe.min.x) < kTolerance &&
               std::abs(r.min.y - safe.min.y) < kTolerance &&
               std::abs(r.max.x - safe.max.x) < kTolerance &&
               std::abs(r.max.y - safe.max.y) < kTolerance;
    }

    // chainBegin: where the chain of t's parent rectangle starts in rotations.
    void visit(Transform& t, const RectTransform::Placement* parent, std::size_t chainBegin) {
        if (!t.gameObject().activeInHierarchy()) return;
        RectTransform* rt = t.gameObject().getComponent<RectTransform>();
        RectTransform::Placement pl;
        if (rt) {
            // A rectangle with no parent rectangle starts a new chain at the current end of
            // rotations, so turns recorded higher in the tree do not reach it.
            if (!parent) chainBegin = rotations.size();
            pl = rt->placementIn(parent);
            rotations.push_back(rt->ownRotationDeg());
        }
        items(t, rt, pl, chainBegin);
        // An object without a RectTransform passes null, so its children are placed as having no
        // parent. This matches parentRect(), which looks no further than the direct parent.
        for (Transform* c : t.children()) visit(*c, rt ? &pl : nullptr, chainBegin);
        // Undoes this object's push, so that its next sibling sees only the rotations of their
        // shared ancestors.
        if (rt) rotations.pop_back();
    }

    // The canvas's own object, placed and turned as it is on its own.
    void visitRoot(Transform& t) {
        if (!t.gameObject().activeInHierarchy()) return;
        rotations.clear();
        RectTransform* rt = t.gameObject().getComponent<RectTransform>();
        RectTransform::Placement pl;
        if (rt) {
            // placement() handles the case of a root canvas, which placementIn() does not know
            // about. For a root canvas the loop below adds one rotation, since its parentRect() is
            // null; a nested canvas also gathers those of its parent rectangles.
            pl = rt->placement();
            for (const RectTransform* r = rt; r; r = r->parentRect())
                rotations.push_back(r->ownRotationDeg());
            // The loop climbed from the element upwards, while visit() appends children at the
            // end, so the root-most rotation has to come first.
            std::reverse(rotations.begin(), rotations.end());
        }
        items(t, rt, pl, 0);
        for (Transform* c : t.children()) visit(*c, rt ? &pl : nullptr, 0);
    }

    void items(Transform& t, RectTransform* rt, const RectTransform::Placement& pl,
               std::size_t chainBegin) {
        for (const auto& c : t.gameObject().components()) {
            auto* g = componentCast<Graphic>(c.get());
            if (!g || !g->isActiveAndEnabled() || !rt) continue;
            Rect r = RectTransform::canvasRect(pl);
            if (inset && fillsSafe(r)) r = whole;
            r.min *= unitScale;
            r.max *= unitScale;
            render::UiItem& item = list.addUi();
            if (!g->toUiItem(r, item)) {
                list.dropLastUi();
                continue;
            }
            float deg = 0;
            for (std::size_t i = rotations.size(); i-- > chainBegin;) deg += rotations[i];
            item.rotationDeg = deg;
            if (item.kind == render::UiItem::Kind::Text)
                item.fontSize *= unitScale * pl.frame.scale.y;
        }
    }
};

}  // namespace

void Canvas::collect(render::DrawList& list, float unitScale) const {
    if (renderMode == RenderMode::ScreenSpace) {
        // One working list for every canvas, kept for its capacity: a canvas first shown in
        // the middle of play allocates nothing.
        thread_local std::vector<float> rotations;
        ScreenWalk walk{list, unitScale, rotations};
        if (engine().safeInsets().any()) {
            walk.inset = true;
            walk.safe = safeRect();
            walk.whole = {{0, 0}, size()};
        }
        walk.visitRoot(transform());
        return;
    }
    detail::forEachActive(transform(), [&](Transform& t) {
        for (const auto& c : t.gameObject().components()) {
            auto* g = componentCast<Graphic>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            render::BillboardItem b;
            if (g->toBillboard(b)) list.billboards.push_back(std::move(b));
        }
    });
}

void Canvas::ordered(Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    if (UiSystem* ui = engine.services().find<UiSystem>()) {
        ui->canvases(out);
    } else {
        // Nested canvases are left out because their root's walk already visits their elements,
        // which would otherwise be drawn twice.
        for (Canvas* c : engine.scene().findAll<Canvas>())
            if (c->isActiveAndEnabled() && c->isRoot()) out.push_back(c);
    }
    // Stable insertion sort by sorting order: few canvases, no allocation.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

void Canvas::collectAll(Engine& engine, render::DrawList& list) {
    if (UiSystem* ui = engine.services().find<UiSystem>()) return ui->collect(list);
    std::vector<Canvas*> canvases;
    ordered(engine, canvases);
    collectOrdered(canvases, list);
}

void Canvas::collectOrdered(const std::vector<Canvas*>& canvases, render::DrawList& list) {
    const Canvas* primary = nullptr;
    for (Canvas* c : canvases)
        if (c->renderMode == RenderMode::ScreenSpace) {
            primary = c;
            break;
        }
    // Without a screen canvas, canvasSize keeps the value it came with.
    if (primary) list.canvasSize = primary->size();
    for (Canvas* c : canvases) {
        c->layout();
        // Converts this canvas's units to the primary's. If the primary has 2 pixels per unit and
        // this canvas 1, the factor is 0.5: a width of 100 units becomes 50, still 100 pixels in
        // the window.
        float unitScale = primary && c->renderMode == RenderMode::ScreenSpace
                              ? c->scaleFactor() / primary->scaleFactor()
                              : 1;
        c->collect(list, unitScale);
    }
}

void Canvas::onEnable() {
    if (UiSystem* ui = engine().services().find<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = engine().services().find<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace host::ui
