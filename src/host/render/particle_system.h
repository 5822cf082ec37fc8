// ParticleSystem: short effects (puffs, confetti, debris dust). Play() emits a burst at
// once and, for `duration` seconds, a steady stream; particles fly in world space, so an
// effect left behind by a moving object stays where it was emitted. Simulated on scaled
// time (frozen while the game is paused), with its own random source so effects never
// change the game's random sequence.
#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/random.h"
#include "host/data/registry.h"
#include "host/render/texture.h"

namespace host::render {

struct Particle {
    Vec3 position;  // world space
    Vec3 velocity;  // metres per second
    float age = 0;  // seconds
    float lifetime = 1;
};

class ParticleSystem final : public Component {
    HOST_COMPONENT(ParticleSystem)

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);

    float duration = 0.2f;        // seconds of emission after Play()
    bool looping = false;         // emit again (burst included) every duration
    bool playOnAwake = false;     // play when first started
    int burstCount = 20;          // particles at the start of each emission
    float rateOverTime = 0;       // particles per second during the emission
    float startLifetime = 0.6f;   // seconds
    float lifetimeJitter = 0.2f;  // fraction of the lifetime added or removed at random
    float startSpeed = 3;         // metres per second
    float startSize = 0.3f;       // metres
    float endSize = 0.05f;        // metres, at the end of life (linear)
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};  // colour over life, linear
    float gravity = 0;           // metres per second squared, downward
    float drag = 0;              // fraction of speed lost per second
    float shapeRadius = 0.1f;    // metres: particles start inside this sphere
    bool hemisphere = false;     // fly up only
    int maxParticles = 200;
    // Level data may ask for at most this many particles, at once or per second.
    static constexpr int kMaxParticles = 100000;
    std::shared_ptr<Texture> texture;  // null: a soft round dot

    void play();
    // Stops emitting; what is in the air lives out its life.
    void stop();
    // Removes every particle and stops.
    void clear();
    bool isEmitting() const { return emitting_; }
    // Emitting or with particles alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    float sizeAt(const Particle& p) const;
    Color colorAt(const Particle& p) const;
    // One simulation step of dt scaled seconds.
    void simulate(float dt);

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(host::data::ClassBuilder<ParticleSystem>& b) {
        b.field("duration", &ParticleSystem::duration)
            .field("looping", &ParticleSystem::looping)
            .field("playOnAwake", &ParticleSystem::playOnAwake)
            .field("burstCount", &ParticleSystem::burstCount)
            .range(0, kMaxParticles)
            .field("rateOverTime", &ParticleSystem::rateOverTime)
            .range(0, kMaxParticles)
            .field("startLifetime", &ParticleSystem::startLifetime)
            .field("lifetimeJitter", &ParticleSystem::lifetimeJitter)
            .field("startSpeed", &ParticleSystem::startSpeed)
            .field("startSize", &ParticleSystem::startSize)
            .field("endSize", &ParticleSystem::endSize)
            .field("startColor", &ParticleSystem::startColor)
            .field("endColor", &ParticleSystem::endColor)
            .field("gravity", &ParticleSystem::gravity)
            .field("drag", &ParticleSystem::drag)
            .field("shapeRadius", &ParticleSystem::shapeRadius)
            .field("hemisphere", &ParticleSystem::hemisphere)
            .field("maxParticles", &ParticleSystem::maxParticles)
            .range(0, kMaxParticles)
            .field("texture", &ParticleSystem::texture);
    }

private:
    // Room for maxParticles, so emitting never allocates.
    void reserveParticles();
    void emit(int count);
    Vec3 randomDirection();

    std::vector<Particle> particles_;
    Random random_{0x5eed};
    bool seeded_ = false;
    bool emitting_ = false;
    float emissionTime_ = 0;  // seconds into the current emission
    float rateCarry_ = 0;     // fraction of a particle owed by the stream
};

}  // namespace host::render
