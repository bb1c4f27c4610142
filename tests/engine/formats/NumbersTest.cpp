// The readers' number grammar: whole strings only, locale-free, finite.
#include "engine/formats/Numbers.h"

#include <gtest/gtest.h>

namespace engine::formats {
namespace {

// Feeds tables of accepted and refused texts to the three number parsers, which return an empty
// optional on refusal, and checks trimAscii() separately. The parsers refuse surrounding blanks
// themselves, so padded text has to be trimmed before it is parsed.
TEST(NumbersTest, DecimalAcceptsTheGrammarAndNothingElse) {
    const std::pair<const char*, double> good[] = {{"0", 0},
                                                   {"-1", -1},
                                                   {"+2", 2},
                                                   {"1173.54", 1173.54},
                                                   {"-10.4469", -10.4469},
                                                   {"1.23457e+06", 1.23457e6},
                                                   {"5E-1", 0.5},
                                                   {"0.5", 0.5}};
    for (const auto& [text, value] : good) {
        SCOPED_TRACE(text);
        auto v = parseDecimal(text);
        ASSERT_TRUE(v.has_value());
        EXPECT_DOUBLE_EQ(*v, value);
    }
    // A point needs digits on both sides, which rules out ".5" and "5.". "1e999" is well formed
    // but overflows a double, and "nan", "inf" and "0x10" are forms that strtod would take.
    const char* bad[] = {"",    " 1",  "1 ",  "1,5",  ".5",    "5.",    "1e",  "e5", "--1",
                         "+-1", "nan", "inf", "0x10", "1e999", "1.2.3", "1e+", "1f", "+"};
    for (const char* text : bad) EXPECT_FALSE(parseDecimal(text).has_value()) << text;
}

TEST(NumbersTest, IntRejectsFractionsAndOverflow) {
    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt("-7"), -7);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("2147483647"), 2147483647);
    // 2147483648 and -2147483649 lie one step outside the 32-bit signed range.
    for (const char* text : {"", "1.0", "2147483648", "-2147483649", "1e3", " 1", "0x1", "-"})
        EXPECT_FALSE(parseInt(text).has_value()) << text;
}

TEST(NumbersTest, Uint32TakesFlaggedGids) {
    // 2147483650 is 2^31 + 2, a value with the top bit set that parseInt() would refuse. Among the
    // bad texts, 4294967296 would become 0 if it wrapped.
    EXPECT_EQ(parseUint32("2147483650"), 2147483650u);
    EXPECT_EQ(parseUint32("4294967295"), 4294967295u);
    EXPECT_EQ(parseUint32("0000000001"), 1u);
    for (const char* text : {"", "4294967296", "-1", "+1", "12345678901", "1 ", "99999999999"})
        EXPECT_FALSE(parseUint32(text).has_value()) << text;
}

TEST(NumbersTest, TrimRemovesOnlyAsciiWhitespace) {
    EXPECT_EQ(trimAscii(" \t\r\n12\n"), "12");
    EXPECT_EQ(trimAscii("\v1"), "\v1");
    EXPECT_EQ(trimAscii("   "), "");
}

}  // namespace
}  // namespace engine::formats
