// Level codes: exact round trips in both forms, their lengths, and every kind of damaged code
// refused with the position of the fault.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "game/puzzle/rules/level_code.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

constexpr std::size_t At(int column, int row) {
    return static_cast<std::size_t>(12 * (row - 1) + (column - 1));
}

// Mostly wall, a hollow with a few stones, a pad, glue and a block.
CodedLevel SparseLevel() {
    CodedLevel level;
    level.cells.fill(CellWall);
    for (int column = 3; column <= 10; ++column) {
        for (int row = 5; row <= 9; ++row) {
            level.cells[At(column, row)] = CellEmpty;
        }
    }
    level.cells[At(3, 9)] = CellFirstStone;
    level.cells[At(10, 9)] = CellFirstStone;
    level.cells[At(5, 10)] = CellPad;
    level.cells[At(6, 10)] = CellGlue;
    level.cells[At(7, 9)] = CellBlock;
    level.cells[At(8, 9)] = CellLastStone;
    level.moves = 3;
    return level;
}

// Every cell a stone or block, no wall and no empty cell: the packed form's worst case.
CodedLevel FullLevel() {
    CodedLevel level;
    for (std::size_t i = 0; i < level.cells.size(); ++i) {
        level.cells[i] = static_cast<std::uint8_t>(CellBlock + i % 17);
    }
    level.moves = 255;
    return level;
}

struct RoundTripCase {
    const char* name;
    CodedLevel level;
};

class CodeRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(CodeRoundTrip, GivesTheLevelBackExactly) {
    const CodedLevel& level = GetParam().level;
    const std::string code = EncodeLevelCode(level);
    ASSERT_FALSE(code.empty());
    const std::string board = code.substr(0, code.find('.'));
    EXPECT_LE(board.size(), kMaxBoardCodeLength);
    EXPECT_TRUE(LooksLikeLevelCode(code));
    CodedLevel back;
    CodeFault fault;
    ASSERT_TRUE(DecodeLevelCode(code, back, fault)) << fault.position << ": " << fault.reason;
    EXPECT_EQ(back, level);
    EXPECT_EQ(EncodeLevelCode(back), code);
}

RoundTripCase WithTitle(const char* name, CodedLevel level, std::string title) {
    level.title = std::move(title);
    return {name, level};
}

CodedLevel NoMoves(CodedLevel level) {
    level.moves = 0;
    return level;
}

CodedLevel AllWall() {
    CodedLevel level;
    level.cells.fill(CellWall);
    level.moves = 1;
    return level;
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CodeRoundTrip,
    ::testing::Values(RoundTripCase{"Sparse", SparseLevel()}, RoundTripCase{"Full", FullLevel()},
                      RoundTripCase{"AllWall", AllWall()},
                      RoundTripCase{"MovesLeftToTheSolver", NoMoves(SparseLevel())},
                      WithTitle("Titled", SparseLevel(), "Heap"),
                      WithTitle("TitleOfEveryLength1", SparseLevel(), "H"),
                      WithTitle("TitleOfEveryLength2", SparseLevel(), "He"),
                      WithTitle("TitleOfEveryLength3", SparseLevel(), "Hea"),
                      WithTitle("LongestTitle", FullLevel(), std::string(kMaxCodeTitle, '~'))),
    CaseName());

TEST(LevelCode, SparseBoardsTakeTheShortForm) {
    EXPECT_LT(EncodeLevelCode(SparseLevel()).size(), 50u);
    EXPECT_EQ(EncodeLevelCode(FullLevel()).size(), kMaxBoardCodeLength);
    EXPECT_LE(kMaxBoardCodeLength, 120u);
}

TEST(LevelCode, LevelsACodeCannotHoldGiveNoCode) {
    CodedLevel level = SparseLevel();
    level.cells[At(1, 1)] = CellLastStone + 1;
    EXPECT_EQ(EncodeLevelCode(level), "");
    level = SparseLevel();
    level.title = std::string(kMaxCodeTitle + 1, 'a');
    EXPECT_EQ(EncodeLevelCode(level), "");
    level.title = "tab\there";
    EXPECT_EQ(EncodeLevelCode(level), "");
}

// The code of SparseLevel with a title, changed by a test case.
std::string GoodCode() {
    CodedLevel level = SparseLevel();
    level.title = "Heap";
    return EncodeLevelCode(level);
}

std::string BoardPart() {
    const std::string code = GoodCode();
    return code.substr(0, code.find('.'));
}

// The packed code of FullLevel.
std::string Packed() {
    return EncodeLevelCode(FullLevel());
}

// A code with its character at index replaced by c.
std::string Replaced(std::string code, std::size_t index, char c) {
    code[index] = c;
    return code;
}

struct BadCodeCase {
    const char* name;
    std::string code;
    std::size_t position;
    const char* reason;
};

class BadCode : public ::testing::TestWithParam<BadCodeCase> {};

TEST_P(BadCode, IsRefusedWithItsPosition) {
    CodedLevel level;
    CodeFault fault;
    EXPECT_FALSE(DecodeLevelCode(GetParam().code, level, fault));
    EXPECT_EQ(fault.position, GetParam().position);
    EXPECT_NE(fault.reason.find(GetParam().reason), std::string::npos) << fault.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, BadCode,
    ::testing::Values(
        BadCodeCase{"Empty", "", 1, "empty"},
        BadCodeCase{"BadCharacter", Replaced(GoodCode(), 5, '+'), 6, "'+' is not a code"},
        BadCodeCase{"ControlByte", Replaced(GoodCode(), 2, '\n'), 3, "byte 10"},
        BadCodeCase{"SpaceInTheTitle", Replaced(GoodCode(), GoodCode().size() - 1, ' '),
                    GoodCode().size(), "a byte 32"},
        // 'g' is 100000: the form 2, which no code has.
        BadCodeCase{"UnknownForm", Replaced(GoodCode(), 0, 'g'), 1, "known form"},
        BadCodeCase{"OnlyTheForm", "E", 2, "ends before its board"},
        BadCodeCase{"CutInTheBoard", BoardPart().substr(0, BoardPart().size() - 3),
                    BoardPart().size() - 2, "ends inside the board"},
        BadCodeCase{"CutPacked", Packed().substr(0, 60), 61, "ends inside the board"},
        BadCodeCase{"RunsOn", BoardPart() + "AA", BoardPart().size() + 1, "2 characters after"},
        // The last character of the packed board holds two fill bits.
        BadCodeCase{"FillBits", Replaced(Packed(), Packed().size() - 1, '_'), Packed().size(),
                    "fill bits"},
        // Form packed, then a first group of all ones: 16383 is past 21^3.
        BadCodeCase{"PackedCellOutOfRange", Replaced(Replaced(Packed(), 1, '_'), 2, '_'), 2,
                    "out of range"},
        // Form prefix, 0 moves, then a cell 11 11111: value 33.
        BadCodeCase{"PrefixCellOutOfRange", "QD-", 2, "out of range"},
        BadCodeCase{"DotWithoutTitle", BoardPart() + ".", BoardPart().size() + 1,
                    "without a title"},
        BadCodeCase{"TitleOfOneCharacter", BoardPart() + ".S", BoardPart().size() + 2, "no byte"},
        // "AA" is one byte 0.
        BadCodeCase{"TitleNotPrintable", BoardPart() + ".AA", BoardPart().size() + 2,
                    "not printable"},
        BadCodeCase{"TitleFillBits", BoardPart() + ".SB", BoardPart().size() + 3, "fill bits"},
        BadCodeCase{"TitleTooLong", BoardPart() + "." + std::string(90, 'S'),
                    BoardPart().size() + 2, "longer than 64"},
        BadCodeCase{"TwoTitles", GoodCode() + ".SG", GoodCode().size() + 1, "'.'"}),
    CaseName());

TEST(LevelCode, CellPositionsPointIntoTheCode) {
    const std::string code = EncodeLevelCode(SparseLevel());
    CodedLevel level;
    CodeFault fault;
    std::array<std::size_t, kCodeCells> positions{};
    ASSERT_TRUE(DecodeLevelCode(code, level, fault, &positions));
    // Form and moves fill the first ten bits; the first cell's bit is the eleventh.
    EXPECT_EQ(positions[0], 2u);
    EXPECT_EQ(positions[kCodeCells - 1], code.size());
    for (std::size_t i = 1; i < kCodeCells; ++i) {
        EXPECT_GE(positions[i], positions[i - 1]);
    }
}

TEST(LevelCode, OnlyCodeCharactersLookLikeACode) {
    EXPECT_TRUE(LooksLikeLevelCode("QA-_z9.Sg"));
    EXPECT_FALSE(LooksLikeLevelCode(""));
    EXPECT_FALSE(LooksLikeLevelCode("levels/01.txt"));
    EXPECT_FALSE(LooksLikeLevelCode("a b"));
}

} // namespace
