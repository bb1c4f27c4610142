// The headless frame of each level during the rain, replaying its solution (or
// using the hat where there is none yet): the whole frame and its parts (world
// step, the rest of the level's update, actions and timers, drawing), and, in the
// same run, the bare step: a shadow of the level's world synced to it before each of
// its steps and stepped alone (bench/support/ShadowWorld.h), for the ratio "frame /
// bare step". The shadow's work counts in no part of the frame. The allocations of
// each frame are counted (the shadow's left out). Also the time to build a level scene,
// the first time in a process and later.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Game/GameScene/GameScene.h"
#include "GameGlobals.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/CountingAllocator.h"
#include "bench/support/LevelSession.h"
#include "bench/support/ShadowWorld.h"
#include "engine/base/Ref.h"
#include "platform/runner/FrameProfiler.h"

namespace {

// The cloud is over the level from 4 s after it appears; measure from 5 s on.
constexpr double INTO_RAIN = 5.0;
// Frames measured in each repetition: 8 s of the rain at 60 frames a second.
constexpr int RAIN_FRAMES = 480;

// NOTE: the machine is shared: a frame that another process pushed off the CPU is not
// the game's cost. Means are taken over the samples within three times the median.
double robustMean(std::vector<double> v, std::vector<double>* parts = nullptr,
                  double* partMean = nullptr) {
    if (v.empty()) return 0;
    std::vector<double> sorted = v;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double limit = 3 * sorted[sorted.size() / 2];
    double sum = 0, partSum = 0;
    size_t n = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] > limit) continue;
        sum += v[i];
        if (parts) partSum += (*parts)[i];
        ++n;
    }
    if (partMean) *partMean = n ? partSum / double(n) : 0;
    return n ? sum / double(n) : 0;
}

double secondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

void BM_RainFrame(benchmark::State& state) {
    const int level = int(state.range(0));
    bench::LevelSession session(level);
    if (!session.ok()) return state.SkipWithError("the level did not start");
    if (!session.runIntoRain(INTO_RAIN)) return state.SkipWithError("no rain came");
    runner::FrameProfiler profiler;
    std::vector<double> frame, step, rest, actions, timers, draw, other, bare;
    std::unique_ptr<bench::ShadowWorld> shadow;
    double bareNs = 0;
    uint64_t shadowAllocations = 0;
    profiler.onStep = [&](b2World& world, float dt) {
        const uint64_t before = bench::allocationCount();
        if (!shadow || !shadow->shadows(world))
            shadow = std::make_unique<bench::ShadowWorld>(world);
        shadow->sync(world);
        const int64_t start = runner::FrameProfiler::nowNs();
        shadow->step(dt);
        bareNs += double(runner::FrameProfiler::nowNs() - start);
        shadowAllocations += bench::allocationCount() - before;
    };
    double bodies = 0;
    uint64_t allocations = 0, mostAllocations = 0;
    const bool trace = std::getenv("CITRUS_BENCH_ALLOC_TRACE") != nullptr;
    for (auto _ : state) {
        const uint64_t before = bench::allocationCount();
        shadowAllocations = 0;
        bareNs = 0;
        if (trace) bench::traceAllocations(true);
        profiler.startFrame();
        session.frame();
        if (trace) bench::traceAllocations(false);
        const uint64_t made = bench::allocationCount() - before - shadowAllocations;
        const runner::FrameProfiler::Frame& f = profiler.last();
        state.SetIterationTime(f.frameUs * 1e-6);
        allocations += made;
        mostAllocations = std::max(mostAllocations, made);
        frame.push_back(f.frameUs);
        step.push_back(f.stepUs), rest.push_back(f.levelRestUs), actions.push_back(f.actionsUs);
        timers.push_back(f.timersUs), draw.push_back(f.drawUs);
        other.push_back(f.inputUs + f.sceneUs + f.releaseUs);
        bodies += f.bodies;
        bare.push_back(bareNs / 1000.0);
    }
    const double n = double(state.iterations());
    // The parts are averaged over the same frames as the whole.
    auto part = [&](std::vector<double>& v) {
        double mean = 0;
        robustMean(frame, &v, &mean);
        return benchmark::Counter(mean);
    };
    const double frameUs = robustMean(frame), bareUs = robustMean(bare);
    state.counters["frame_us"] = frameUs;
    state.counters["bare_step_us"] = bareUs;
    state.counters["frame_per_bare_step"] = bareUs > 0 ? frameUs / bareUs : 0;
    state.counters["step_us"] = part(step);
    state.counters["level_rest_us"] = part(rest);
    state.counters["actions_us"] = part(actions);
    state.counters["timers_us"] = part(timers);
    state.counters["draw_us"] = part(draw);
    state.counters["other_us"] = part(other);
    state.counters["bodies"] = bodies / n;
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["allocs_max"] = double(mostAllocations);
    state.counters["counts_malloc"] = bench::countsMalloc() ? 1 : 0;
    state.SetLabel(session.replay());
}

// NOTE: "first" runs in a new process of this program (see main), so that no cache
// of the engine or the game holds anything yet; "later" builds again in a warm one.
void BM_SceneBuildFirst(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    for (auto _ : state) {
        bench::ChildProcess child = bench::ChildProcess::run(
            {bench::ChildProcess::selfPath(), "--first-build", level}, true);
        double us = 0;
        if (child.status != 0 || std::sscanf(child.output.c_str(), "build_us %lf", &us) != 1)
            return state.SkipWithError(("the first build failed: " + child.output).c_str());
        state.SetIterationTime(us * 1e-6);
    }
}

void BM_SceneBuildLater(benchmark::State& state) {
    const int level = int(state.range(0));
    bench::LevelSession session(level);  // its scene was the first build
    if (!session.ok()) return state.SkipWithError("the level did not start");
    for (auto _ : state) {
        nowPlayLevelNum = level;
        auto t = std::chrono::steady_clock::now();
        engine::Scene* scene = GameScene::createScene();
        state.SetIterationTime(secondsSince(t));
        benchmark::DoNotOptimize(scene);
        engine::AutoreleasePool::instance().drain();
    }
}

// The first level scene of a process, built as the game builds it at launch.
int firstBuild(int level) {
    bench::LevelSession session(level, bench::LevelSession::Launch::Only);
    if (!session.ok()) return 1;
    std::printf("build_us %.1f\n", session.launchUs());
    return 0;
}

void registerLevels() {
    for (int level = 1; level <= 24; ++level) {
        if (!bench::LevelSession::levelExists(level)) continue;
        benchmark::RegisterBenchmark("BM_RainFrame", BM_RainFrame)
            ->Arg(level)
            ->Iterations(RAIN_FRAMES)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_SceneBuildFirst", BM_SceneBuildFirst)
            ->Arg(level)
            ->Iterations(5)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_SceneBuildLater", BM_SceneBuildLater)
            ->Arg(level)
            ->Iterations(20)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--first-build") == 0)
        return firstBuild(std::atoi(argv[2]));
    registerLevels();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
