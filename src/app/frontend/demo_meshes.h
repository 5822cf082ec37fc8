// Small procedural meshes for the front end's demo scene (boxes, capsules, fans, a tiled
// floor) and procedural images (soft circle, ring, alert icon).
#pragma once

#include <memory>

#include "host/render/draw_list.h"

namespace app::frontend::demo {

using host::Color;
using host::Vec3;
using host::render::Image;
using host::render::MeshData;

// Axis-aligned box of the given size centred on the origin, one colour, flat normals.
MeshData box(Vec3 size, Color color);
// Upright capsule: feet at y = 0, given radius and total height, smooth normals.
MeshData capsule(float radius, float height, Color color, int segments = 24);
// Sphere centred on the origin.
MeshData sphere(float radius, Color color, int segments = 16);
// Flat fan on y = 0 from the origin toward +z: angle degrees wide, radius long. Vertex alpha
// fades toward the rim.
MeshData fan(float angleDeg, float radius, Color color, int segments = 24);
// Floor of w x d one-metre tiles alternating two colours, centred on the origin, y = 0.
MeshData tiledFloor(int w, int d, Color a, Color b);

std::shared_ptr<Image> softCircle(int size, Color inner, Color outer);
std::shared_ptr<Image> ring(int size, float thickness);
std::shared_ptr<Image> alertIcon(int size);

}  // namespace app::frontend::demo
