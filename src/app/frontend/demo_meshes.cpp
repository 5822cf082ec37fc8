/*
 * Builds vertex-coloured meshes and RGBA images from arithmetic alone. The mesh builders append
 * through vertex(), which keeps the position, normal, colour and uv arrays equally long, and
 * through triangle(), which settles the winding from an outward direction, so corners may be
 * listed either way round. The image builders allocate a zeroed square, visit each pixel and turn
 * a distance into coverage, which becomes alpha.
 */
#include "app/frontend/demo_meshes.h"

#include <algorithm>
#include <cmath>

namespace app::frontend::demo {

using host::Vec2;

namespace {

// Adds a triangle wound clockwise seen from the side its normal points to.
void triangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    Vec3 n = Vec3::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // A negative dot product means the corners turn the wrong way for this outward direction;
    // swapping two of them flips the face.
    if (Vec3::dot(n, outward) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

std::uint32_t vertex(MeshData& m, Vec3 p, Vec3 n, Color c) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.colors.push_back(c);
    m.uvs.push_back({0, 0});
    return std::uint32_t(m.vertices.size() - 1);
}

// Corners must go round the perimeter, in either direction, because the split runs along the a-c
// diagonal. Each quad gets four vertices of its own, so neighbouring faces keep flat normals and
// sharp colour edges.
void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color col) {
    auto i = vertex(m, a, n, col), j = vertex(m, b, n, col), k = vertex(m, c, n, col),
         l = vertex(m, d, n, col);
    triangle(m, i, j, k, n);
    triangle(m, i, k, l, n);
}

std::shared_ptr<Image> image(int size) {
    auto img = std::make_shared<Image>();
    img->width = img->height = size;
    img->rgba.assign(std::size_t(size) * size * 4, 0);
    return img;
}

void put(Image& img, int x, int y, Color c) {
    // x and y must lie inside the image. The cast comes first so that the row offset is computed
    // in std::size_t.
    std::uint8_t* p = &img.rgba[(std::size_t(y) * img.width + x) * 4];
    p[0] = std::uint8_t(host::clamp01(c.r) * 255);
    p[1] = std::uint8_t(host::clamp01(c.g) * 255);
    p[2] = std::uint8_t(host::clamp01(c.b) * 255);
    p[3] = std::uint8_t(host::clamp01(c.a) * 255);
}

}  // namespace

MeshData box(Vec3 s, Color color) {
    MeshData m;
    Vec3 h = s * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n{};
            n[axis] = sign;
            Vec3 u{}, v{};
            // The other two axes in cyclic order: for axis 1 (y), u is z and v is x.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            Vec3 c = Vec3::scale(n, h);
            Vec3 du = Vec3::scale(u, h), dv = Vec3::scale(v, h);
            quad(m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n, color);
        }
    }
    return m;
}

MeshData capsule(float r, float height, Color color, int seg) {
    MeshData m;
    float cyl = std::max(0.0f, height - 2 * r);
    int rings = seg / 2;
    // Rings from the bottom pole to the top pole; the equator is doubled to stretch the body.
    std::vector<std::pair<float, float>> profile;  // (polar angle, centre y)
    for (int i = 0; i <= rings; ++i) {
        float phi = host::kPi * float(i) / rings;  // 0 at the bottom
        // With seg 24 there are 12 rings, and ring 6 (phi = 90 degrees) is written at both centre
        // heights; the band between the two copies is the straight side.
        if (i == rings / 2) {
            profile.push_back({phi, r});
            profile.push_back({phi, r + cyl});
        } else {
            profile.push_back({phi, phi < host::kPi / 2 ? r : r + cyl});
        }
    }
    for (auto [phi, cy] : profile) {
        // The last column repeats the position of the first, so a row has seg + 1 vertices and the
        // index arithmetic below needs no wrap-around.
        for (int j = 0; j <= seg; ++j) {
            float th = 2 * host::kPi * float(j) / seg;
            Vec3 n{std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th)};
            vertex(m, Vec3{n.x * r, cy + n.y * r, n.z * r}, n, color);
        }
    }
    int cols = seg + 1;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < seg; ++j) {
            auto a = std::uint32_t(i * cols + j), b = a + 1, c = a + cols, d = c + 1;
            // Only the sign of this direction matters, so the summed normals of two opposite
            // corners need no normalising.
            Vec3 out = m.normals[a] + m.normals[d];
            triangle(m, a, b, d, out);
            triangle(m, a, d, c, out);
        }
    return m;
}

MeshData sphere(float r, Color color, int seg) {
    // Height 2r leaves no straight side, so the doubled equator only adds triangles without area.
    // The capsule's centre is then at y = r, hence the shift down.
    MeshData m = capsule(r, 2 * r, color, seg);
    for (auto& v : m.vertices) v.y -= r;
    return m;
}

MeshData fan(float angleDeg, float radius, Color color, int seg) {
    MeshData m;
    Vec3 up{0, 1, 0};
    Color rim = color;
    rim.a *= 0.25f;
    auto centre = vertex(m, {0, 0, 0}, up, color);
    float half = angleDeg * 0.5f * host::kDeg2Rad;
    for (int i = 0; i <= seg; ++i) {
        // Angle 0 points along +z: 64 degrees sweeps from -32 to 32. At 360 the first and last rim
        // points meet and close the disc.
        float a = -half + 2 * half * float(i) / seg;
        vertex(m, {std::sin(a) * radius, 0, std::cos(a) * radius}, up, rim);
    }
    for (int i = 0; i < seg; ++i)
        triangle(m, centre, std::uint32_t(i + 1), std::uint32_t(i + 2), up);
    return m;
}

MeshData tiledFloor(int w, int d, Color a, Color b) {
    MeshData m;
    Vec3 up{0, 1, 0};
    for (int x = 0; x < w; ++x)
        for (int z = 0; z < d; ++z) {
            float x0 = x - w * 0.5f, z0 = z - d * 0.5f;
            Color c = (x + z) % 2 ? a : b;
            quad(m, {x0, 0, z0}, {x0 + 1, 0, z0}, {x0 + 1, 0, z0 + 1}, {x0, 0, z0 + 1}, up, c);
        }
    return m;
}

std::shared_ptr<Image> softCircle(int size, Color inner, Color outer) {
    auto img = image(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel centre, mapped to -1..1: with size 128, x = 0 gives about
            // -0.992 and x = 127 about 0.992.
            Vec2 p{(x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1};
            float r = p.magnitude();
            float edge = host::clamp01((1 - r) * size * 0.5f);  // one-pixel antialiased rim
            Color c = Color::lerp(inner, outer, host::clamp01(r));
            c.a *= edge;
            put(*img, x, y, c);
        }
    img->name = "soft_circle";
    return img;
}

std::shared_ptr<Image> ring(int size, float thickness) {
    auto img = image(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec2 p{(x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1};
            // Signed distance to the band, negative inside. Thickness 0.12 puts the middle line at
            // radius 0.94, so the band covers 0.88 to 1.
            float d = std::fabs(p.magnitude() - (1 - thickness * 0.5f)) - thickness * 0.5f;
            put(*img, x, y, {1, 1, 1, host::clamp01(-d * size * 0.5f)});
        }
    img->name = "ring";
    return img;
}

std::shared_ptr<Image> alertIcon(int size) {
    auto img = image(size);
    // Signed distance to a rectangle with centre c and half size h: outside it is the length of
    // the positive parts, inside the larger of the two negative ones.
    auto box = [](Vec2 p, Vec2 c, Vec2 h) {
        Vec2 d{std::fabs(p.x - c.x) - h.x, std::fabs(p.y - c.y) - h.y};
        Vec2 o{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
        return o.magnitude() + std::min(std::max(d.x, d.y), 0.0f);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // y runs down the image rows.
            Vec2 p{(x + 0.5f) / size * 2 - 1, 1 - (y + 0.5f) / size * 2};
            float px = 2.0f / size;
            float disc = p.magnitude() - 0.95f;
            // Subtracting 0.07 grows and rounds the bar to a half size of 0.12 by 0.39, so it
            // spans y -0.21 to 0.57; the dot below it spans -0.57 to -0.33.
            float mark = std::min(box(p, {0, 0.18f}, {0.05f, 0.32f}) - 0.07f,
                                  Vec2::distance(p, {0, -0.45f}) - 0.12f);
            float discA = host::clamp01(-disc / px);
            // Reaches zero at radius 0.85, leaving a darker orange border out to the disc's edge
            // at 0.95.
            float rimA = host::clamp01((-disc - 0.1f) / px);
            Color c = Color::lerp({0.85f, 0.25f, 0.1f, 1}, {1, 0.78f, 0.2f, 1}, rimA);
            c = Color::lerp(c, {0.25f, 0.1f, 0.1f, 1}, host::clamp01(-mark / px));
            c.a = discA;
            put(*img, x, y, c);
        }
    img->name = "alert_icon";
    return img;
}

}  // namespace app::frontend::demo
