// Haptics: short feedback patterns (success, failure, rigid and heavy impact), a plain
// device vibration and stop-all, behind a backend the front end maps to gamepad rumble.
// Every call is reported to the trace as a "haptic" event, windowed or headless.
#pragma once

#include <memory>
#include <string_view>

namespace host {
class Engine;
}

namespace host::haptics {

enum class HapticType { Success, Failure, RigidImpact, HeavyImpact };

std::string_view toString(HapticType type);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void play(HapticType type) = 0;
    virtual void vibrate() = 0;
    virtual void stopAll() = 0;
};

// Feels nothing; for headless runs and tests.
class NullHapticsBackend final : public HapticsBackend {
public:
    void play(HapticType) override {}
    void vibrate() override {}
    void stopAll() override {}
};

class Haptics {
public:
    Haptics(Engine& engine, std::unique_ptr<HapticsBackend> backend);
    // Provides the service; a null backend feels nothing.
    static Haptics& install(Engine& engine, std::unique_ptr<HapticsBackend> backend = nullptr);

    void play(HapticType type);
    void success() { play(HapticType::Success); }
    void failure() { play(HapticType::Failure); }
    void rigidImpact() { play(HapticType::RigidImpact); }
    void heavyImpact() { play(HapticType::HeavyImpact); }
    // The device's own plain vibration.
    void vibrate();
    void stopAll();

    HapticsBackend& backend() { return *backend_; }

private:
    void report(std::string_view kind);

    Engine& engine_;
    std::unique_ptr<HapticsBackend> backend_;
};

}  // namespace host::haptics
