/*
 * Passes each feedback request to the backend and then emits a "haptic" trace event carrying its
 * kind and the current frame number. The typed pattern, the plain vibration and the stop all take
 * this path and end in report. A null backend is swapped for the silent one at construction, so
 * the calls need no null check.
 */
#include "host/haptics/haptics.h"

#include "host/core/engine.h"

namespace host::haptics {

std::string_view toString(HapticType type) {
    switch (type) {
        case HapticType::Success:
            return "success";
        case HapticType::Failure:
            return "failure";
        case HapticType::RigidImpact:
            return "rigidImpact";
        case HapticType::HeavyImpact:
            return "heavyImpact";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

Haptics::Haptics(Engine& engine, std::unique_ptr<HapticsBackend> backend)
    : engine_(engine),
      backend_(backend ? std::move(backend) : std::make_unique<NullHapticsBackend>()) {}

Haptics& Haptics::install(Engine& engine, std::unique_ptr<HapticsBackend> backend) {
    return engine.services().emplace<Haptics>(engine, std::move(backend));
}

void Haptics::report(std::string_view kind) {
    engine_.trace().emit("haptic", kind, [&] {
        return nlohmann::json{{"kind", kind}, {"frame", engine_.time().frameCount}};
    });
}

void Haptics::play(HapticType type) {
    backend_->play(type);
    report(toString(type));
}

void Haptics::vibrate() {
    backend_->vibrate();
    report("vibrate");
}

void Haptics::stopAll() {
    backend_->stopAll();
    report("stopAll");
}

}  // namespace host::haptics
