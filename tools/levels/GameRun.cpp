// One headless play of a level; see GameRun.h.
#include "GameRun.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace levels {

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Quotes a word for the shell. An inner quote closes the string, adds an escaped quote and opens
// it again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

RunOutcome readTrace(const std::string& traceText) {
    RunOutcome out;
    std::istringstream in(traceText);
    for (std::string l; std::getline(in, l);) {
        // Parsing without exceptions turns a malformed line, such as one cut short when the game
        // died, into a discarded value that is skipped.
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded() || !j.contains("ev")) continue;
        out.ran = true;
        const std::string ev = j["ev"];
        if (ev == "drop") ++out.drops;
        if (ev == "orange") {
            // An event without a state counts as 1, which sets neither flag. The flags are or-ed,
            // so a later event cannot clear what an earlier one set.
            const int state = j.value("state", 1);
            out.orangeDied |= state == 0;
            out.hatWorn |= state == 2;
        }
        if (ev == "post") {
            const std::string name = j.value("name", "");
            out.passed |= name == "SetLevelMessage";
            out.orangeDied |= name == "PlayAgain";
        }
    }
    return out;
}

RunOutcome GameRunner::run(int level, const Play& play, const std::string& workDir) const {
    namespace fs = std::filesystem;
    const fs::path dir(workDir);
    const std::string script = (dir / "play.txt").string(), trace = (dir / "trace.jsonl").string();
    const std::string records = (dir / "records.sqlite3").string();
    const std::string output = (dir / "output.txt").string();
    std::error_code ec;
    // A trace left by an earlier play in this folder would otherwise be read as this run's result.
    // The error code keeps a missing file from throwing.
    fs::remove(trace, ec);
    fs::remove(records, ec);
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(script, std::ios::binary) << play.script;
    char seconds[32];
    snprintf(seconds, sizeof seconds, "%.3f", play.seconds);
    const std::string command =
        quoted(game) + " --headless --level " + std::to_string(level) + " --seed " +
        std::to_string(seed) + " --fps " + std::to_string(fps) + " --seconds " + seconds +
        " --assets " + quoted(res) + " --records " + quoted(records) + " --script " +
        quoted(script) + " --trace " + quoted(trace) + " > " + quoted(output) + " 2>&1";
    const int status = std::system(command.c_str());
    RunOutcome out = readTrace(slurp(trace));
    out.trace = slurp(trace);
    // A run counts only if the command exited normally with status 0 and the trace held at least
    // one event. Otherwise the captured output becomes part of the failure text, while the trace
    // and the other flags stay as read.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !out.ran) {
        out.ran = false;
        out.failure = "the game failed (" + command + "): " + slurp(output);
    }
    return out;
}

}  // namespace levels
