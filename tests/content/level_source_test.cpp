// Level sources: parsing, the rules of a well-formed level, diagnostics with lines, the image.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/levels/level_rules.h"
#include "game/puzzle/levels/level_source.h"
#include "game/puzzle/levels/level_source_file.h"
#include "game/puzzle/levels/move_notation.h"
#include "tools/levels/level_image.h"

namespace {

// Names a parameterised case after its name field.
struct CaseName {
    // Lets INSTANTIATE_TEST_SUITE_P use each case's name field as the test name, so the names must
    // be unique and made only of letters, digits and underscores.
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& caseInfo) const {
        return caseInfo.param.name;
    }
};

// A well-formed level: lines 1-3 are keys, the rows are lines 4-15, the solution line 16.
const char* const kGoodSource = "; a comment line\r\n"
                                "title: Two stones ; trailing comment\n"
                                "moves: 2\n"
                                "############\n"
                                "############\n"
                                "############\n"
                                "############\n"
                                "############\n"
                                "############\n"
                                "############\n"
                                "##...=....##\n"
                                "##_.X.....##\n"
                                "##a.#....a##   ; row 10\n"
                                "############\n"
                                "############\n"
                                "solution: 3,10>8  5,9>4\n";

// kGoodSource with its line number `line` (1-based) replaced by text.
std::string WithLine(int line, const std::string& text) {
    std::string source = kGoodSource;
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = source.find('\n', start) + 1;
    }
    // The line's own '\n' is kept, so the line count never changes. Passing "" leaves an empty
    // line rather than removing it.
    const std::size_t end = source.find('\n', start);
    return source.replace(start, end - start, text);
}

struct ParsedLevel {
    bool parsed;
    bool wellFormed;
    LevelSource level;
    std::vector<LevelDiagnostic> errors;
};

// Both steps append to one diagnostics list. Rules are checked only when parsing succeeded,
// because && short-circuits, so CheckLevelRules never sees a level that failed to parse.
ParsedLevel Judge(const std::string& text) {
    ParsedLevel result{};
    result.parsed = ParseLevelSource(text, result.level, result.errors);
    result.wellFormed = result.parsed && CheckLevelRules(result.level, result.errors);
    return result;
}

TEST(LevelSource, ReadsKeysRowsAndSolutionWithTheirLines) {
    // kGoodSource exercises the reader's edge cases: a CRLF comment line, a trailing comment after
    // the title and after row 10, and two spaces between the solution's moves.
    const ParsedLevel result = Judge(kGoodSource);
    ASSERT_TRUE(result.wellFormed) << (result.errors.empty() ? "" : result.errors[0].message);
    const LevelSource& level = result.level;
    EXPECT_EQ(level.title, "Two stones");
    EXPECT_EQ(level.moves, 2);
    EXPECT_EQ(level.movesLine, 3);
    EXPECT_EQ(level.solutionLine, 16);
    EXPECT_EQ(level.LineOfRow(1), 4);
    EXPECT_EQ(level.LineOfRow(12), 15);
    const std::vector<PuzzleMove> solution = {{3, 10, 8}, {5, 9, 4}};
    EXPECT_EQ(level.solution, solution);
    // CellAt takes the column first, then the row, both from 1: (6, 8) is the '=' that is the
    // sixth character of row 8, "##...=....##".
    EXPECT_EQ(level.CellAt(6, 8), CellGlue);
    EXPECT_EQ(level.CellAt(3, 9), CellPad);
    EXPECT_EQ(level.CellAt(5, 9), CellBlock);
    EXPECT_EQ(level.CellAt(3, 10), CellFirstStone);
    EXPECT_EQ(level.CellAt(4, 10), CellEmpty);
    EXPECT_EQ(level.CellAt(12, 12), CellWall);
    // Rows() is indexed from 0 and holds the row text without its trailing comment.
    EXPECT_EQ(level.Rows()[9], "##a.#....a##");
}

struct BadSourceCase {
    const char* name;
    std::string text;
    int line;
    const char* message;
};

class BadSource : public ::testing::TestWithParam<BadSourceCase> {};

TEST_P(BadSource, IsRefusedWithItsLine) {
    // Only the first diagnostic is checked: its line, and that its message contains the expected
    // fragment, so messages may carry more text around it.
    const ParsedLevel result = Judge(GetParam().text);
    EXPECT_FALSE(result.wellFormed);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0].line, GetParam().line);
    EXPECT_NE(result.errors[0].message.find(GetParam().message), std::string::npos)
        << result.errors[0].message;
}

// Ten pads fill columns 1 to 10 and the eleventh is in column 12, the column the rules message
// names.
const std::string kElevenPads = "__________._";

INSTANTIATE_TEST_SUITE_P(
    Syntax, BadSource,
    ::testing::Values(
        BadSourceCase{"UnknownKey", WithLine(2, "name: x"), 2, "unknown key \"name:\""},
        BadSourceCase{"RepeatedKey", WithLine(2, "moves: 3"), 3, "\"moves:\" repeated"},
        BadSourceCase{"MovesNotANumber", WithLine(3, "moves: two"), 3, "whole number"},
        BadSourceCase{"MovesTooLong", WithLine(3, "moves: 99999999999"), 3, "whole number"},
        BadSourceCase{"ShortRow", WithLine(6, "###########"), 6, "has 11 cells"},
        BadSourceCase{"LongRow", WithLine(6, "#############"), 6, "has 13 cells"},
        BadSourceCase{"UnknownCell", WithLine(6, "#####q######"), 6, "'q' in column 6"},
        BadSourceCase{"UnknownValueCell", WithLine(6, "?###########"), 6, "'?' in column 1"},
        BadSourceCase{"ExtraRow", WithLine(16, "############"), 16, "more than 12"},
        BadSourceCase{"MissingRow", WithLine(15, ""), 16, "has 11 rows"},
        BadSourceCase{"MissingMoves", WithLine(3, ""), 16, "no \"moves:\""},
        BadSourceCase{"MoveOffBoard", WithLine(16, "solution: 13,10>8"), 16, "bad move"},
        BadSourceCase{"MoveWithoutGoal", WithLine(16, "solution: 3,10>"), 16, "bad move"},
        BadSourceCase{"EmptySolution", WithLine(16, "solution:"), 16, "no moves"}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Rules, BadSource,
    ::testing::Values(
        BadSourceCase{"NoMoves", WithLine(3, "moves: 0"), 3, "moves must be 1..255, not 0"},
        BadSourceCase{"TooManyMoves", WithLine(3, "moves: 256"), 3, "not 256"},
        BadSourceCase{"ElevenPads", WithLine(7, kElevenPads), 7, "eleventh is at column 12"},
        BadSourceCase{"HangingPiece", WithLine(11, "##...X....##"), 11, "column 6, row 8 hangs"},
        BadSourceCase{"TouchingSideBySide", WithLine(13, "##aa#....a##"), 13,
                      "touch at column 3, row 10 and its right"},
        BadSourceCase{"TouchingAbove", WithLine(12, "##a.X.....##"), 12,
                      "touch at column 3, row 9 and below"},
        BadSourceCase{"NoStone", WithLine(13, "############"), 15, "no stone"}),
    CaseName());

TEST(LevelSource, ReportsEveryProblemNotJustTheFirst) {
    std::string text = WithLine(6, "#####q######");
    text.replace(text.find("title:"), 6, "name: ");
    const ParsedLevel result = Judge(text);
    ASSERT_EQ(result.errors.size(), 2u);
    EXPECT_EQ(result.errors[0].line, 2);
    EXPECT_EQ(result.errors[1].line, 6);
}

TEST(LevelSourceFile, NamesWhyAFileCannotBeRead) {
    LevelSource level;
    std::vector<LevelDiagnostic> errors;
    // The folder does not exist, so the read fails before any parsing and leaves a single
    // diagnostic.
    EXPECT_FALSE(ReadLevelSourceFile("no such folder/level.txt", level, errors));
    ASSERT_EQ(errors.size(), 1u);
    // FormatDiagnostic prefixes whatever path it is given, so the message names "level.txt" rather
    // than the path that was opened.
    EXPECT_EQ(FormatDiagnostic("level.txt", errors[0]),
              "level.txt: error: cannot read: No such file or directory");
}

TEST(LevelImage, HoldsCellsThenZerosThenMoves) {
    const ParsedLevel result = Judge(kGoodSource);
    ASSERT_TRUE(result.wellFormed);
    const LevelImage image = MakeLevelImage(result.level);
    // The 173 bytes are 144 cells for the 12 by 12 playfield, then 28 zero bytes, then the moves
    // allowed in the last byte, which is 2 for kGoodSource.
    ASSERT_EQ(image.size(), 173u);
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            // The image is row-major, at byte 12 * (row - 1) + column - 1, so column 1 of row 2 is
            // byte 12.
            EXPECT_EQ(image[static_cast<std::size_t>(12 * (row - 1) + column - 1)],
                      result.level.CellAt(column, row));
        }
    }
    for (std::size_t i = 144; i < 172; ++i) {
        EXPECT_EQ(image[i], 0) << i;
    }
    EXPECT_EQ(image[172], 2);
}

TEST(MoveNotation, WritesAndReadsBack) {
    const std::vector<PuzzleMove> moves = {{1, 1, 12}, {12, 10, 3}, {7, 7, 7}};
    // Moves are written as column,row>goal, separated by single spaces and with no space at the
    // end.
    EXPECT_EQ(FormatMoves(moves), "1,1>12 12,10>3 7,7>7");
    for (const PuzzleMove& move : moves) {
        PuzzleMove read{};
        ASSERT_TRUE(ParseMove(FormatMove(move), read)) << FormatMove(move);
        EXPECT_EQ(read, move);
    }
}

TEST(MoveNotation, RefusesMalformedMoves) {
    // The refused forms are: empty, a missing goal or missing '>', a doubled '>', column or row 0
    // or 13 (both run from 1 to 12), trailing or leading characters, a letter, a wrong separator,
    // and a three-digit number.
    for (const char* text : {"", "1,1", "1,1>", "0,1>2", "1,13>2", "1,1>2x", "a,1>2", "1;1>2",
                             "100,1>2", "1,1>>2", " 1,1>2"}) {
        PuzzleMove move{};
        EXPECT_FALSE(ParseMove(text, move)) << text;
    }
}

} // namespace
