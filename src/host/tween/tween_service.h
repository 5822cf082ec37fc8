// TweenService: runs every tween of a run, once a frame in the engine's Tween phase, on
// scaled frame time times its own time scale. Starting a tween returns a Tween handle for
// notices and settings. Several tweens may run on one target; a tween whose target is
// destroyed ends at once (end-of-life notice only); a scene load ends every tween silently,
// since the objects that asked for the notices are going away.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/core/math.h"
#include "host/tween/tween.h"
#include "host/tween/tween_state.h"

namespace host {
class Engine;
class Object;
class Transform;
}  // namespace host

namespace host::tween {

enum class Space { World, Local };

class TweenService {
public:
    // Keeps records for kRecordRoom tweens from the start, so starting tweens allocates
    // nothing until more than that run at once.
    static constexpr std::size_t kRecordRoom = 64;
    TweenService();

    // Provides the service on the engine and hooks it into the frame loop.
    static TweenService& install(Engine& engine);

    // Scale impulse that swings around the scale at start and ends exactly on it.
    // punch: scale offset of the first swing; duration: seconds; vibrato: oscillations over
    // the duration; elasticity 0..1: how far swings pass the start on the other side.
    // A punch started while another punch of the same target's scale runs returns to that
    // punch's start, so overlapping punches never leave the target inflated.
    Tween punchScale(Transform& target, Vec3 punch, float duration, float vibrato = 10,
                     float elasticity = 1);
    // As punchScale, on the local rotation; punch is in Euler degrees.
    Tween punchRotation(Transform& target, Vec3 punchDegrees, float duration, float vibrato = 10,
                        float elasticity = 1);
    // Turns from the rotation at start to `to` over duration seconds (default ease OutQuad).
    Tween rotateTo(Transform& target, Quat to, float duration, Space space = Space::World);
    Tween rotateTo(Transform& target, Vec3 eulerDegrees, float duration,
                   Space space = Space::World) {
        return rotateTo(target, Quat::euler(eulerDegrees), duration, space);
    }
    // Fades any colour holder (an image, a material...) reached through get/set; target is
    // the object holding the colour: the tween ends when it is destroyed, and get/set are
    // never called after that. Default ease OutQuad.
    Tween fadeColor(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                    Color to, float duration);
    // Fades only the alpha channel to `alpha` (0..1).
    Tween fadeAlpha(Object& target, std::function<Color()> get, std::function<void(Color)> set,
                    float alpha, float duration);

    // Kills every tween on target; complete jumps them to their ends first. Returns how many.
    int kill(const Object& target, bool complete = false);
    // Ends every tween without notices.
    void killAll();
    [[nodiscard]] bool isTweening(const Object& target) const;
    [[nodiscard]] int activeCount() const;

    // Multiplies the frame time the tweens run on; 0 freezes them. Never negative.
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    [[nodiscard]] float timeScale() const { return timeScale_; }

    // Advances every tween by scaledFrameDt (seconds of scaled frame time) times timeScale();
    // those set unscaled by unscaledFrameDt times timeScale() instead.
    void update(float scaledFrameDt, float unscaledFrameDt);
    void update(float scaledFrameDt) { update(scaledFrameDt, scaledFrameDt); }

private:
    std::shared_ptr<detail::TweenState> add(Object& target, float duration, Ease ease);
    const detail::TweenState* runningPunch(const Object& target, detail::Channel channel) const;

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> free_;  // ended, kept for reuse
    float timeScale_ = 1;
};

}  // namespace host::tween
