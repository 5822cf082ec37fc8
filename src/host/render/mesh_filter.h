// MeshFilter: holds the mesh a MeshRenderer on the same object draws. Level data names either
// a mesh asset or a primitive; the primitive is built once, when the mesh is first asked for.
#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/render/mesh.h"
#include "host/render/primitives.h"

namespace host::render {

class MeshFilter final : public Component {
    HOST_COMPONENT(MeshFilter)

    MeshFilter() = default;
    // A copy shares the source's mesh, as copies of a template do.
    MeshFilter(const MeshFilter&) = default;

    // The mesh, or null. Builds the level data's primitive on first use.
    const std::shared_ptr<Mesh>& mesh();
    // A round primitive's coarser twin (built with it), drawn when it is small on screen;
    // null for mesh assets and the other primitives.
    const std::shared_ptr<Mesh>& coarseMesh() const { return coarse_; }
    void setMesh(std::shared_ptr<Mesh> m) {
        mesh_ = std::move(m);
        coarse_.reset();
    }
    PrimitiveType primitive() const { return primitive_; }

    static void reflect(host::data::ClassBuilder<MeshFilter>& b) {
        b.field("mesh", &MeshFilter::mesh_).field("primitive", &MeshFilter::primitive_);
    }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> coarse_;
    PrimitiveType primitive_ = PrimitiveType::None;
};

}  // namespace host::render
