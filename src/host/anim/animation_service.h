// AnimationService: advances every active animator once a frame in the engine's Animation
// phase, on scaled frame time, and makes state behaviours from their registered class names.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/core/object.h"

namespace host {
class Engine;
}
namespace host::data {
class Registry;
}

namespace host::anim {

class Animator;
class StateBehaviour;

class AnimationService {
public:
    // Provides the service on the engine and hooks it into the frame loop. Behaviour classes
    // are looked up in registry (the process-wide registry when none is given).
    static AnimationService& install(Engine& engine,
                                     const host::data::Registry* registry = nullptr);

    explicit AnimationService(const host::data::Registry* registry = nullptr);

    // A new behaviour of the registered class; throws when the class is unknown or not a
    // state behaviour.
    std::shared_ptr<StateBehaviour> createBehaviour(std::string_view className) const;

    // Animators join when enabled and drop out of the list once hidden, disabled or destroyed.
    void add(Animator& animator);
    // Advances every active animator by dt seconds of scaled time.
    void update(float dt);

private:
    const host::data::Registry* registry_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace host::anim
