// Scripted input files: events, comments, and refused lines.
#include <gtest/gtest.h>

#include "platform/runner/Script.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProcess.h"

using runner::parseScript;
using Kind = runner::ScriptEvent::Kind;

TEST(Script, ReadsEventsInTimeOrderSkippingBlanksAndComments) {
    auto s = parseScript(
        "# a comment\n"
        "\n"
        "2.5 up 10 20\n"
        "0.5 down 10 20   # inline comment\n"
        "1 move 30.5 40\n"
        "3 tap 1 2\n"
        "4 button btnPlay\n"
        "5 key back\n"
        "6 background\n"
        "7 foreground\n"
        "8 key p\n"
        "9 key m\n"
        "10 key f3\n",
        "s.txt");
    ASSERT_TRUE(s) << s.error();
    const auto& e = s.value();
    // Thirteen lines less one comment and one blank leave eleven events.
    ASSERT_EQ(e.size(), 11u);
    // The events come out sorted by time and not in file order: down at 0.5, move at 1, then up at
    // 2.5, though up was written first.
    EXPECT_EQ(e[0].kind, Kind::Down);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    // Line numbers are those of the file, counted from 1 with comments and blanks included, and
    // they stay with their event through the sorting.
    EXPECT_EQ(e[0].line, 4);
    EXPECT_EQ(e[1].kind, Kind::Move);
    EXPECT_FLOAT_EQ(e[1].point.x, 30.5f);
    EXPECT_EQ(e[2].kind, Kind::Up);
    EXPECT_EQ(e[4].button, "btnPlay");
    EXPECT_EQ(e[5].kind, Kind::Key);
    EXPECT_EQ(e[5].key, engine::KeyCode::KEY_BACK);
    EXPECT_EQ(e[7].kind, Kind::Foreground);
    EXPECT_EQ(e[8].key, engine::KeyCode::KEY_P);
    EXPECT_EQ(e[9].key, engine::KeyCode::KEY_M);
    EXPECT_EQ(e[10].key, engine::KeyCode::KEY_F3);
    // And back to the words a script uses (the level tools write scripts).
    for (size_t i : {5u, 8u, 9u, 10u}) {
        // Each key goes through keyName and back through the parser, so a key renamed in only one
        // of the two places fails here.
        auto again = parseScript(std::string("1 key ") + runner::keyName(e[i].key) + "\n", "s");
        ASSERT_TRUE(again) << again.error();
        EXPECT_EQ(again.value()[0].key, e[i].key);
    }
    EXPECT_STREQ(runner::keyName(engine::KeyCode::KEY_NONE), "");
}

TEST(Script, RefusesAMalformedLineNamingFileAndLine) {
    // Each line breaks one rule: a missing, extra or non-numeric field, an unknown word, a
    // negative time, or a coordinate that is not finite or lies too far out. Key names are
    // case-sensitive, so "P" is refused where "p" is read.
    const char* bad[] = {
        "x down 1 2",       "1 down 1",   "1 down a b",   "1 jump",         "1 key home",
        "1 key P",          "1 key",      "1 button",     "-1 tap 1 2",     "1 tap 1 2 3",
        "1 background now", "1",          "1 tap 1e39 5", "1 move 5 -1e30", "1 down 4545 0",
        "1 up nan 0",       "1 tap inf 0"};
    for (const char* line : bad) {
        auto s = parseScript(std::string("0 tap 1 1\n") + line + "\n", "play.txt");
        EXPECT_FALSE(s) << line;
        EXPECT_EQ(s.error().rfind("play.txt:2: ", 0), 0u) << s.error();
    }
}

TEST(Script, EchoesTheBytesOfABinaryFileEscapedAndShort) {
    // "\x7f" stands apart from "ELF" because a hex escape takes in every hex digit after it, and E
    // is one. The string with a zero byte gives its length, 5, as it would otherwise end at that
    // byte.
    const struct {
        std::string line;
        const char* shown;
    } cases[] = {
        {"\x7f"
         "ELF\x01\x02 tap 1 1",
         "\"\\x7fELF\\x01\\x02\" is not a time"},
        {"1 \x1b[31m\xff", "unknown event \"\\x1b[31m\\xff\""},
        {std::string("1 a\0b", 5), "unknown event \"a\\x00b\""},
        {"1 " + std::string(100, 'z'),
         "unknown event \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...\""},
    };
    for (const auto& c : cases) {
        auto s = parseScript(c.line + "\n", "play.txt");
        ASSERT_FALSE(s);
        EXPECT_NE(s.error().find(c.shown), std::string::npos) << s.error();
        // Read as unsigned char, since where char is signed a byte such as 0xff would be negative.
        // Only printable ASCII may reach the message, so a script's bytes cannot send control
        // codes to a terminal.
        for (unsigned char b : s.error()) EXPECT_TRUE(b >= 0x20 && b < 0x7f) << s.error();
    }
}

TEST(Script, IsReadOnlyFromARegularFileUpToItsCap) {
    testing_support::ScratchDir dir("citrus-script");
    const std::string big = dir.path("big.txt");
    {
        // Valid lines, one byte past the cap.
        std::ofstream out(big, std::ios::binary);
        const std::string line = "1 tap 1 1\n";
        const size_t cap = 4u << 20;
        // Each line is 10 bytes, so 419430 of them fit and make 4194300 bytes. The newlines
        // written after them number 4 + 1 = 5, which brings the file to 4194305, one more than the
        // cap.
        for (size_t n = 0; n + line.size() <= cap; n += line.size()) out << line;
        out << std::string(cap % line.size() + 1, '\n');
    }
    // The stream was closed at the end of the block above, so its buffer has reached the file
    // before the size is taken.
    ASSERT_EQ(std::filesystem::file_size(big), (4u << 20) + 1);
    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {"/dev/zero", "is not a regular file"},  // once grew without bound
        {"/dev/null", "is not a regular file"}, {dir.path(""), "is a folder"},
        {dir.path("none.txt"), "cannot read"},  {big, "more than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto s = runner::readScript(c.path);
        ASSERT_FALSE(s);
        EXPECT_NE(s.error().find(c.says), std::string::npos) << s.error();
    }
    // Cuts off the one extra newline, leaving exactly the cap, which must still be accepted. The 4
    // newlines that remain are blank lines and add no events, hence 419430 of them.
    std::filesystem::resize_file(big, 4u << 20);
    auto s = runner::readScript(big);
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->size(), (4u << 20) / 10);
}
