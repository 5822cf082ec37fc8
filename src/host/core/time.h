// Time: the clocks the engine keeps and every component may read.
#pragma once

#include <cstdint>

namespace host {

struct Time {
    // Scaled seconds since the current scene was loaded; stands still at time scale 0.
    double levelTime = 0;
    // Seconds of frames since start, ignoring the time scale.
    double unscaledTime = 0;
    // Wall clock in a window; simulated (equal to unscaledTime) in headless runs.
    double realTime = 0;
    // Scaled seconds of the current frame (0 while the time scale is 0).
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    // Physics step length, scaled seconds.
    float fixedDeltaTime = 0.02f;
    // 0 stops the level clock, fixed steps, agents, animators and tweens; frames go on.
    float timeScale = 1;
    std::int64_t frameCount = 0;
};

}  // namespace host
