/*
 * Tells the class registry which render types exist: first the names of the primitive shapes, then
 * the shared assets, then the components. The lists are written by hand, so a new type has to be
 * added here as well.
 */
#include "host/render/register.h"

#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/material.h"
#include "host/render/mesh.h"
#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/texture.h"
#include "host/render/virtual_camera.h"

namespace host::render {

void registerClasses(host::data::Registry& registry) {
    // Each name is paired with its enumerator's own integer value, so reordering the enum keeps
    // the pairs right, but a new enumerator needs its own entry.
    registry.addEnum<PrimitiveType>("PrimitiveType", {{"None", int(PrimitiveType::None)},
                                                      {"Box", int(PrimitiveType::Box)},
                                                      {"Sphere", int(PrimitiveType::Sphere)},
                                                      {"Capsule", int(PrimitiveType::Capsule)},
                                                      {"Cylinder", int(PrimitiveType::Cylinder)},
                                                      {"Plane", int(PrimitiveType::Plane)},
                                                      {"Quad", int(PrimitiveType::Quad)},
                                                      {"Disc", int(PrimitiveType::Disc)}});
    // Assets are given their registered name as a string here, whereas the components below are
    // registered by type alone.
    registry.addShared<Texture>("Texture");
    registry.addShared<Material>("Material");
    registry.addShared<Mesh>("Mesh");
    registry.addComponent<MeshFilter>();
    registry.addComponent<MeshRenderer>();
    registry.addComponent<Camera>();
    registry.addComponent<VirtualCamera>();
    registry.addComponent<Light>();
    registry.addComponent<ParticleSystem>();
}

}  // namespace host::render
