// Launch: the program run to print its version, and run headless for one frame of the shipped
// game (the start-up data check, the game scene's load, the first level's set-up and its first
// frame), one after the other 25 times so both see the same load on a shared machine. Each run's
// CPU time (user and system, the kernel's account of the child) and wall clock; reports the
// medians and their ratios, and fails when the headless frame's CPU time is more than twice the
// version's. For instructions, run the two commands under callgrind (docs/performance.md).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double cpu = 0;   // seconds
    double wall = 0;  // seconds
};

Run runProgram(std::vector<std::string> args) {
    args.insert(args.begin(), SPOOK_PROGRAM);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SPOOK_PROGRAM, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + SPOOK_PROGRAM);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(fmt::format("{} {} failed", SPOOK_PROGRAM, args[1]));
    Run r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    r.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Launch(benchmark::State& state) {
    constexpr int kPairs = 25;
    std::vector<double> versionCpu, versionWall, frameCpu, frameWall;
    for (auto _ : state) {
        try {
            for (int i = 0; i < kPairs; ++i) {
                const Run v = runProgram({"--version"});
                const Run f =
                    runProgram({"--headless", "--frames", "1", "--assets", SPOOK_SOURCE_ASSETS});
                versionCpu.push_back(v.cpu);
                versionWall.push_back(v.wall);
                frameCpu.push_back(f.cpu);
                frameWall.push_back(f.wall);
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
    }
    const double ratio = median(frameCpu) / median(versionCpu);
    state.counters["version_cpu_ms"] = median(versionCpu) * 1e3;
    state.counters["frame_cpu_ms"] = median(frameCpu) * 1e3;
    state.counters["version_wall_ms"] = median(versionWall) * 1e3;
    state.counters["frame_wall_ms"] = median(frameWall) * 1e3;
    state.counters["cpu_ratio"] = ratio;
    state.counters["wall_ratio"] = median(frameWall) / median(versionWall);
    if (ratio > 2)
        // The figures too: a failed benchmark shows no counters.
        state.SkipWithError(fmt::format("the first headless frame takes {:.2f}x the version's CPU "
                                        "time ({:.1f} against {:.1f} ms; wall {:.1f} against "
                                        "{:.1f} ms)",
                                        ratio, median(frameCpu) * 1e3, median(versionCpu) * 1e3,
                                        median(frameWall) * 1e3, median(versionWall) * 1e3)
                                .c_str());
}
BENCHMARK(BM_Launch)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
