/*
 * Builds the named primitive and its coarse twin together, only while no mesh is set.
 */
#include "host/render/mesh_filter.h"

namespace host::render {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!mesh_ && primitive_ != PrimitiveType::None) {
        mesh_ = makePrimitive(primitive_);
        coarse_ = makeCoarsePrimitive(primitive_);
    }
    return mesh_;
}

}  // namespace host::render
