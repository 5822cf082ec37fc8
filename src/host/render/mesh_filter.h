// MeshFilter: holds the mesh a MeshRenderer on the same object draws. Level data names either
// a mesh asset or a primitive; the primitive is taken when the object wakes or is first
// copied (at load, not in the middle of play), and every filter of that primitive shares one
// mesh while any holds it.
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
    // A copy shares the source's mesh, as copies of a template do; a primitive not yet built
    // is built in the source first, so every later copy shares it too.
    MeshFilter(const MeshFilter& o);

    void awake() override { mesh(); }

    // The mesh, or null. Builds the level data's primitive if it is not built yet.
    const std::shared_ptr<Mesh>& mesh() const;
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
    // Built from primitive_ on first need, which may be while a const source is copied.
    mutable std::shared_ptr<Mesh> mesh_;
    mutable std::shared_ptr<Mesh> coarse_;
    PrimitiveType primitive_ = PrimitiveType::None;
};

}  // namespace host::render
