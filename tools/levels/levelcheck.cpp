// levelcheck: how each level plays, from headless runs of the game in parallel, at each of
// several frame rates: does its winning replay (res/solutions/Level_N.txt) pass; does the
// naive play (everything at the spot farthest from the oranges) lose; how robust is the
// replay (20 runs with every drop moved by up to 16 px and up to 0.2 s); how hard is the
// level (the share of 200 random plays that pass).
// Also writes the contact sheet of the levels and turns a play's trace into a replay.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LevelSetup.h"
#include "LevelSheet.h"
#include "ParallelRuns.h"
#include "Plays.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string game, res = CITRUS_ASSET_DIR, sheet, fromTrace;
    // hardware_concurrency() may return 0 when the number of cores is unknown; max() turns the
    // resulting -1, or the 0 of a single core, into one job.
    int jobs = std::max(1, int(std::thread::hardware_concurrency()) - 1);
    int jitters = 20, randoms = 200;
    float jitterPixels = 16;
    double jitterSeconds = 0.2;
    std::vector<int> levels;
    std::vector<int> rates = {30, 60, 120, 144};
};

// Returns 2 so that main can pass it straight on, which keeps a wrong command line apart from the
// 1 of a level that falls short.
int usage() {
    std::fprintf(stderr,
                 "usage: levelcheck --game PROGRAM [options] [LEVEL...]\n"
                 "  prints, per frame rate and level: the solution passes; the naive play\n"
                 "  loses; robustness (replays with every drop moved up to 16 px and 0.2 s\n"
                 "  that pass); difficulty (random plays that pass). All levels with a map\n"
                 "  when none is named.\n"
                 "  --fps LIST         frame rates, comma separated (default 30,60,120,144)\n"
                 "  --res DIR          the asset folder (default the repository's res/)\n"
                 "  --jobs N           games run at once (default: the cores less one)\n"
                 "  --jitters N        robustness replays (default 20)\n"
                 "  --jitter PX,S      how far a robustness replay moves each drop, in pixels\n"
                 "                     and seconds (default 16,0.2)\n"
                 "  --randoms N        random plays (default 200)\n"
                 "  --sheet FILE       instead: a contact sheet of the levels at their start\n"
                 "                     (needs a display; tools/levelcheck starts Xvfb)\n"
                 "  --from-trace FILE  instead: print a replay of the play in a --trace file\n"
                 "                     of LEVEL, for res/solutions/Level_N.txt\n");
    return 2;
}

// Fills `o` from left to right, so a repeated option takes its last value while level numbers add
// up. False means the line is not understood; `o` may be half filled by then, and main prints the
// usage.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps `i` past the value it takes, so the main loop does not read that value as an
        // option of its own. It fails when the option is the last word.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--game" || a == "--res" || a == "--sheet" || a == "--from-trace") {
            if (!value(a == "--game"    ? o.game
                       : a == "--res"   ? o.res
                       : a == "--sheet" ? o.sheet
                                        : o.fromTrace))
                return false;
        } else if (a == "--jobs" || a == "--jitters" || a == "--randoms") {
            if (!value(v)) return false;
            (a == "--jobs"      ? o.jobs
             : a == "--jitters" ? o.jitters
                                : o.randoms) = std::atoi(v.c_str());
        } else if (a == "--fps") {
            if (!value(v)) return false;
            // A list replaces the default rates instead of adding to them.
            o.rates.clear();
            std::stringstream list(v);
            for (std::string rate; std::getline(list, rate, ',');) {
                const int fps = std::atoi(rate.c_str());
                // A word that is not a number reads as 0 and is refused here too.
                if (fps < 1 || fps > 1000) return false;
                o.rates.push_back(fps);
            }
            // An empty list would let main run no table at all and still report success.
            if (o.rates.empty()) return false;
        } else if (a == "--jitter") {
            if (!value(v) ||
                std::sscanf(v.c_str(), "%f,%lf", &o.jitterPixels, &o.jitterSeconds) != 2 ||
                o.jitterPixels < 0 || o.jitterSeconds < 0)
                return false;
        } else if (std::atoi(a.c_str()) >= 1 && std::atoi(a.c_str()) <= 24) {
            o.levels.push_back(std::atoi(a.c_str()));
        } else {
            return false;
        }
    }
    return true;
}

fs::path mapOf(const Options& o, int level) {
    return fs::path(o.res) / "Game/GameScene" / ("Level_" + std::to_string(level) + ".tmx");
}

fs::path solutionOf(const Options& o, int level) {
    return fs::path(o.res) / "solutions" / ("Level_" + std::to_string(level) + ".txt");
}

// Adding 0.5 before the cut rounds to the nearest percent: 1 of 200 is 0.5 % and shows as 1 %.
// With no runs there is nothing to divide by, hence the dash.
std::string share(int n, int of) {
    if (of == 0) return "-";
    char buf[48];
    snprintf(buf, sizeof buf, "%3d/%-3d %3d %%", n, of, int(100.0 * n / of + 0.5));
    return buf;
}

// Starts the game once for each level that has a map, each time with a folder of its own under
// `work`, and hands the pictures to writeLevelSheet. Levels named on the command line make no
// difference here.
int sheet(const Options& o, const fs::path& work) {
    std::vector<levels::LevelShot> shots;
    // All 24 levels get an entry, so level N is always at index N - 1; one without a map keeps an
    // empty picture path.
    for (int level = 1; level <= 24; ++level) shots.push_back({level, ""});
    for (int level = 1; level <= 24; ++level) {
        if (!fs::exists(mapOf(o, level))) continue;
        auto setup = levels::readLevelSetup(o.res, level);
        const fs::path dir = work / ("shot" + std::to_string(level));
        fs::create_directories(dir);
        const std::string script = (dir / "s.txt").string(), png = (dir / "shot.png").string();
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the game starts. A level whose setup cannot be read gets an empty script and
        // is still run.
        std::ofstream(script) << (setup ? levels::Plays(setup.value()).opening() : "");
        const double at = level == 1 ? 2.2 : 0.8;
        shots[std::size_t(level - 1)].png = png;
        // The run lasts 0.2 s beyond the moment of the shot: level 1 is pictured at 2.2 s and ends
        // at 2.4 s. The quotes keep paths with spaces in one piece.
        const std::string command =
            "'" + o.game + "' -q --level " + std::to_string(level) + " --seed 1 --assets '" +
            o.res + "' --records '" + (dir / "r.db").string() + "' --script '" + script +
            "' --screenshot '" + png + "' --screenshot-at " + std::to_string(at) + " --seconds " +
            std::to_string(at + 0.2) + " > '" + (dir / "out.txt").string() + "' 2>&1";
        // NOTE: one window at a time: several GL windows starting together on one X
        // server fail now and then.
        if (std::system(command.c_str()) != 0 || !fs::exists(png))
            std::fprintf(stderr, "levelcheck: no screenshot of level %d (%s)\n", level,
                         (dir / "out.txt").c_str());
    }
    // A level without a screenshot has only been reported above; the result is 1 just when the
    // sheet itself cannot be written.
    if (!levels::writeLevelSheet(shots, o.sheet)) {
        std::fprintf(stderr, "levelcheck: cannot write %s\n", o.sheet.c_str());
        return 1;
    }
    std::printf("wrote %s\n", o.sheet.c_str());
    return 0;
}

// The table of the levels at one frame rate; 1 when a level falls short.
int table(const Options& o, int fps, const fs::path& work) {
    // Every play of every level goes into one queue, so all cores stay busy.
    struct Rows {
        int level = 0;
        // Places in the job queue: `solution` and `naive` are single jobs, `jitters` and `randoms`
        // the first of a run of jobs. The same numbers later pick the outcomes, so runAll must
        // return them in the order of the jobs.
        std::size_t solution = 0, naive = 0, jitters = 0, randoms = 0;
        int jitterCount = 0, randomCount = 0, objects = 0;
        bool hasSolution = false;
        std::string problem;
    };
    std::vector<Rows> rows;
    std::vector<levels::PlayJob> jobs;
    for (int level : o.levels) {
        Rows r;
        r.level = level;
        auto setup = levels::readLevelSetup(o.res, level);
        // The level keeps its row, so the table can show the reason, but queues no job. The
        // printing loop has to skip such a row before it uses the indices, which still stand at 0.
        if (!setup) {
            r.problem = setup.error();
            rows.push_back(r);
            continue;
        }
        const levels::Plays plays(setup.value());
        r.objects = int(setup.value().objects.size());
        // Seeded by the level alone, so the generator starts from the same state at each frame
        // rate. The jittered replays draw from it before the random plays do.
        std::mt19937 rng(uint32_t(level) * 7919u);
        auto solution = runner::readScript(solutionOf(o, level).string());
        // A replay that cannot be read is treated like none at all: no jittered runs are queued,
        // the table says "none", and the level falls short.
        r.hasSolution = solution.ok();
        if (r.hasSolution) {
            // The queue's size before the push is the index the new job will get; the same holds
            // for the other three places.
            r.solution = jobs.size();
            jobs.push_back({level, plays.replay(solution.value())});
            r.jitters = jobs.size();
            for (int i = 0; i < o.jitters; ++i)
                jobs.push_back({level, plays.jittered(solution.value(), rng, o.jitterPixels,
                                                      o.jitterSeconds)});
            r.jitterCount = o.jitters;
        }
        r.naive = jobs.size();
        jobs.push_back({level, plays.naive()});
        r.randoms = jobs.size();
        for (int i = 0; i < o.randoms; ++i) jobs.push_back({level, plays.random(rng)});
        r.randomCount = o.randoms;
        rows.push_back(r);
    }
    const levels::GameRunner runner{o.game, o.res, 1, fps};
    const std::vector<levels::RunOutcome> out = levels::runAll(runner, jobs, o.jobs, work.string());

    std::printf("at %d fps\nlevel  solution  naive play  robustness      difficulty\n", fps);
    int status = 0;
    for (const Rows& r : rows) {
        if (!r.problem.empty()) {
            std::printf("%5d  %s\n", r.level, r.problem.c_str());
            status = 1;
            continue;
        }
        // Stricter than `passed` alone: no orange may have died, no hat may be worn, and the
        // number of drops must equal the level's objects, so a play that leaves one unused does
        // not win.
        auto wins = [&](const levels::RunOutcome& x) {
            return x.passed && !x.orangeDied && !x.hatWorn && x.drops == r.objects;
        };
        std::string solution = "none";
        if (r.hasSolution) solution = wins(out[r.solution]) ? "passed" : "FAILED";
        // Judged by `passed` alone and not by wins(), so a naive play that passes counts as WON
        // even when wins() would refuse it.
        const bool naiveLost = !out[r.naive].passed;
        // Robustness is weighed in whole numbers below: of 20 runs, 16 wins give 80 < 80, which
        // holds up, and 15 give 75 < 80, which falls short. With no jittered runs, 0 < 0 is false
        // as well. randomWins is only shown and does not touch the status.
        int jitterWins = 0, randomWins = 0;
        for (int i = 0; i < r.jitterCount; ++i) jitterWins += wins(out[r.jitters + std::size_t(i)]);
        for (int i = 0; i < r.randomCount; ++i) randomWins += wins(out[r.randoms + std::size_t(i)]);
        std::printf("%5d  %-8s  %-10s  %-14s  %s\n", r.level, solution.c_str(),
                    naiveLost ? "lost" : "WON", share(jitterWins, r.jitterCount).c_str(),
                    share(randomWins, r.randomCount).c_str());
        for (std::size_t i = r.naive; i < r.naive + 1; ++i)
            if (!out[i].ran) std::printf("       %s\n", out[i].failure.c_str());
        // A robust replay passes at least 80 % of its jittered runs.
        if (solution != "passed" || !naiveLost || 5 * jitterWins < 4 * r.jitterCount) status = 1;
    }
    return status;
}

}  // namespace

// Three modes share the options: a trace turned into a replay, the contact sheet, or the tables.
// The trace comes first because it needs neither the game nor a work folder.
int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    if (!o.fromTrace.empty()) {
        // Exactly one level is needed, since fromTrace is told whether the play is of level 1.
        if (o.levels.size() != 1) return usage();
        std::ifstream in(o.fromTrace);
        std::stringstream ss;
        ss << in.rdbuf();
        auto script = levels::Plays::fromTrace(ss.str(), o.levels[0] == 1);
        if (!script) {
            std::fprintf(stderr, "levelcheck: %s: %s\n", o.fromTrace.c_str(),
                         script.error().c_str());
            return 1;
        }
        std::fputs(script.value().c_str(), stdout);
        return 0;
    }
    if (o.game.empty()) return usage();
    // Absolute paths go on naming the same files from whatever directory a run is started.
    o.game = fs::absolute(o.game).string();
    o.res = fs::absolute(o.res).string();
    // The process id keeps two runs of this tool at the same time out of each other's files.
    const fs::path work = fs::temp_directory_path() / ("levelcheck-" + std::to_string(getpid()));
    fs::create_directories(work);
    if (!o.sheet.empty()) {
        const int status = sheet(o, work);
        fs::remove_all(work);
        return status;
    }
    // Named levels are taken as given; only this default list leaves out those without a map.
    if (o.levels.empty())
        for (int level = 1; level <= 24; ++level)
            if (fs::exists(mapOf(o, level))) o.levels.push_back(level);

    int status = 0;
    for (std::size_t i = 0; i < o.rates.size(); ++i) {
        if (i > 0) std::printf("\n");
        // The rates are run one after another in the same work folder, and a shortfall at one does
        // not stop the rest. The OR keeps a 1 from an earlier rate.
        status |= table(o, o.rates[i], work);
    }
    fs::remove_all(work);
    return status;
}
