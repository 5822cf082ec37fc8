// RenderModel: the service that turns the scene into the frame's DrawList (the world part:
// camera, light, meshes, particle billboards). Renderers, cameras, lights and particle
// systems sign in while they are enabled on active objects, so filling the list walks only
// what is shown and allocates nothing once the lists have grown. The interface and debug
// lines are filled by their own Render hooks, ordered after kWorldFillOrder; this model
// clears the debug lines, never the interface items.
#pragma once

#include <memory>
#include <vector>

#include "host/render/draw_list.h"

namespace host {
class Engine;
}

namespace host::render {

class Camera;
class Light;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class VirtualCamera;

class RenderModel {
public:
    static constexpr int kWorldFillOrder = 0;

    explicit RenderModel(Engine&) {}
    // Provides the service and fills its draw list at every Render phase.
    static RenderModel& install(Engine& engine);

    // The frame's picture, valid until the next Render phase. Meshes it points at stay alive
    // until then, even when their objects are destroyed at the end of the frame.
    const DrawList& drawList() const { return drawList_; }
    DrawList& drawList() { return drawList_; }
    // Rebuilds the world part of the draw list now.
    void fill();

    // The first enabled camera marked main, in the order they were enabled; or null.
    Camera* mainCamera() const;
    // The virtual camera that drives the main camera, or null.
    VirtualCamera* liveVirtualCamera() const;

    void add(MeshRenderer& r) { renderers_.push_back(&r); }
    void remove(MeshRenderer& r) { std::erase(renderers_, &r); }
    void add(ParticleSystem& p) { particles_.push_back(&p); }
    void remove(ParticleSystem& p) { std::erase(particles_, &p); }
    void add(Camera& c) { cameras_.push_back(&c); }
    void remove(Camera& c) { std::erase(cameras_, &c); }
    void add(VirtualCamera& v) { virtualCameras_.push_back(&v); }
    void remove(VirtualCamera& v) { std::erase(virtualCameras_, &v); }
    void add(Light& l) { lights_.push_back(&l); }
    void remove(Light& l) { std::erase(lights_, &l); }

private:
    DrawList drawList_;
    std::vector<std::shared_ptr<const Mesh>> drawnMeshes_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<Light*> lights_;
};

}  // namespace host::render
