// DrawList: what one frame shows, as plain data. The render model (mesh renderers, cameras,
// particles, canvas widgets) fills it each frame; the front end's GL renderer draws it and
// knows nothing else of the scene. Coordinates follow the engine's convention (y up, z forward).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/core/math.h"

namespace host::render {

// Geometry in the object's local space. Versioned so the renderer re-uploads only changes.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;  // one per vertex, or empty (the renderer then draws flat)
    std::vector<Vec2> uvs;      // one per vertex, or empty
    std::vector<Color> colors;  // one per vertex, or empty (white)
    std::vector<std::uint32_t>
        triangles;              // three indices per triangle, clockwise seen from the front
    std::uint64_t version = 0;  // bumped by whoever changes the arrays
};

// An image (RGBA8, rows top to bottom), shared by sprites, textures and fonts. One read from
// a file keeps its encoded bytes and decodes them when its pixels are first asked for, so a
// run that never draws it (a headless one) never decodes it.
struct Image {
    int width = 0;
    int height = 0;
    // The pixels of an image made in memory; of a file's, only once pixels() has run.
    mutable std::vector<std::uint8_t> rgba;
    std::string name;  // for debugging and caching

    // The pixels, decoded now if still encoded; a file that does not decode gives none
    // (its decoder says why), which draws as untextured.
    const std::vector<std::uint8_t>& pixels() const {
        if (decode_) {
            auto decode = std::exchange(decode_, nullptr);
            decode(*this, encoded_, rgba);
            encoded_ = {};
        }
        return rgba;
    }
    // Pixels to come from the encoded bytes through decode, on first need.
    using Decoder = void (*)(const Image& image, const std::vector<std::uint8_t>& encoded,
                             std::vector<std::uint8_t>& rgba);
    void setEncoded(std::vector<std::uint8_t> encoded, Decoder decode) {
        encoded_ = std::move(encoded);
        decode_ = decode;
    }
    bool decoded() const { return decode_ == nullptr; }

private:
    mutable std::vector<std::uint8_t> encoded_;
    mutable Decoder decode_ = nullptr;
};

struct MaterialData {
    Color color = Color::white();
    std::shared_ptr<const Image> texture;  // optional
    bool transparent = false;              // drawn after opaque items, blended, no depth write
    bool unlit = false;                    // skip lighting (cones, discs, icons)
};

// RenderModel::fill rewrites last frame's items in place and writes every field: a field
// added here must be written there too.
struct MeshItem {
    const MeshData* mesh = nullptr;
    // The same shape in fewer triangles, or null; the renderer may draw it instead when the
    // shape covers only a few pixels.
    const MeshData* coarse = nullptr;
    Mat4 world;  // local to world
    MaterialData material;
    bool castsBlobShadow = false;  // a soft disc on the ground under characters
    float shadowRadius = 0.5f;
};

// Camera-facing quad in world space (particles, world-space icons).
struct BillboardItem {
    Vec3 position;
    Vec2 size{1, 1};  // metres
    Color color = Color::white();
    std::shared_ptr<const Image> image;  // null: a soft round dot
    Vec4 uvRect{0, 0, 1, 1};             // x, y, width, height in 0..1 of the image
    float rotationDeg = 0;
};

struct CameraData {
    Vec3 position{0, 10, -10};
    Quat rotation = Quat::identity();
    bool orthographic = false;
    float fieldOfViewDeg = 60;   // vertical
    float orthographicSize = 5;  // half the view height, metres
    float nearClip = 0.1f;
    float farClip = 200;
    Color background{0.1f, 0.1f, 0.15f, 1};
};

struct LightData {
    Vec3 direction{0.3f, -1, 0.5f};  // the way the light travels
    Color color{1, 0.97f, 0.9f, 1};
    Color ambient{0.45f, 0.45f, 0.5f, 1};
};

// The reference canvas the interface is designed for: portrait, 1080 x 1920 canvas units.
inline constexpr Vec2 kReferenceCanvas{1080, 1920};

enum class FillKind { Simple, Horizontal, Vertical, Radial360 };
enum class TextAlign { Left, Center, Right };

// One interface element, in canvas units: (0, 0) bottom left, the canvas's reference
// resolution (kReferenceCanvas) top right; the renderer scales to the window.
struct UiItem {
    enum class Kind { Image, Text } kind = Kind::Image;
    Vec2 min;  // bottom-left corner
    Vec2 max;  // top-right corner
    Color color = Color::white();
    float rotationDeg = 0;   // about the pivot
    Vec2 pivot{0.5f, 0.5f};  // in 0..1 of the rectangle
    // Image
    std::shared_ptr<const Image> image;  // null: a plain coloured rectangle
    Vec4 uvRect{0, 0, 1, 1};
    FillKind fill = FillKind::Simple;
    float fillAmount = 1;
    bool preserveAspect = false;
    float cornerRadius = 0;  // canvas units; rounded rectangles for plain panels
    // Nine-slice (Simple fill only): the border drawn unstretched, in canvas units (left,
    // bottom, right, top), and the same border as fractions of uvRect; zero: not sliced.
    Vec4 sliceBorder;
    Vec4 sliceUv;
    // Text
    std::string text;
    float fontSize = 48;  // canvas units
    TextAlign align = TextAlign::Center;
};

struct DrawList {
    CameraData camera;
    LightData light;
    std::vector<MeshItem> meshes;  // opaque and transparent mixed; the renderer sorts
    std::vector<BillboardItem> billboards;
    Vec2 canvasSize = kReferenceCanvas;
    std::vector<UiItem> ui;  // back to front
    // Debug lines (navigation mesh, colliders), world space, pairs of points.
    std::vector<Vec3> debugLines;
    Color debugColor{0.2f, 1, 0.4f, 1};

    void clear() {
        meshes.clear();
        billboards.clear();
        clearUi();
        debugLines.clear();
    }

    // The interface items go each frame, but their texts' storage is kept for the next
    // frame's items, so drawing the same texts again allocates nothing.
    void clearUi() {
        if (ui.capacity() < kUiRoom) {
            // Room for the busiest screens, taken at the first frame, so a screen that opens
            // more items than any before it does not grow the list in the middle of play.
            ui.reserve(kUiRoom);
            spareTexts_.reserve(kUiRoom);
            while (spareTexts_.size() < kUiRoom) spareTexts_.emplace_back().reserve(kTextRoom);
        }
        for (UiItem& item : ui)
            if (item.text.capacity() > std::string().capacity())
                spareTexts_.push_back(std::move(item.text));
        ui.clear();
    }
    // A fresh item at the end of ui, its text empty on kept storage where there is some.
    // Every item's text has room for a line or two, so a screen that puts a longer text
    // where a shorter one was the frame before does not grow it.
    UiItem& addUi() {
        ui.emplace_back();
        std::string& text = ui.back().text;
        if (!spareTexts_.empty()) {
            text = std::move(spareTexts_.back());
            text.clear();
            spareTexts_.pop_back();
        }
        if (text.capacity() < kTextRoom) text.reserve(kTextRoom);
        return ui.back();
    }
    // Takes back the last item addUi gave.
    void dropLastUi() {
        if (ui.back().text.capacity() > std::string().capacity())
            spareTexts_.push_back(std::move(ui.back().text));
        ui.pop_back();
    }

private:
    static constexpr std::size_t kUiRoom = 256;
    static constexpr std::size_t kTextRoom = 128;
    std::vector<std::string> spareTexts_;
};

}  // namespace host::render
