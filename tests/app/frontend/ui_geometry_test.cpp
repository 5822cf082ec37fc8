#include "app/frontend/ui_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app::frontend {
namespace {

using host::Vec2;
using host::render::FillKind;
using host::render::TextAlign;
using host::render::UiItem;

UiItem item(Vec2 min, Vec2 max) {
    UiItem u;
    u.min = min;
    u.max = max;
    return u;
}

float area(const std::vector<UiVertex>& v) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
        sum += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                         (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
               2;
    return sum;
}

std::pair<Vec2, Vec2> bounds(const std::vector<UiVertex>& v) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const auto& p : v) {
        lo = {std::fmin(lo.x, p.x), std::fmin(lo.y, p.y)};
        hi = {std::fmax(hi.x, p.x), std::fmax(hi.y, p.y)};
    }
    return {lo, hi};
}

TEST(UiGeometry, HorizontalFillCoversTheLeftPartAndItsTexture) {
    UiItem u = item({100, 100}, {300, 150});
    u.fill = FillKind::Horizontal;
    u.fillAmount = 0.25f;
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    auto [lo, hi] = bounds(v);
    EXPECT_EQ(lo, (Vec2{100, 100}));
    EXPECT_EQ(hi, (Vec2{150, 150}));
    for (const auto& p : v) EXPECT_LE(p.u, 0.25f + 1e-6f);
}

TEST(UiGeometry, VerticalFillGrowsFromTheBottom) {
    UiItem u = item({0, 0}, {100, 200});
    u.fill = FillKind::Vertical;
    u.fillAmount = 0.5f;
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    EXPECT_EQ(bounds(v).second, (Vec2{100, 100}));
}

class RadialFill : public ::testing::TestWithParam<float> {};

TEST_P(RadialFill, CoversThatShareOfTheRectangle) {
    // On a square, equal angles from the centre cut equal areas only per eighth; check the
    // eighths exactly and that the area grows with the amount.
    UiItem u = item({0, 0}, {200, 200});
    u.fill = FillKind::Radial360;
    u.fillAmount = GetParam();
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    EXPECT_NEAR(area(v), 200 * 200 * GetParam(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Eighths, RadialFill, ::testing::Values(0.125f, 0.25f, 0.5f, 0.875f, 1.0f));

TEST(UiGeometry, RadialFillStartsAtTheBottomAndRunsClockwise) {
    UiItem u = item({0, 0}, {200, 200});
    u.fill = FillKind::Radial360;
    u.fillAmount = 0.25f;  // bottom middle to left middle: the bottom-left quarter
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    auto [lo, hi] = bounds(v);
    EXPECT_EQ(lo, (Vec2{0, 0}));
    EXPECT_EQ(hi, (Vec2{100, 100}));
}

TEST(UiGeometry, EmptyFillDrawsNothing) {
    UiItem u = item({0, 0}, {10, 10});
    u.fill = FillKind::Radial360;
    u.fillAmount = 0;
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    EXPECT_TRUE(v.empty());
}

TEST(UiGeometry, RotationTurnsCounterClockwiseAboutThePivot) {
    UiItem u = item({0, 0}, {100, 20});
    u.rotationDeg = 90;
    u.pivot = {0, 0};
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    auto [lo, hi] = bounds(v);
    EXPECT_NEAR(lo.x, -20, 1e-3);
    EXPECT_NEAR(hi.y, 100, 1e-3);
}

TEST(UiGeometry, CornerRadiusIsLimitedToHalfTheShortSide) {
    UiItem u = item({0, 0}, {100, 40});
    u.cornerRadius = 500;
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    ASSERT_FALSE(v.empty());
    EXPECT_FLOAT_EQ(v[0].radius, 20);
}

TEST(UiGeometry, UvRectIsMeasuredFromTheImagesBottom) {
    UiItem u = item({0, 0}, {10, 10});
    u.uvRect = {0.5f, 0, 0.5f, 0.25f};  // bottom quarter of the right half
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    for (const auto& p : v) {
        EXPECT_GE(p.u, 0.5f);
        EXPECT_GE(p.v, 0.75f - 1e-6f);  // GL rows start at the image's top
    }
}

// The corner of a sliced panel: the vertex at a canvas place and the texture place it shows.
const UiVertex* vertexAt(const std::vector<UiVertex>& v, Vec2 at) {
    for (const auto& p : v)
        if (std::fabs(p.x - at.x) < 1e-3f && std::fabs(p.y - at.y) < 1e-3f) return &p;
    return nullptr;
}

TEST(UiGeometry, SlicedPanelKeepsItsCornersAtTheBorderSize) {
    // A 64-pixel sprite with a 16-pixel border on a wide panel: the corners stay 16 units and
    // show exactly the sprite's corner quarter; only the middle stretches.
    UiItem u = item({0, 0}, {800, 300});
    u.sliceBorder = {16, 16, 16, 16};
    u.sliceUv = {0.25f, 0.25f, 0.25f, 0.25f};
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    EXPECT_EQ(v.size(), 9u * 6u);
    EXPECT_NEAR(area(v), 800 * 300, 1);
    const UiVertex* inner = vertexAt(v, {16, 16});
    ASSERT_NE(inner, nullptr);
    EXPECT_NEAR(inner->u, 0.25f, 1e-6f);
    EXPECT_NEAR(inner->v, 0.75f, 1e-6f);  // v counts from the image's top row
    const UiVertex* far = vertexAt(v, {784, 284});
    ASSERT_NE(far, nullptr);
    EXPECT_NEAR(far->u, 0.75f, 1e-6f);
    EXPECT_NEAR(far->v, 0.25f, 1e-6f);
}

TEST(UiGeometry, SlicedBordersShrinkWhenThePanelIsSmallerThanThem) {
    UiItem u = item({0, 0}, {20, 100});
    u.sliceBorder = {20, 10, 20, 10};
    u.sliceUv = {0.25f, 0.25f, 0.25f, 0.25f};
    std::vector<UiVertex> v;
    appendImage(u, {u.min, u.max}, v);
    EXPECT_NEAR(area(v), 20 * 100, 1e-2f);
    EXPECT_NE(vertexAt(v, {10, 10}), nullptr);  // both side columns at half width, no middle
    auto [lo, hi] = bounds(v);
    EXPECT_EQ(lo, (Vec2{0, 0}));
    EXPECT_EQ(hi, (Vec2{20, 100}));
}

// The texture rows (v, from the image's top) shown by the triangles lying within y0..y1.
std::pair<float, float> rowsShownBetween(const std::vector<UiVertex>& v, float y0, float y1) {
    float lo = 1, hi = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        bool inside = true;
        for (std::size_t k = i; k < i + 3; ++k)
            inside = inside && v[k].y > y0 - 0.01f && v[k].y < y1 + 0.01f;
        if (!inside) continue;
        for (std::size_t k = i; k < i + 3; ++k) {
            lo = std::fmin(lo, v[k].v);
            hi = std::fmax(hi, v[k].v);
        }
    }
    return {lo, hi};
}

TEST(UiGeometry, ASlicedMiddleShorterThanTheSpritesShowsItsCentreUnsquashed) {
    // A 64-pixel sprite with 16-pixel borders: at the borders' scale its middle half is 32
    // units. Squashed into a shorter middle it would be sampled from a blurred mip level
    // (a line of the sprite's colour past a short button's ends): it is cut to fit instead.
    struct Case {
        float height, middleLo, middleHi;
    };
    for (Case c : {Case{40, 0.4375f, 0.5625f},  // 8 units of middle: an eighth, centred
                   Case{300, 0.25f, 0.75f}}) {  // a long middle stretches the whole half
        UiItem u = item({0, 0}, {800, c.height});
        u.sliceBorder = {16, 16, 16, 16};
        u.sliceUv = {0.25f, 0.25f, 0.25f, 0.25f};
        std::vector<UiVertex> v;
        appendImage(u, {u.min, u.max}, v);
        EXPECT_NEAR(area(v), 800 * c.height, 1e-2f);
        auto [lo, hi] = rowsShownBetween(v, 16, c.height - 16);
        EXPECT_NEAR(lo, c.middleLo, 1e-5f) << c.height;
        EXPECT_NEAR(hi, c.middleHi, 1e-5f) << c.height;
    }
}

TEST(UiGeometry, FitAspectKeepsTheImageShapeCentred) {
    UiRect r = fitAspect({{0, 0}, {200, 100}}, 1.0f);
    EXPECT_EQ(r.min, (Vec2{50, 0}));
    EXPECT_EQ(r.max, (Vec2{150, 100}));
}

TEST(UiGeometry, TextIsPlacedByAlignmentAndCentredVertically) {
    UiItem u = item({0, 0}, {300, 100});
    struct Case {
        TextAlign align;
        float x;
    };
    for (Case c :
         {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 100}, Case{TextAlign::Right, 200}}) {
        u.align = c.align;
        UiRect r = placeText(u, {100, 40});
        EXPECT_FLOAT_EQ(r.min.x, c.x);
        EXPECT_FLOAT_EQ(r.min.y, 30);
    }
}

}  // namespace
}  // namespace app::frontend
