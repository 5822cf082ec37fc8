/*
 * Gathers figures from around an engine step. beforeFrame notes the ray and heap counters,
 * afterFrame takes the differences and adds the engine's own profile to running sums, and print
 * turns the sums into means and the kept frame times into percentiles. The two calls must bracket
 * each step in that order, since afterFrame subtracts what beforeFrame stored. Each FrameStats
 * copies the program-wide heap counter when it is built, so setHeapCounter has to run first to
 * have an effect.
 */
#include "app/headless/frame_stats.h"

#include <algorithm>
#include <cmath>

#include "host/physics/physics_world.h"

namespace app {

namespace {
HeapCounter programHeapCounter = nullptr;

std::uint64_t raysSoFar(host::Engine& engine) {
    auto* physics = engine.services().find<host::physics::PhysicsWorld>();
    return physics ? physics->raysCast() : 0;
}

// Nearest rank of a sorted sample.
double percentile(const std::vector<double>& sorted, double q) {
    // With 10 samples, q = 0.95 gives ceil(9.5) = rank 10, index 9, and q = 0.5 gives rank 5,
    // index 4. The lower clamp keeps rank - 1 from wrapping around when q is 0.
    if (sorted.empty()) return 0;
    auto rank = static_cast<std::size_t>(std::ceil(q * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

void setHeapCounter(HeapCounter counter) {
    programHeapCounter = counter;
}

HeapCounter heapCounter() {
    return programHeapCounter;
}

FrameStats::FrameStats(host::Engine& engine, std::int64_t expectedFrames)
    : engine_(engine), heap_(programHeapCounter) {
    engine_.setProfiling(true);
    // A negative count would become a huge size_t, hence the max. Up to expectedFrames samples,
    // push_back in afterFrame needs no new memory.
    frameSeconds_.reserve(static_cast<std::size_t>(std::max<std::int64_t>(expectedFrames, 0)));
}

void FrameStats::beforeFrame() {
    raysBefore_ = raysSoFar(engine_);
    allocationsBefore_ = heap_ ? heap_() : 0;
}

void FrameStats::afterFrame() {
    // Read before push_back below, so that growth of the sample vector is not charged to the
    // frame.
    long long made = heap_ ? heap_() - allocationsBefore_ : 0;
    std::uint64_t rays = raysSoFar(engine_);
    const host::FrameProfile& p = engine_.lastFrameProfile();
    // Leaving here drops the frame's rays and allocations too; the next beforeFrame takes fresh
    // starting values.
    if (p.sceneLoaded) {
        ++loadFrames_;
        return;
    }
    ++frames_;
    frameSeconds_.push_back(p.total);
    sum_.physics += p.physics;
    sum_.navigation += p.navigation;
    sum_.input += p.input;
    sum_.update += p.update;
    sum_.animation += p.animation;
    sum_.lateUpdate += p.lateUpdate;
    sum_.render += p.render;
    sum_.other += p.other;
    sum_.total += p.total;
    rays_ += rays - raysBefore_;
    allocations_ += made;
    if (made > 0) ++allocatingFrames_;
}

void FrameStats::print(std::FILE* out) const {
    std::vector<double> sorted = frameSeconds_;
    std::sort(sorted.begin(), sorted.end());
    // At least 1, so a run without play frames prints means of 0 instead of dividing by zero.
    const double n = frames_ > 0 ? double(frames_) : 1;
    auto ms = [](double s) { return s * 1e3; };
    auto mean = [&](double s) { return s * 1e3 / n; };
    std::fprintf(out, "stats: %lld frames of play (%lld loading a scene left out)\n",
                 static_cast<long long>(frames_), static_cast<long long>(loadFrames_));
    std::fprintf(out,
                 "stats: simulated frame median %.3f ms, p95 %.3f ms, p99 %.3f ms, max %.3f ms, "
                 "mean %.3f ms\n",
                 ms(percentile(sorted, 0.5)), ms(percentile(sorted, 0.95)),
                 ms(percentile(sorted, 0.99)), sorted.empty() ? 0.0 : ms(sorted.back()),
                 mean(sum_.total));
    std::fprintf(out,
                 "stats: mean a frame: physics %.3f ms, navigation %.3f ms, interface %.3f ms, "
                 "systems %.3f ms, animators and tweens %.3f ms, after-frame (cones) %.3f ms, "
                 "render fill %.3f ms, other %.3f ms\n",
                 mean(sum_.physics), mean(sum_.navigation), mean(sum_.input), mean(sum_.update),
                 mean(sum_.animation), mean(sum_.lateUpdate), mean(sum_.render), mean(sum_.other));
    std::fprintf(out, "stats: rays cast %.1f a frame\n", double(rays_) / n);
    if (heap_)
        std::fprintf(out, "stats: heap allocations %.3f a frame (%lld in %lld frames)\n",
                     double(allocations_) / n, allocations_,
                     static_cast<long long>(allocatingFrames_));
    else
        std::fprintf(out, "stats: heap allocations not counted\n");
}

}  // namespace app
