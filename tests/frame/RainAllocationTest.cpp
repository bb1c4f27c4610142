// The rain allocates nothing: each level's solution is replayed in this process, and
// each level is played again with the hat at the start; every heap allocation
// (operator new and malloc alike) is counted from five seconds into the rain until
// the cloud has crossed. The first seconds of the rain make the
// bullets that the later ones reuse, and are left out, as the benchmark leaves them.
// CTest runs each level in a process of its own: the counts are those of a game
// started at that level, with nothing grown by an earlier one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "bench/support/LevelSession.h"

namespace {

// The cloud is over the level from 4 s after it appears; counting starts at 5 s.
constexpr double INTO_RAIN = 5.0;
// The rain lasts 19 s from the cloud's appearance: 14 s counted, 60 frames a second.
constexpr int FRAMES_COUNTED_AT_LEAST = 13 * 60;
// A level lost in the rain still has its orange die some seconds into it.
constexpr int LOST_FRAMES_COUNTED_AT_LEAST = 2 * 60;

using Play = bench::LevelSession::Play;

class RainAllocations : public ::testing::TestWithParam<std::tuple<Play, int>> {};

TEST_P(RainAllocations, NoFrameAllocatesFromFiveSecondsIntoTheRainUntilItEnds) {
    const auto [play, level] = GetParam();
    if (!bench::LevelSession::levelExists(level)) GTEST_SKIP() << "no map for level " << level;
    ASSERT_TRUE(bench::countsMalloc()) << "malloc is not counted in this build";
    // NOTE: with the hat, the countdown goes on through the rain and shows new numbers.
    bench::LevelSession session(level, bench::LevelSession::Launch::AndFirstFrame, play);
    ASSERT_TRUE(session.ok());
    ASSERT_TRUE(session.runIntoRain(INTO_RAIN)) << "no rain on level " << level;
    int frames = 0;
    bool lost = false;
    std::ostringstream allocating;
    const bool trace = std::getenv("CITRUS_BENCH_ALLOC_TRACE") != nullptr;
    while (true) {
        const uint64_t before = bench::allocationCount();
        if (trace) {
            std::fprintf(stderr, "--- frame at %.4f s\n", session.now() + bench::LevelSession::DT);
            bench::traceAllocations(true);
        }
        session.frame();
        if (trace) bench::traceAllocations(false);
        const uint64_t made = bench::allocationCount() - before;
        // The frame in which the cloud leaves also judges the level (the win, the
        // records): that frame is the outcome's, not the rain's. So is the frame in
        // which an orange dies (the hat keeps the cloud off, not a level's machines):
        // the level is lost, and what follows is the restart.
        if (!session.raining()) break;
        if (session.orangeDead()) {
            lost = true;
            break;
        }
        ++frames;
        if (made > 0) allocating << " " << made << " at " << session.now() << " s;";
    }
    // A solution wins; a hat game is lost on the levels whose machines kill (5 and 10).
    if (play == Play::Solution) {
        EXPECT_FALSE(lost) << "an orange died in the solution";
    }
    if (!lost) {
        EXPECT_GE(frames, FRAMES_COUNTED_AT_LEAST);
    }
    EXPECT_GE(frames, LOST_FRAMES_COUNTED_AT_LEAST);
    EXPECT_EQ(allocating.str(), "") << "level " << level << " allocated in the rain "
                                    << "(CITRUS_BENCH_ALLOC_TRACE=1 shows where)";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<Play, int>>& info) {
    const auto [play, level] = info.param;
    return (play == Play::Hat ? "HatLevel" : "Level") + std::to_string(level);
}

INSTANTIATE_TEST_SUITE_P(Shipped, RainAllocations,
                         ::testing::Combine(::testing::Values(Play::Solution, Play::Hat),
                                            ::testing::Range(1, 25)),
                         caseName);

}  // namespace
