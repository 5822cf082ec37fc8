// Where the time of one frame went, phase by phase, for the program's --stats figures.
// The engine fills it only while profiling is switched on, so a plain run reads no clock.
#pragma once

namespace host {

struct FrameProfile {
    // Seconds of wall-clock time.
    double physics = 0;     // fixed steps: fixed-step callbacks and the Physics hooks
    double navigation = 0;  // Navigation hooks: agents move
    double input = 0;       // Input hooks: interface layout, pointer routing, clicks
    double update = 0;      // per-frame callbacks: the game's systems
    double animation = 0;   // Animation and Tween hooks: animators, tweens, the physics sync
    double lateUpdate = 0;  // after-frame callbacks: cone rebuilds, the camera
    double render = 0;      // Render hooks: the draw-list fill and the interface collect
    double other = 0;       // scene load, start steps, deferred work, destruction
    double total = 0;
    bool sceneLoaded = false;  // a scene load completed in this frame
};

}  // namespace host
