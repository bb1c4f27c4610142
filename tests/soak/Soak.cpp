// The soak: the built game played headless with random input (SoakPlan), once per
// level that has a map and per seed, several runs at a time. A run passes if it
// exits 0 and its output holds no sanitizer report. The script of a failed run is
// kept for replaying it with the command printed beside it.
//
//   soak --game BIN --assets DIR --out DIR [--seeds N] [--seconds S] [--jobs J]
//        [--levels 1,4,9]
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SoakPlan.h"

namespace fs = std::filesystem;

namespace {

// Turns the command line into a list of level and seed pairs and plays them on a pool of threads.
// Each worker claims the next index from a shared atomic counter, writes the input script, runs
// the game as a child process and judges it by exit code and printed text. The run list is filled
// before the threads start and only read afterwards, so it needs no lock; the mutex covers
// clean-up and reporting. The process exits 0 when no run failed, 1 when one did, and 2 when the
// arguments or the maps are unusable.
struct Settings {
    std::string game, assets, out;
    int seeds = 20, jobs = 4;
    double seconds = 60;
    std::set<int> levels;  // empty: every level with a map
};

// One game to play. The seed goes both into the input script and to the game's --seed, and level
// and seed together name the run's files.
struct Run {
    int level;
    unsigned seed;
};

// Every Level_N.tmx under the assets, so new levels are soaked as they come.
std::vector<int> levelsWithMaps(const Settings& s) {
    std::vector<int> levels;
    const std::regex name(R"(Level_([0-9]+)\.tmx)");
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and main then reports that there are no maps.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(s.assets) / "Game/GameScene", ec)) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) {
            const int n = std::stoi(m[1]);
            if (n >= 1 && n <= 24 && (s.levels.empty() || s.levels.count(n))) levels.push_back(n);
        }
    }
    // Directory order is unspecified; sorting keeps the order of runs and the summary the same
    // from one machine to the next.
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Runs `command`; its exit code (-1 if it did not exit) and what it printed.
int runCommand(const std::string& command, std::string& output) {
    // Sanitizers print to stderr, so it is joined to stdout; otherwise their reports would bypass
    // the check of the output.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    const int status = pclose(p);
    // The status is that of the shell popen starts. A game killed by a signal shows up as -1 or as
    // the shell's 128 plus the signal number, and both count as a failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool hasSanitizerReport(const std::string& output) {
    // The exit code alone is not enough: by default the undefined behaviour sanitizer prints
    // "runtime error:" and lets the program carry on, perhaps to exit 0.
    for (const char* mark : {"Sanitizer", "runtime error:", "Assertion", "LeakSanitizer"})
        if (output.find(mark) != std::string::npos) return true;
    return false;
}

// Reads the arguments as key and value pairs and returns false on an unknown key. Text that is no
// number becomes 0 through atoi, so "--seeds x" is rejected at the end while "--jobs x" is raised
// to 1, which keeps at least one worker.
bool parse(int argc, char** argv, Settings& s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--game")
            s.game = value;
        else if (key == "--assets")
            s.assets = value;
        else if (key == "--out")
            s.out = value;
        else if (key == "--seeds")
            s.seeds = std::atoi(value.c_str());
        else if (key == "--seconds")
            s.seconds = std::atof(value.c_str());
        else if (key == "--jobs")
            s.jobs = std::max(1, std::atoi(value.c_str()));
        else if (key == "--levels") {
            std::stringstream list(value);
            // The set drops repeats, so "4,4" plays level 4 once, and a second --levels adds to
            // the first.
            for (std::string n; std::getline(list, n, ',');) s.levels.insert(std::atoi(n.c_str()));
        } else {
            return false;
        }
    }
    return !s.game.empty() && !s.assets.empty() && !s.out.empty() && s.seeds > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!parse(argc, argv, s)) {
        fprintf(stderr,
                "usage: soak --game BIN --assets DIR --out DIR [--seeds N] [--seconds S] "
                "[--jobs J] [--levels 1,4,9]\n");
        return 2;
    }
    const std::vector<int> levels = levelsWithMaps(s);
    if (levels.empty()) {
        fprintf(stderr, "soak: no level maps under %s\n", s.assets.c_str());
        return 2;
    }
    fs::create_directories(s.out);
    // Seeds start at 1000 times the level: level 4 with three seeds gets 4000, 4001 and 4002. Up
    // to 1000 seeds per level, no two levels share one.
    std::vector<Run> runs;
    for (int level : levels)
        for (int i = 0; i < s.seeds; ++i) runs.push_back({level, unsigned(1000 * level + i)});

    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    std::mutex print;
    const auto start = std::chrono::steady_clock::now();
    auto worker = [&] {
        // The atomic increment hands each index to one worker only. A worker that draws an index
        // past the end stops, so next may finish above runs.size().
        for (size_t i; (i = next++) < runs.size();) {
            const Run& r = runs[i];
            const std::string stem = (fs::path(s.out) / ("level" + std::to_string(r.level) +
                                                         "-seed" + std::to_string(r.seed)))
                                         .string();
            // The temporary stream closes at the end of this statement, so the script is complete
            // on disk before the game opens it.
            std::ofstream(stem + ".txt") << soak::makeScript(r.seed, s.seconds);
            std::error_code ec;
            // A failed run leaves its records behind; removing them keeps a repeat from starting
            // with that file. The error code lets a missing file pass.
            fs::remove(stem + ".sqlite3", ec);
            const std::string command = s.game + " --headless --assets " + s.assets + " --level " +
                                        std::to_string(r.level) + " --seed " +
                                        std::to_string(r.seed) + " --seconds " +
                                        std::to_string(s.seconds) + " --records " + stem +
                                        ".sqlite3 --script " + stem + ".txt";
            std::string output;
            const int code = runCommand(command, output);
            const bool ok = code == 0 && !hasSanitizerReport(output);
            // Taken only after the game has ended, so games overlap while reports do not. It is
            // held to the end of this pass, and continue releases it too.
            std::lock_guard<std::mutex> lock(print);
            if (ok) {
                fs::remove(stem + ".txt", ec);
                fs::remove(stem + ".sqlite3", ec);
                continue;
            }
            ++failed;
            std::ofstream(stem + ".out") << output;
            printf("soak: level %d seed %u FAILED (exit %d); output in %s.out\n  %s\n", r.level,
                   r.seed, code, stem.c_str(), command.c_str());
        }
    };
    std::vector<std::thread> pool;
    for (int j = 0; j < s.jobs; ++j) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string list;
    for (int level : levels) {
        if (!list.empty()) list += ',';
        list += std::to_string(level);
    }
    printf("soak: levels %s, %d seeds each, %.0f s of play each: %zu runs, %d failed (%.0f s)\n",
           list.c_str(), s.seeds, s.seconds, runs.size(), failed.load(), took);
    return failed ? 1 : 0;
}
