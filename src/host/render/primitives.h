// Primitive meshes, built at run time in the object's local space, centred on the origin
// (the plane, quad and disc lie flat through it). Sizes are in metres. Triangles face outward.
#pragma once

#include <memory>

#include "host/render/mesh.h"

namespace host::render {

enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane, Quad, Disc };

// Box of the given edge lengths.
std::shared_ptr<Mesh> makeBox(Vec3 size = Vec3::one());
std::shared_ptr<Mesh> makeSphere(float radius = 0.5f, int segments = 24, int rings = 12);
// Along y; height is the full length including the two caps (at least 2 * radius).
std::shared_ptr<Mesh> makeCapsule(float radius = 0.5f, float height = 2, int segments = 24,
                                  int capRings = 6);
// Along y, with both ends closed.
std::shared_ptr<Mesh> makeCylinder(float radius = 0.5f, float height = 2, int segments = 24);
// In the x-z plane facing up, size x size metres, split into cells x cells squares.
std::shared_ptr<Mesh> makePlane(float size = 10, int cells = 10);
// In the x-y plane facing -z (toward a camera that looks along +z).
std::shared_ptr<Mesh> makeQuad(float size = 1);
// In the x-z plane facing up.
std::shared_ptr<Mesh> makeDisc(float radius = 0.5f, int segments = 32);
// The default-sized primitive of that type; null for None.
std::shared_ptr<Mesh> makePrimitive(PrimitiveType type);
// The same round primitive (sphere, capsule, cylinder) in half the segments, for when it
// covers only a few pixels; null for the flat and box ones, which have nothing to spare.
std::shared_ptr<Mesh> makeCoarsePrimitive(PrimitiveType type);

}  // namespace host::render
