// The command line of citrus-storm.
#include <gtest/gtest.h>

#include <vector>

#include "platform/runner/Options.h"

using runner::parseOptions;

namespace {
engine::Result<runner::Options> parse(std::vector<std::string> args) {
    args.insert(args.begin(), "citrus-storm");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data());
}
}  // namespace

TEST(Options, ReadsEveryOption) {
    auto o = parse({"--headless", "--fps", "30", "--seconds", "2.5", "--level", "4", "--seed", "7",
                    "--records", "r.db", "--assets", "a", "--script", "s", "--trace", "t", "--dump",
                    "d"});
    ASSERT_TRUE(o) << o.error();
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->fps, 30);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->level, 4);
    EXPECT_EQ(*o->seed, 7u);
    EXPECT_EQ(o->records, "r.db");
    EXPECT_EQ(o->trace, "t");
    auto shot = parse({"--screenshot", "p.png", "--screenshot-at", "1"});
    ASSERT_TRUE(shot) << shot.error();
    EXPECT_EQ(shot->screenshot, "p.png");
    EXPECT_DOUBLE_EQ(*shot->screenshotAt, 1);
}

TEST(Options, RefusesBadInputWithAMessageNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mention;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--fps"}, "--fps"},
        {{"--fps", "0"}, "--fps"},
        {{"--fps", "12x"}, "--fps"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--level", "25"}, "--level"},
        {{"--seed", "-3"}, "--seed"},
        {{"--trace"}, "--trace"},
        {{"--screenshot-at", "2"}, "--screenshot"},
        {{"--headless", "--screenshot", "p.png"}, "--headless"},
    };
    for (const auto& c : cases) {
        auto o = parse(c.args);
        EXPECT_FALSE(o) << c.args[0];
        EXPECT_NE(o.error().find(c.mention), std::string::npos) << o.error();
    }
}
