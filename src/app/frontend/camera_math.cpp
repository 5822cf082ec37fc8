/*
 * Builds the view, projection and normal matrices for drawing with GL, and tests spheres against
 * the visible volume. A Frustum takes the product of projection and view, so its planes, and the
 * spheres tested, are in world space.
 */
#include "app/frontend/camera_math.h"

#include <cmath>

namespace app::frontend {

host::Mat4 viewMatrix(const host::render::CameraData& camera) {
    host::Mat4 worldToCamera =
        host::Mat4::trs(camera.position, camera.rotation.normalized(), host::Vec3::one()).inverse();
    // Relies on a new Mat4 being the identity. The flip comes after the move to camera space: a
    // point 5 ahead ends at z = -5.
    host::Mat4 flipZ;
    flipZ.at(2, 2) = -1;
    return flipZ * worldToCamera;
}

host::Mat4 projectionMatrix(const host::render::CameraData& camera, float aspect) {
    host::Mat4 p;
    // Unusable clip distances are replaced so that f > n holds and no division by f - n is by
    // zero.
    float n = camera.nearClip > 0 ? camera.nearClip : 0.01f;
    float f = camera.farClip > n ? camera.farClip : n + 1;
    if (aspect <= 0) aspect = 1;
    if (camera.orthographic) {
        float top = camera.orthographicSize > 0 ? camera.orthographicSize : 1;
        p.at(0, 0) = 1 / (top * aspect);
        p.at(1, 1) = 1 / top;
        p.at(2, 2) = -2 / (f - n);
        p.at(2, 3) = -(f + n) / (f - n);
        return p;
    }
    float fov = host::clamp(camera.fieldOfViewDeg, 1, 179) * host::kDeg2Rad;
    float t = 1 / std::tan(fov / 2);
    p.at(0, 0) = t / aspect;
    p.at(1, 1) = t;
    p.at(2, 2) = (f + n) / (n - f);
    p.at(2, 3) = 2 * f * n / (n - f);
    // Makes w equal to -z, the distance ahead. At z = -n the depth row then gives -n / n = -1, and
    // at z = -f it gives 1.
    p.at(3, 2) = -1;
    p.at(3, 3) = 0;
    return p;
}

Frustum::Frustum(const host::Mat4& viewProj) {
    // Each plane is the last row of the matrix plus or minus one of the others: in GL's clip
    // space a point shows where -w <= x, y, z <= w.
    auto row = [&](int r) {
        return host::Vec4{viewProj.at(r, 0), viewProj.at(r, 1), viewProj.at(r, 2),
                          viewProj.at(r, 3)};
    };
    const host::Vec4 w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const host::Vec4 a = row(axis);
        planes_[axis * 2] = w + a;
        planes_[axis * 2 + 1] = w - a;
    }
    for (host::Vec4& p : planes_) {
        // Unit normals make the plane equation a distance, which outside can compare with a
        // radius.
        const float length = host::Vec3{p.x, p.y, p.z}.magnitude();
        if (length > 0) p = {p.x / length, p.y / length, p.z / length, p.w / length};
    }
}

// A sphere near a corner can miss the view yet lie outside no single plane; it is then kept, which
// costs only a draw.
bool Frustum::outside(host::Vec3 c, float radius) const {
    for (const host::Vec4& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return true;
    return false;
}

void normalMatrix(const host::Mat4& world, float out[9]) {
    host::Mat4 inv = world.inverse();
    // Reading inv.at(c, r) into column c, row r does the transpose.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = inv.at(c, r);
}

}  // namespace app::frontend
