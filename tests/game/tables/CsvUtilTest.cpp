// The table reader: splitting, line reading and the cell queries, with every
// quirk the level configuration file relies on (empty fields end a split, CRs
// stay, the column bound comes from row 0, getInstance loads only its first file).
#include "CsvUtil.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "FileLoadUtil.h"
#include "StringUtil.h"
#include "engine/base/Ref.h"
#include "tests/engine/files/TestAssets.h"

namespace {

using engine::test::AssetRootScope;
using engine::test::TempDir;
using Pieces = std::vector<std::string>;

struct SplitCase {
    std::string text;
    const char* sep;
    Pieces expected;
};

TEST(StringUtilTest, SplitFollowsTheTableRules) {
    const SplitCase cases[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,b,", ",", {"a", "b"}},              // no empty last piece
        {"a,,b", ",", {"a", ",b"}},             // an empty field ends the split
        {",a", ",", {",a"}},                    // a leading separator too
        {"a,b,,c,d", ",", {"a", "b", ",c,d"}},  // the rest, separator first
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {",", ",", {","}},
        {"12\r", ",", {"12\r"}},  // carriage returns are kept
        {" a , b ", ",", {" a ", " b "}},
        {"\"q,r\"", ",", {"\"q", "r\""}},  // no unquoting
        {"x\n\ny", "\n", {"x", "\ny"}},
        {"a\nb\n", "\n", {"a", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtil::sharedStrUtil()->split(c.text.c_str(), c.sep), c.expected)
            << "text \"" << c.text << "\"";
}

TEST(StringUtilTest, SingletonsLiveForTheWholeRun) {
    StringUtil* s = StringUtil::sharedStrUtil();
    FileLoadUtil* f = FileLoadUtil::sharedFileLoadUtil();
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(StringUtil::sharedStrUtil(), s);
    EXPECT_EQ(FileLoadUtil::sharedFileLoadUtil(), f);
    EXPECT_EQ(s->getReferenceCount(), 1);
    EXPECT_EQ(f->getReferenceCount(), 1);
    EXPECT_FALSE(engine::AutoreleasePool::instance().contains(s));
}

// A temporary asset root the tests write their tables into.
class TableFiles : public ::testing::Test {
protected:
    TableFiles() : scope_(tmp_.path()) {}
    ~TableFiles() override {
        for (const auto& name : written_)
            CsvUtil::getInstance(name.c_str())->releaseFile(name.c_str());
    }
    const char* put(const std::string& name, const std::string& text) {
        tmp_.write(name, text);
        written_.push_back(name);
        return written_.back().c_str();
    }
    CsvUtil& csv() { return *CsvUtil::getInstance("unused.csv"); }

    TempDir tmp_;
    AssetRootScope scope_;
    std::deque<std::string> written_;  // keeps the names put() hands out valid
};

struct LinesCase {
    std::string text;
    Pieces expected;
};

TEST_F(TableFiles, DataLinesSplitAtLineFeedsAndKeepCarriageReturns) {
    const LinesCase cases[] = {
        {"a\nb\nc", {"a", "b", "c"}},
        {"a\nb\n", {"a", "b"}},                  // a final line break adds no line
        {"x\n\ny", {"x", "y"}},                  // a blank line only separates lines
        {"x\r\n\r\ny\n\n\n", {"x\r", "y"}},      // so does one of a carriage return
        {"a,b\r\nc,d\r\n", {"a,b\r", "c,d\r"}},  // CR LF keeps the CR
        {"only", {"only"}},
        {"", {}},
        {"\nfirst", {"first"}},
    };
    int i = 0;
    for (const auto& c : cases) {
        std::string name = "lines" + std::to_string(i++) + ".txt";
        tmp_.write(name, c.text);
        EXPECT_EQ(FileLoadUtil::sharedFileLoadUtil()->getDataLines(name.c_str()), c.expected)
            << "text \"" << c.text << "\"";
    }
    EXPECT_TRUE(FileLoadUtil::sharedFileLoadUtil()->getDataLines("missing.txt").empty());
}

struct CellCase {
    int row, col;
    const char* text;
    int asInt;
    float asFloat;
};

TEST_F(TableFiles, CellsAreAnsweredAsTextIntegerAndFloat) {
    const char* file = put("cells.csv",
                           "h0,h1,h2,h3\r\n"
                           "12\r,330.5\r,  -7abc,+5\r\n"
                           " 2.5e1x,abc,-0.25,0x10\r\n"
                           "short\r\n"
                           "a,b,c,d,e,f\r\n");
    const CellCase cases[] = {
        {1, 0, "12\r", 12, 12.0f},  // a trailing CR disturbs no number
        {1, 1, "330.5\r", 330, 330.5f},
        {1, 2, "  -7abc", -7, -7.0f},  // blanks skipped, the rest ignored
        {1, 3, "+5\r", 5, 5.0f},
        {2, 0, " 2.5e1x", 2, 25.0f},
        {2, 1, "abc", 0, 0.0f},  // not a number reads 0
        {2, 2, "-0.25", 0, -0.25f},
        {2, 3, "0x10\r", 0, 16.0f},  // atoi stops at x, strtod reads hex
        {3, 0, "short\r", 0, 0.0f},
        {3, 1, "", 0, 0.0f},  // shorter than row 0: nothing there
        {4, 3, "d", 0, 0.0f},
        {4, 4, "", 0, 0.0f},  // beyond row 0's field count
        {4, 5, "", 0, 0.0f},
        {5, 0, "", 0, 0.0f},  // beyond the last row
        {0, 3, "h3\r", 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell (" << c.row << ", " << c.col << ")");
        EXPECT_STREQ(csv().get(c.row, c.col, file), c.text);
        EXPECT_EQ(csv().getInt(c.row, c.col, file), c.asInt);
        EXPECT_FLOAT_EQ(csv().getFloat(c.row, c.col, file), c.asFloat);
    }
    auto [rows, cols] = csv().getFileRowColNum(file);
    EXPECT_EQ(rows, 5.0f);
    EXPECT_EQ(cols, 4.0f);
}

TEST_F(TableFiles, TheColumnBoundComesFromRowZero) {
    const char* file = put("bound.csv",
                           "0,1,2,3,4,5,6,7,8,9\n"
                           "a,b,c,d,e,f,g,h,i,j,k,l\n"
                           "a,b,c,d,e,f,g,h,i,j,k\n");
    for (int row = 0; row < 3; ++row) {
        EXPECT_STRNE(csv().get(row, 9, file), "") << "row " << row;
        EXPECT_STREQ(csv().get(row, 10, file), "") << "row " << row;
        EXPECT_STREQ(csv().get(row, 11, file), "") << "row " << row;
    }
}

TEST_F(TableFiles, ABlankLineIsARowSeparatorAndEveryLaterRowStays) {
    // One blank line once dropped every later level's row.
    const char* file = put("blank.csv", "h1,h2,h3\n\n1,2,3\n\r\n4,5,6\n");
    auto [rows, cols] = csv().getFileRowColNum(file);
    EXPECT_EQ(rows, 3.0f);
    EXPECT_EQ(cols, 3.0f);
    EXPECT_STREQ(csv().get(1, 0, file), "1");
    EXPECT_EQ(csv().getInt(1, 2, file), 3);
    EXPECT_EQ(csv().getInt(2, 0, file), 4);
    EXPECT_EQ(csv().getInt(2, 2, file), 6);
}

TEST_F(TableFiles, MissingAndEmptyFilesReadAsEmptyTables) {
    const char* empty = put("empty.csv", "");
    for (const char* file : {empty, "nowhere.csv"}) {
        SCOPED_TRACE(file);
        EXPECT_STREQ(csv().get(0, 0, file), "");
        EXPECT_STREQ(csv().get(1, 2, file), "");
        EXPECT_EQ(csv().getInt(1, 2, file), 0);
        EXPECT_EQ(csv().getFloat(1, 1, file), 0.0f);
        auto [rows, cols] = csv().getFileRowColNum(file);
        EXPECT_EQ(rows, 0.0f);
        EXPECT_EQ(cols, 0.0f);
    }
    csv().releaseFile("nowhere.csv");
}

TEST_F(TableFiles, ATableIsReadOnceUntilReleasedOrLoadedAgain) {
    const char* file = put("cache.csv", "a,b\n1,2\n");
    EXPECT_STREQ(csv().get(1, 1, file), "2");
    const char* held = csv().get(1, 0, file);
    tmp_.write("cache.csv", "a,b\n3,4\n");
    EXPECT_STREQ(csv().get(1, 1, file), "2");  // served from memory
    EXPECT_STREQ(held, "1");                   // handed-out text still valid
    csv().loadFile(file);
    EXPECT_STREQ(csv().get(1, 1, file), "4");
    tmp_.write("cache.csv", "a,b\n5,6\n");
    csv().releaseFile(file);
    EXPECT_STREQ(csv().get(1, 1, file), "6");  // released: read again on demand
    csv().releaseFile("never-loaded.csv");     // harmless
}

TEST_F(TableFiles, FileNamesAreKeysAsGiven) {
    const char* file = put("keys.csv", "a\n1\n");
    EXPECT_STREQ(csv().get(1, 0, file), "1");
    tmp_.write("keys.csv", "a\n2\n");
    // "./keys.csv" is another key naming the same file: it is read on its own.
    EXPECT_STREQ(csv().get(1, 0, "./keys.csv"), "2");
    EXPECT_STREQ(csv().get(1, 0, file), "1");
    csv().releaseFile("./keys.csv");
}

TEST_F(TableFiles, GetInstanceLoadsOnlyTheFirstFileItIsGiven) {
    const char* first = put("first.csv", "h\nA1\n");
    const char* second = put("second.csv", "h\nB1\n");
    // Start from a fresh instance; the run's instance is put back afterwards.
    CsvUtil* previous = CsvUtil::mCsvUtil;
    CsvUtil::mCsvUtil = nullptr;
    CsvUtil* fresh = CsvUtil::getInstance(first);
    EXPECT_EQ(CsvUtil::getInstance(second), fresh);
    tmp_.write("first.csv", "h\nA2\n");
    tmp_.write("second.csv", "h\nB2\n");
    EXPECT_STREQ(fresh->get(1, 0, first), "A1");   // read by the first getInstance
    EXPECT_STREQ(fresh->get(1, 0, second), "B2");  // read only now, on demand
    delete fresh;
    CsvUtil::mCsvUtil = previous;
}

TEST(LevelTableTest, TheFixtureLevelTableReadsLikeTheGameReadsIt) {
    AssetRootScope scope(TEST_FIXTURES_DIR "/game");
    const char* file = "tables/levels.csv";
    CsvUtil* csv = CsvUtil::getInstance(file);
    // Level 1: minimum height and three objects; the CR LF line ends do not show.
    EXPECT_FLOAT_EQ(csv->getFloat(1, 1, file), 330.5f);
    ASSERT_EQ(csv->getInt(1, 2, file), 3);
    std::vector<int> kinds;
    for (int i = 0; i < 3; ++i) kinds.push_back(csv->getInt(1, 3 + i, file));
    EXPECT_EQ(kinds, (std::vector<int>{1, 4, 7}));
    // Level 2 offers nothing; level 3 fills every object column of the header.
    EXPECT_EQ(csv->getInt(2, 2, file), 0);
    EXPECT_EQ(csv->getInt(3, 7, file), 8);
    // Level 4 counts 7 objects but the header has room for 5: the surplus reads 0.
    ASSERT_EQ(csv->getInt(4, 2, file), 7);
    kinds.clear();
    for (int i = 0; i < 7; ++i) kinds.push_back(csv->getInt(4, 3 + i, file));
    EXPECT_EQ(kinds, (std::vector<int>{1, 1, 2, 2, 3, 0, 0}));
    // A level row that is not there reads like a missing file.
    EXPECT_EQ(csv->getFloat(5, 1, file), 0.0f);
    EXPECT_EQ(csv->getInt(5, 2, file), 0);
    auto [rows, cols] = csv->getFileRowColNum(file);
    EXPECT_EQ(rows, 5.0f);
    EXPECT_EQ(cols, 8.0f);
    csv->releaseFile(file);
}

}  // namespace
