#include "host/render/mesh_filter.h"

#include <array>

namespace host::render {

namespace {

// Every filter of a primitive type draws the same mesh (a unit shape its transform scales):
// while one holds it, the others take it rather than building their own.
struct SharedPrimitive {
    std::weak_ptr<Mesh> mesh;
    std::weak_ptr<Mesh> coarse;
};

SharedPrimitive& sharedPrimitive(PrimitiveType type) {
    static std::array<SharedPrimitive, 8> shared;
    return shared[static_cast<std::size_t>(type) % shared.size()];
}

}  // namespace

MeshFilter::MeshFilter(const MeshFilter& o) : Component(o), primitive_(o.primitive_) {
    mesh_ = o.mesh();
    coarse_ = o.coarse_;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() const {
    if (!mesh_ && primitive_ != PrimitiveType::None) {
        SharedPrimitive& shared = sharedPrimitive(primitive_);
        mesh_ = shared.mesh.lock();
        coarse_ = shared.coarse.lock();
        if (!mesh_) {
            mesh_ = makePrimitive(primitive_);
            shared.mesh = mesh_;
        }
        if (!coarse_) {
            coarse_ = makeCoarsePrimitive(primitive_);
            shared.coarse = coarse_;
        }
    }
    return mesh_;
}

}  // namespace host::render
