// The log: which levels pass at each setting, how a line reads, one line per
// message, and SDL's own messages joining the same stream.
#include <SDL2/SDL_log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

using engine::LogLevel;

namespace {

// Checks the exact text lines the log hands to its sink, for the engine's own calls and for SDL's.
// The fixture's sink collects each line in a vector, and the tests compare the whole vector, so a
// surplus line fails as surely as a missing one. Level and sink are global, so TearDown puts both
// back; the sink also captures the fixture and must not outlive it.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogLevel(LogLevel::Info);
        engine::setLogSink({});
    }
    std::vector<std::string> lines;
};

TEST_F(LogTest, ErrorsAndWarningsAlwaysPassTheOthersAsTheLevelSays) {
    struct Case {
        LogLevel level;
        std::vector<std::string> expected;
    };
    // Error and Warning expect the same lines, since a warning passes even at the Error level.
    // Plain log() follows logInfo: both appear from Info on, without a level prefix.
    const Case cases[] = {
        {LogLevel::Error, {"error: [t] e", "warning: [t] w"}},
        {LogLevel::Warning, {"error: [t] e", "warning: [t] w"}},
        {LogLevel::Info, {"error: [t] e", "warning: [t] w", "[t] i", "[t] l"}},
        {LogLevel::Debug, {"error: [t] e", "warning: [t] w", "[t] i", "[t] l", "debug: [t] d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        lines.clear();
        engine::setLogLevel(c.level);
        EXPECT_EQ(engine::getLogLevel(), c.level);
        engine::logError("t", "e");
        engine::logWarning("t", "w");
        engine::logInfo("t", "i");
        engine::log("t", "l");
        engine::logDebug("t", "d");
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(LogTest, AMessageIsAlwaysOneLine) {
    // The inner line break becomes "; " and the closing "\r\n" vanishes, also when the breaks come
    // from an argument and not from the format.
    engine::logError("gl", "shader does not compile: %s", "0:1: error A\n0:2: error B\r\n");
    // A run of breaks counts once: two leading ones give a single "; ".
    engine::logWarning("t", "\n\nleading and trailing\n\n");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "error: [gl] shader does not compile: 0:1: error A; 0:2: error B",
                         "warning: [t] ; leading and trailing"}));
}

TEST_F(LogTest, SdlMessagesFollowTheSameLevels) {
    engine::setLogLevel(LogLevel::Warning);
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "from %s", "sdl");
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "hidden when quiet");
    SDL_LogError(SDL_LOG_CATEGORY_VIDEO, "video failed");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"warning: [sdl] from sdl", "error: [sdl] video failed"}));

    lines.clear();
    // SDL filters by category priority before it calls any output function, so the engine's level
    // has to reach SDL's own settings for this line to arrive.
    engine::setLogLevel(LogLevel::Debug);
    SDL_LogDebug(SDL_LOG_CATEGORY_RENDER, "a debug line");
    EXPECT_EQ(lines, std::vector<std::string>{"debug: [sdl] a debug line"});

    lines.clear();
    engine::setLogLevel(LogLevel::Info);
    SDL_LogDebug(SDL_LOG_CATEGORY_RENDER, "not at the default level");
    EXPECT_TRUE(lines.empty());
}

}  // namespace
