// What whole runs of the programs cost, timed from outside (a new process each):
// - the start to the first frame, headless and windowed (the frame's end is read
//   from the run's --profile, on the same monotonic clock as the start);
// - peak memory of the game through the rain of a level, headless and windowed;
// - the comparison scene built with our engine (peer_scene) against the same
//   scene in LÖVE, side by side in one run: main-thread CPU per frame, the CPU of
//   all threads per frame (each taken as the difference of a run of 2N frames and
//   one of N, so start-up does not count) and peak memory;
// - the game itself windowed in the rain of the level against LÖVE drawing and
//   stepping the same level (bench/peer/love/level, fed by level_export), at the
//   design size and at 1920 x 1080, figured the same way.
// Windowed figures need DISPLAY (an X server such as Xvfb); LÖVE's need `love`
// (scripts/bench-setup); the LÖVE program is bench/peer/love/rain (CITRUS_LOVE_SCENE
// names another). CITRUS_BENCH_LEVEL picks the level (default 2).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/ChildProcess.h"
#include "bench/support/LevelSession.h"

namespace fs = std::filesystem;
using bench::ChildProcess;

namespace {

constexpr int PEER_FRAMES = 1140;

int benchLevel() {
    const char* v = std::getenv("CITRUS_BENCH_LEVEL");
    return v ? std::atoi(v) : 2;
}

std::string loveScene() {
    const char* v = std::getenv("CITRUS_LOVE_SCENE");
    return v ? v : LOVE_RAIN_SCENE;
}

std::string loveBinary() {
    for (const char* p : {"/usr/bin/love", "/usr/games/love", "/usr/local/bin/love"})
        if (access(p, X_OK) == 0) return p;
    return "";
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/citrus-pbench-XXXXXX";
        if (mkdtemp(pattern)) dir_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

// The game's arguments for `level` replaying its solution (or using the hat).
std::vector<std::string> gameArgs(int level, bool headless, const Scratch& s) {
    std::vector<std::string> args = {
        CITRUS_STORM_BIN,    "--level", std::to_string(level), "--seed", "7", "--records",
        s.path("r.sqlite3"), "-q"};
    if (headless) args.push_back("--headless");
    std::string script = bench::LevelSession::solutionOf(level);
    if (script.empty()) {
        script = s.path("hat.txt");
        std::ofstream(script) << "1.0 button btnHate\n";
    }
    args.insert(args.end(), {"--script", script});
    return args;
}

// The end of the first frame on the monotonic clock, from a --profile file; 0 when absent.
long long firstFrameEnd(const std::string& csv) {
    std::ifstream in(csv);
    std::string header, row;
    if (!std::getline(in, header) || !std::getline(in, row)) return 0;
    return std::stoll(row.substr(row.rfind(',') + 1));
}

// Game time at which the cloud came, from a trace; -1 when it did not.
double cloudTime(const std::string& trace) {
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        if (line.find("Cloud.mp3") == std::string::npos) continue;
        return std::atof(line.c_str() + line.find("\"t\":") + 4);
    }
    return -1;
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const bool headless = state.range(0) == 0;
    if (!headless && !std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY");
    Scratch s;
    std::vector<double> ms;
    for (auto _ : state) {
        std::vector<std::string> args = gameArgs(benchLevel(), headless, s);
        args.insert(args.end(), {"--seconds", "0", "--profile", s.path("p.csv")});
        ChildProcess run = ChildProcess::run(args, false);
        long long end = firstFrameEnd(s.path("p.csv"));
        if (run.status != 0 || end == 0) return state.SkipWithError("the game did not run");
        const double t = double(end - run.startNs) * 1e-9;
        state.SetIterationTime(t);
        ms.push_back(t * 1e3);
    }
    state.counters["median_ms"] = median(ms);
    state.SetLabel(std::string(headless ? "headless" : "windowed") + ", level " +
                   std::to_string(benchLevel()));
}

void BM_PeakMemoryInTheRain(benchmark::State& state) {
    const bool headless = state.range(0) == 0;
    if (!headless && !std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY");
    Scratch s;
    // Where the rain is: a headless run with a trace says when the cloud comes.
    std::vector<std::string> probe = gameArgs(benchLevel(), true, s);
    probe.insert(probe.end(), {"--seconds", "60", "--trace", s.path("t.jsonl")});
    ChildProcess::run(probe, false);
    const double cloud = cloudTime(s.path("t.jsonl"));
    if (cloud < 0) return state.SkipWithError("no rain came");
    std::vector<double> mib;
    for (auto _ : state) {
        std::vector<std::string> args = gameArgs(benchLevel(), headless, s);
        args.insert(args.end(), {"--seconds", std::to_string(cloud + 12)});
        ChildProcess run = ChildProcess::run(args, false);
        if (run.status != 0) return state.SkipWithError("the game did not run");
        state.SetIterationTime(run.wallS);
        mib.push_back(double(run.maxRssKiB) / 1024);
    }
    state.counters["peak_mib"] = median(mib);
    state.SetLabel(std::string(headless ? "headless" : "windowed") + ", level " +
                   std::to_string(benchLevel()));
}

// One program of the comparison, at N and 2N frames.
struct PeerCost {
    double mainUs = 0, allUs = 0, peakMib = 0;
};

PeerCost peerCost(const std::vector<std::string>& argv) {
    auto withFrames = [&](int n) {
        std::vector<std::string> a = argv;
        a.push_back(std::to_string(n));
        return ChildProcess::run(a, true);
    };
    ChildProcess once = withFrames(PEER_FRAMES), twice = withFrames(2 * PEER_FRAMES);
    PeerCost c;
    if (once.status != 0 || twice.status != 0) return c;
    c.mainUs = (twice.mainThreadCpuS - once.mainThreadCpuS) / PEER_FRAMES * 1e6;
    c.allUs = (twice.cpuS - once.cpuS) / PEER_FRAMES * 1e6;
    c.peakMib = double(std::max(once.maxRssKiB, twice.maxRssKiB)) / 1024;
    return c;
}

// The game windowed in the rain of `level`, between `from` and `to` seconds of game
// time: CPU per frame as the difference of a run to `to` and one to `from`, frames
// counted from each run's --profile.
PeerCost gameCost(int level, double from, double to, const std::string& window, const Scratch& s) {
    auto runTo = [&](double seconds, int& frames) {
        std::vector<std::string> args = gameArgs(level, false, s);
        args.insert(args.end(), {"--window", window, "--seconds", std::to_string(seconds),
                                 "--profile", s.path("level.csv")});
        ChildProcess run = ChildProcess::run(args, false);
        std::ifstream in(s.path("level.csv"));
        frames = -1;  // the header
        for (std::string line; std::getline(in, line);) ++frames;
        return run;
    };
    int early = 0, late = 0;
    ChildProcess once = runTo(from, early), twice = runTo(to, late);
    PeerCost c;
    if (once.status != 0 || twice.status != 0 || late <= early) return c;
    c.mainUs = (twice.mainThreadCpuS - once.mainThreadCpuS) / (late - early) * 1e6;
    c.allUs = (twice.cpuS - once.cpuS) / (late - early) * 1e6;
    c.peakMib = double(std::max(once.maxRssKiB, twice.maxRssKiB)) / 1024;
    return c;
}

// LÖVE drawing the level: its program, the exported level, N and 2N frames, the window.
PeerCost loveLevelCost(const std::string& love, const std::string& file, int frames,
                       const std::string& width, const std::string& height) {
    auto withFrames = [&](int n) {
        return ChildProcess::run({love, LOVE_LEVEL_SCENE, file, std::to_string(n), width, height},
                                 true);
    };
    ChildProcess once = withFrames(frames), twice = withFrames(2 * frames);
    PeerCost c;
    if (once.status != 0 || twice.status != 0) return c;
    c.mainUs = (twice.mainThreadCpuS - once.mainThreadCpuS) / frames * 1e6;
    c.allUs = (twice.cpuS - once.cpuS) / frames * 1e6;
    c.peakMib = double(std::max(once.maxRssKiB, twice.maxRssKiB)) / 1024;
    return c;
}

// NOTE: LÖVE plays the exported frames in a loop (two seconds of the rain); the game
// plays eight seconds of it. Both are in the rain throughout.
constexpr int LEVEL_FRAMES = 480;

void BM_LevelAgainstLove(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY");
    const std::string love = loveBinary();
    if (love.empty()) return state.SkipWithError("no love (run scripts/bench-setup)");
    const bool large = state.range(0) == 1;
    const std::string width = large ? "1920" : "1136", height = large ? "1080" : "640";
    const int level = benchLevel();
    Scratch s;
    std::vector<std::string> probe = gameArgs(level, true, s);
    probe.insert(probe.end(), {"--seconds", "60", "--trace", s.path("t.jsonl")});
    ChildProcess::run(probe, false);
    const double cloud = cloudTime(s.path("t.jsonl"));
    if (cloud < 0) return state.SkipWithError("no rain came");
    ChildProcess exported = ChildProcess::run(
        {LEVEL_EXPORT_BIN, std::to_string(level), s.path("level.lua"), "120"}, true);
    if (exported.status != 0) return state.SkipWithError("level_export failed");
    // From 6 s into the rain (the cloud over the level) for eight seconds.
    const double from = cloud + 6, to = from + LEVEL_FRAMES / 60.0;
    std::vector<double> oursMain, loveMain, oursAll, loveAll, oursMib, loveMib, mainRatios,
        allRatios;
    for (auto _ : state) {
        PeerCost ours = gameCost(level, from, to, width + "x" + height, s);
        PeerCost theirs = loveLevelCost(love, s.path("level.lua"), LEVEL_FRAMES, width, height);
        if (ours.mainUs <= 0 || theirs.mainUs <= 0) return state.SkipWithError("a run failed");
        state.SetIterationTime(ours.mainUs * 1e-6);
        oursMain.push_back(ours.mainUs), loveMain.push_back(theirs.mainUs);
        oursAll.push_back(ours.allUs), loveAll.push_back(theirs.allUs);
        oursMib.push_back(ours.peakMib), loveMib.push_back(theirs.peakMib);
        mainRatios.push_back(ours.mainUs / theirs.mainUs);
        allRatios.push_back(ours.allUs / theirs.allUs);
    }
    state.counters["ours_main_us"] = median(oursMain);
    state.counters["love_main_us"] = median(loveMain);
    state.counters["main_ratio"] = median(mainRatios);
    state.counters["ours_all_threads_us"] = median(oursAll);
    state.counters["love_all_threads_us"] = median(loveAll);
    state.counters["all_ratio"] = median(allRatios);
    state.counters["ours_peak_mib"] = median(oursMib);
    state.counters["love_peak_mib"] = median(loveMib);
    state.counters["peak_ratio"] = median(oursMib) / median(loveMib);
    state.SetLabel("level " + std::to_string(level) + ", " + width + "x" + height);
}

void BM_PeerScene(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no DISPLAY");
    const std::string love = loveBinary();
    if (love.empty()) return state.SkipWithError("no love (run scripts/bench-setup)");
    if (!fs::exists(loveScene() + "/main.lua"))
        return state.SkipWithError("no peer program (set CITRUS_LOVE_SCENE)");
    std::vector<double> oursMain, loveMain, oursAll, loveAll, oursMib, loveMib, ratios;
    for (auto _ : state) {
        // In turn, so that a change in the machine's load falls on both.
        PeerCost ours = peerCost({PEER_SCENE_BIN});
        PeerCost theirs = peerCost({love, loveScene()});
        if (ours.mainUs <= 0 || theirs.mainUs <= 0) return state.SkipWithError("a peer run failed");
        state.SetIterationTime(ours.mainUs * 1e-6);
        oursMain.push_back(ours.mainUs), loveMain.push_back(theirs.mainUs);
        oursAll.push_back(ours.allUs), loveAll.push_back(theirs.allUs);
        oursMib.push_back(ours.peakMib), loveMib.push_back(theirs.peakMib);
        ratios.push_back(ours.mainUs / theirs.mainUs);
    }
    state.counters["ours_main_us"] = median(oursMain);
    state.counters["love_main_us"] = median(loveMain);
    state.counters["main_ratio"] = median(ratios);
    state.counters["ours_all_threads_us"] = median(oursAll);
    state.counters["love_all_threads_us"] = median(loveAll);
    state.counters["ours_peak_mib"] = median(oursMib);
    state.counters["love_peak_mib"] = median(loveMib);
    state.counters["peak_ratio"] = median(oursMib) / median(loveMib);
}

BENCHMARK(BM_StartToFirstFrame)
    ->ArgName("windowed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryInTheRain)
    ->ArgName("windowed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_PeerScene)->Iterations(5)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelAgainstLove)
    ->ArgName("large")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
