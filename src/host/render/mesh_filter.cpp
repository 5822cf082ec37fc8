#include "host/render/mesh_filter.h"

namespace host::render {

MeshFilter::MeshFilter(const MeshFilter& o) : Component(o), primitive_(o.primitive_) {
    mesh_ = o.mesh();
    coarse_ = o.coarse_;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() const {
    if (!mesh_ && primitive_ != PrimitiveType::None) {
        mesh_ = makePrimitive(primitive_);
        coarse_ = makeCoarsePrimitive(primitive_);
    }
    return mesh_;
}

}  // namespace host::render
