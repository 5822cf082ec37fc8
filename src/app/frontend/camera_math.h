// Camera matrices for GL: the engine is left-handed (z forward), GL's eye space looks down -z,
// so the view matrix flips z. Screen x and y are unchanged by the flip, which keeps the
// engine's clockwise front faces clockwise on screen.
#pragma once

#include "host/core/math.h"
#include "host/render/draw_list.h"

namespace app::frontend {

// World (engine space) to GL eye space.
host::Mat4 viewMatrix(const host::render::CameraData& camera);
// GL eye space to clip space; aspect is width / height.
host::Mat4 projectionMatrix(const host::render::CameraData& camera, float aspect);
// The six planes of what a view-projection matrix shows, for skipping what lies outside.
class Frustum {
public:
    Frustum() = default;  // shows everything
    explicit Frustum(const host::Mat4& viewProj);
    // True when the sphere lies wholly outside one of the planes (so nothing of it shows).
    bool outside(host::Vec3 centre, float radius) const;

private:
    host::Vec4 planes_[6];  // inside where dot(xyz, p) + w >= 0, xyz of unit length
};

// Upper 3x3 of the inverse transpose, column-major, for normals under non-uniform scale.
void normalMatrix(const host::Mat4& world, float out[9]);

}  // namespace app::frontend
