// The build as a packager configures it: without a JDK the game still configures,
// and the Java bridge is left out (its null host calls are built instead); a plain
// configure is the game alone and asks for nothing only the tests, benchmarks or tools use.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/GameProcess.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Configure, WithoutAJdkTheBridgeIsLeftOutUnlessItIsAskedFor) {
    struct Case {
        const char* jni;
        bool configures;
        const char* says;
    };
    const Case cases[] = {
        {"AUTO", true, "No JDK found"},
        {"OFF", true, ""},
        {"ON", false, "CITRUS_JNI is ON but no JDK was found"},
    };
    testing_support::ScratchDir scratch("citrus-configure");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jni);
        const std::string build = scratch.path(c.jni);
        // Hiding Java from find_package is a machine without a JDK, as far as CMake can tell.
        std::string out;
        int code = testing_support::runCommand(
            std::string("\"") + CMAKE_COMMAND + "\" -S \"" + SOURCE_DIR + "\" -B \"" + build +
                "\" -DCITRUS_JNI=" + c.jni +
                " -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON -DCITRUS_TESTS=OFF -DCITRUS_BENCH=OFF"
                " -DCITRUS_TOOLS=OFF",
            out);
        EXPECT_EQ(code == 0, c.configures) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        if (!c.configures) continue;
        std::string commands = slurp(build + "/compile_commands.json");
        EXPECT_NE(commands.find("engine/jni/null/HostCall.cpp"), std::string::npos);
        EXPECT_EQ(commands.find("JniHelper.cpp"), std::string::npos);
        EXPECT_EQ(commands.find("/jvm/"), std::string::npos) << "no JDK headers on any line";
    }
}

TEST(Configure, APlainConfigureIsTheGameAloneAndAsksForNoTestLibrary) {
    testing_support::ScratchDir scratch("citrus-configure");
    const std::string build = scratch.path("plain");
    // A machine without GoogleTest and Google Benchmark, as far as CMake can tell.
    std::string out;
    int code = testing_support::runCommand(std::string("\"") + CMAKE_COMMAND + "\" -S \"" +
                                               SOURCE_DIR + "\" -B \"" + build +
                                               "\" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
                                               " -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON",
                                           out);
    ASSERT_EQ(code, 0) << out;
    const std::string commands = slurp(build + "/compile_commands.json");
    EXPECT_NE(commands.find("platform/runner/main.cpp"), std::string::npos) << "the game is built";
    for (const char* folder : {"/tests/", "/bench/", "/tools/", "/fuzz/"})
        EXPECT_EQ(commands.find(std::string(SOURCE_DIR) + folder), std::string::npos) << folder;
    // What only the tests and tools use is not even looked for.
    const std::string cache = slurp(build + "/CMakeCache.txt");
    for (const char* entry : {"SDL2_IMAGE", "CAIRO", "MP3LAME", "GTest_DIR", "benchmark_DIR"})
        EXPECT_EQ(cache.find(entry), std::string::npos) << entry;
}

TEST(Configure, EveryPresetTheScriptsUseConfigures) {
    // The test preset is the build running this; the others are configured aside.
    testing_support::ScratchDir scratch("citrus-configure");
    for (const char* preset : {"play", "bench", "package"}) {
        SCOPED_TRACE(preset);
        std::string out;
        const int code = testing_support::runCommand(
            "cd \"" + std::string(SOURCE_DIR) + "\" && \"" + CMAKE_COMMAND + "\" --preset " +
                preset + " -B \"" + scratch.path(preset) + "\"",
            out);
        EXPECT_EQ(code, 0) << out;
    }
}

}  // namespace
