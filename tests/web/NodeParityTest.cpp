// The game logic of the browser build is the native one's: each level's solution replay,
// run headless by the node build and by the game built here with the same options, gives
// byte-identical traces and dumps. The levels are whatever res/solutions/ holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "GameRun.h"
#include "LevelSetup.h"
#include "Plays.h"
#include "platform/runner/Script.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where two texts part: the first line that differs in each.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream x(a), y(b);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool ha = bool(std::getline(x, la)), hb = bool(std::getline(y, lb));
        if (!ha && !hb) return "no difference";
        if (!ha || !hb || la != lb) {
            // A long line (the dump's) is shown from a little before where it parts.
            std::size_t at = 0;
            while (at < la.size() && at < lb.size() && la[at] == lb[at]) ++at;
            at = at > 40 ? at - 40 : 0;
            la = la.substr(std::min(at, la.size()), 200);
            lb = lb.substr(std::min(at, lb.size()), 200);
            return "line " + std::to_string(n) + ":\n  native: " + (ha ? la : "(end)") +
                   "\n  node:   " + (hb ? lb : "(end)");
        }
    }
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// The levels that have a replay, in order.
std::vector<int> solvedLevels() {
    std::vector<int> levels;
    const std::regex name("Level_([0-9]+)\\.txt");
    for (const auto& e : fs::directory_iterator(fs::path(CITRUS_ASSET_DIR) / "solutions")) {
        std::smatch m;
        const std::string file = e.path().filename().string();
        if (std::regex_match(file, m, name)) levels.push_back(std::stoi(m[1]));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string webDir() {
    const char* dir = std::getenv("CITRUS_WEB_DIR");
    return dir && *dir ? dir : CITRUS_WEB_DIR;
}

class NodeParity : public ::testing::TestWithParam<int> {
protected:
    // The same run by either program; returns the exit code, output in `log`.
    int run(const std::string& program, const std::string& tag, int level, double seconds,
            std::string& log) const {
        char secs[32];
        snprintf(secs, sizeof secs, "%.3f", seconds);
        const std::string script =
            std::string(CITRUS_ASSET_DIR) + "/solutions/Level_" + std::to_string(level) + ".txt";
        return testing_support::runCommand(
            program + " --headless --level " + std::to_string(level) + " --seed 1 --seconds " +
                secs + " --assets " + quoted(CITRUS_ASSET_DIR) + " --records " +
                quoted(scratch.path(tag + ".sqlite3")) + " --script " + quoted(script) +
                " --trace " + quoted(scratch.path(tag + ".jsonl")) + " --dump " +
                quoted(scratch.path(tag + ".json")),
            log);
    }
    testing_support::ScratchDir scratch{"citrus-web-parity"};
};

TEST_P(NodeParity, TheSolutionReplayGivesTheNativeTraceAndDump) {
    const std::string node = webDir() + "/citrus-storm-node.js";
    std::string probe;
    if (!fs::exists(node) || testing_support::runCommand("node --version", probe) != 0)
        GTEST_SKIP() << "no browser build or no node (scripts/web makes " << node << ")";

    const int level = GetParam();
    auto setup = levels::readLevelSetup(CITRUS_ASSET_DIR, level);
    ASSERT_TRUE(setup) << setup.error();
    auto solution = runner::readScript(std::string(CITRUS_ASSET_DIR) + "/solutions/Level_" +
                                       std::to_string(level) + ".txt");
    ASSERT_TRUE(solution) << solution.error();
    const double seconds = levels::Plays(setup.value()).replay(solution.value()).seconds;
    SCOPED_TRACE("level " + std::to_string(level) + ", " + std::to_string(seconds) + " s");

    std::string nativeLog, nodeLog;
    ASSERT_EQ(run(CITRUS_STORM_BIN, "native", level, seconds, nativeLog), 0) << nativeLog;
    // Node loads the .wasm from the file beside the script only without its fetch.
    ASSERT_EQ(run("node --no-experimental-fetch " + quoted(node), "node", level, seconds, nodeLog),
              0)
        << nodeLog;

    const std::string nativeTrace = slurp(scratch.path("native.jsonl"));
    // A comparison of two runs that did nothing would prove nothing: the replay wins.
    ASSERT_TRUE(levels::readTrace(nativeTrace).passed) << "level " << level << " not passed";
    const std::string nodeTrace = slurp(scratch.path("node.jsonl"));
    EXPECT_TRUE(nativeTrace == nodeTrace)
        << "the traces differ at " << firstDifference(nativeTrace, nodeTrace);
    const std::string nativeDump = slurp(scratch.path("native.json"));
    const std::string nodeDump = slurp(scratch.path("node.json"));
    ASSERT_FALSE(nativeDump.empty());
    EXPECT_TRUE(nativeDump == nodeDump)
        << "the dumps differ at " << firstDifference(nativeDump, nodeDump);
}

INSTANTIATE_TEST_SUITE_P(Solutions, NodeParity, ::testing::ValuesIn(solvedLevels()),
                         [](const auto& info) { return "Level_" + std::to_string(info.param); });

}  // namespace
