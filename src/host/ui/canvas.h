// Canvas: the root of a tree of interface elements. A screen-space canvas is laid out in
// canvas units for a reference resolution (render::kReferenceCanvas by default) and scaled to the
// window: the scale blends matching the width and matching the height, so the canvas keeps the
// window's shape. A world-space canvas holds in-world icons: each image becomes a
// camera-facing quad at its object's world position, sized by its rectangle times the
// transforms' scale (metres per canvas unit).
#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/render/draw_list.h"
#include "host/ui/rect.h"

namespace host {
class Engine;
}

namespace host::ui {

enum class RenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
    HOST_COMPONENT(Canvas)

    RenderMode renderMode = RenderMode::ScreenSpace;
    // Canvas units the layout is designed for.
    Vec2 referenceResolution = render::kReferenceCanvas;
    // 0: scale to match the width, 1: the height; between, a blend of the two (logarithmic).
    float matchWidthOrHeight = 0.5f;
    // Higher draws later, on top, and is hit first.
    int sortingOrder = 0;

    static void reflect(data::ClassBuilder<Canvas>& b);

    // True when no ancestor object carries a canvas (nested canvases belong to their root).
    bool isRoot() const;
    // Window pixels per canvas unit (screen space); 1 for world space.
    float scaleFactor() const;
    // Size in canvas units: the window size over the scale factor (screen space).
    Vec2 size() const;
    // The part of the canvas clear of the screen's insets (Engine::safeInsets), canvas units;
    // the whole canvas when there are none, for world space, or when they leave nothing.
    // A screen canvas's root rectangle is this, so every element stays clear of them; an
    // image that fills it is drawn over the whole screen (backgrounds, veils).
    Rect safeRect() const;
    // Window pixels (origin top left, y down) to canvas units (origin bottom left, y up).
    Vec2 screenToCanvas(Vec2 windowPx) const;

    // Runs the layout groups and sliders of this canvas's tree (parents before children).
    void layout();
    // Appends this canvas's visible elements back to front: screen items to list.ui in units
    // scaled by unitScale, world icons to list.billboards.
    void collect(render::DrawList& list, float unitScale = 1) const;
    // The frame's interface for the whole scene: root canvases by sorting order; list.canvasSize
    // becomes the first screen canvas's size, and other screen canvases are converted to it.
    static void collectAll(Engine& engine, render::DrawList& list);
    // collectAll over canvases already in drawing order.
    static void collectOrdered(const std::vector<Canvas*>& canvases, render::DrawList& list);
    // Root canvases of the scene, back to front (lowest sorting order first). Reuses out.
    static void ordered(Engine& engine, std::vector<Canvas*>& out);

    void onEnable() override;
    void onDisable() override;
};

}  // namespace host::ui
