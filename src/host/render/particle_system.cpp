/*
 * Emits particles, moves them and drops them when their lifetime is over. play() restarts the
 * emission clock and emits the burst; update() then hands the frame's time to simulate(), which
 * moves the living particles before it emits the stream's share. Burst and stream both go through
 * emit(), which stops at maxParticles. Particles already in the air survive a new play() and count
 * towards that limit.
 */
#include "host/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "host/core/engine.h"
#include "host/core/transform.h"
#include "host/render/render_model.h"

namespace host::render {

// Only the settings are copied: the copy starts with no particles, not emitting and unseeded.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      burstCount(o.burstCount),
      rateOverTime(o.rateOverTime),
      startLifetime(o.startLifetime),
      lifetimeJitter(o.lifetimeJitter),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      endSize(o.endSize),
      startColor(o.startColor),
      endColor(o.endColor),
      gravity(o.gravity),
      drag(o.drag),
      shapeRadius(o.shapeRadius),
      hemisphere(o.hemisphere),
      maxParticles(o.maxParticles),
      texture(o.texture) {
    // Copies are what plays (levels and pools are copied from templates): the room for the
    // particles is taken here, at load, not at the first play in the middle of a level.
    reserveParticles();
}

void ParticleSystem::reserveParticles() {
    // A negative maxParticles would turn into a huge size in the cast, so it counts as 0.
    particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::play() {
    // Seeded once only, so a second play() continues the random stream instead of repeating the
    // first effect.
    if (!seeded_) {
        // Per-system stream: the same run gives the same effects, and the game's own random
        // sequence is never touched.
        random_.seed(0x9e3779b97f4a7c15ull ^ static_cast<std::uint64_t>(instanceId()));
        seeded_ = true;
    }
    reserveParticles();  // no-op unless the field grew since the copy
    emitting_ = true;
    emissionTime_ = 0;
    rateCarry_ = 0;
    emit(burstCount);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::clear() {
    emitting_ = false;
    particles_.clear();
}

Vec3 ParticleSystem::randomDirection() {
    // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
    const float z = random_.range(-1.0f, 1.0f);
    const float a = random_.range(0.0f, 2 * kPi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 d{r * std::cos(a), z, r * std::sin(a)};
    if (hemisphere) d.y = std::fabs(d.y);
    return d;
}

void ParticleSystem::emit(int count) {
    const Vec3 origin = transform().position();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        const Vec3 dir = randomDirection();
        Particle p;
        // The cube root spreads the starts evenly through the volume; without it they would crowd
        // the centre. A value of 0.125 gives half the radius.
        p.position = origin + dir * (shapeRadius * std::cbrt(random_.value()));
        p.velocity = dir * startSpeed;
        // A lifetime of 0.6 with jitter 0.2 gives 0.48 to 0.72 s. The floor keeps sizeAt() and
        // colorAt() from dividing by zero.
        p.lifetime =
            std::max(0.01f, startLifetime * (1 + random_.range(-lifetimeJitter, lifetimeJitter)));
        particles_.push_back(p);
    }
}

float ParticleSystem::sizeAt(const Particle& p) const {
    return lerp(startSize, endSize, clamp01(p.age / p.lifetime));
}

Color ParticleSystem::colorAt(const Particle& p) const {
    return Color::lerp(startColor, endColor, clamp01(p.age / p.lifetime));
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so order is not kept; i stays put because that
            // particle has not been stepped yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= gravity * dt;
        // Without the floor a long step would reverse the motion: drag 5 over 0.25 s gives a
        // factor of -0.25.
        if (drag > 0) p.velocity *= std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    emissionTime_ += dt;
    const float within = std::min(emissionTime_, duration);
    rateCarry_ += rateOverTime * (within - std::max(0.0f, within - dt));
    // Whole particles are emitted and the fraction waits: a rate of 6 in steps of 0.25 s adds 1.5,
    // so 1 comes out, then 2.
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= float(due);
    emit(due);
    if (emissionTime_ >= duration) {
        if (looping && duration > 0) {
            // The overshoot carries into the next loop: 0.75 s with a duration of 0.5 continues at
            // 0.25.
            emissionTime_ = std::fmod(emissionTime_, duration);
            emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::awake() {
    reserveParticles();
}

void ParticleSystem::start() {
    if (playOnAwake) play();
}

void ParticleSystem::update() {
    simulate(engine().time().deltaTime);
}

void ParticleSystem::onEnable() {
    if (auto* model = engine().services().find<RenderModel>()) model->add(*this);
}

void ParticleSystem::onDisable() {
    if (auto* model = engine().services().find<RenderModel>()) model->remove(*this);
}

}  // namespace host::render
