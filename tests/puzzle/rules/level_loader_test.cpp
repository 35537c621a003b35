// Level files: names, transposition, pads, stone count, short and oversized files, reloading.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/level_file.h"
#include "tests/puzzle/puzzle_fixture.h"

namespace {

// The moves count is the file's last byte.
constexpr std::size_t kMovesOffset = kLevelFileBytes - 1;

// Level files are stored row by row with 12 bytes per row and x,y counted from 1. For example,
// (1,1) is 0, (9,4) is 44 and (12,12) is 143.
std::size_t Offset(int x, int y) {
    return static_cast<std::size_t>(12 * (y - 1) + (x - 1));
}

// A full level file: every cell empty, junk in the unused bytes, the given moves.
std::vector<std::uint8_t> EmptyLevel(std::uint8_t moves) {
    // Every cell starts empty. The unused bytes after the playfield get a junk value, so a loader
    // that read them would show it.
    std::vector<std::uint8_t> bytes(kLevelFileBytes, CellEmpty);
    for (int i = kLevelPlayfieldBytes; i < kLevelPlayfieldBytes + kLevelUnusedBytes; ++i) {
        bytes[static_cast<std::size_t>(i)] = 0xA5;
    }
    bytes[kMovesOffset] = moves;
    return bytes;
}

// The board is kBoardSize wide with a ring at index 0 and 13. All four edges of that ring must be
// wall after a load.
void ExpectRingIsWall() {
    for (int i = 0; i < kBoardSize; ++i) {
        EXPECT_EQ(board.cells[0][i], CellWall);
        EXPECT_EQ(board.cells[13][i], CellWall);
        EXPECT_EQ(board.cells[i][0], CellWall);
        EXPECT_EQ(board.cells[i][13], CellWall);
    }
}

struct NameCase {
    std::int32_t level;
    const char* name;
};

class LevelNameTest : public ::testing::TestWithParam<NameCase> {};

// Numbers below 10 get a leading zero and larger ones keep all their digits. Negatives keep their
// sign, with -3 giving "-3" and INT32_MIN written out in full.
TEST_P(LevelNameTest, FormsNameWithAtLeastTwoDigits) {
    EXPECT_EQ(LevelFileName(GetParam().level), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelNameTest,
    ::testing::Values(NameCase{7, "levels\\07.lvl"}, NameCase{12, "levels\\12.lvl"},
                      NameCase{70, "levels\\70.lvl"}, NameCase{0, "levels\\00.lvl"},
                      NameCase{-3, "levels\\-3.lvl"}, NameCase{100, "levels\\100.lvl"},
                      NameCase{INT32_MIN, "levels\\-2147483648.lvl"}));

using LevelLoaderTest = LevelFolderTest;

// Bytes are read row by row but land in cells[x][y]. A distinct value per offset shows that every
// byte reaches its own transposed cell, and none of these values counts as a pad or stone.
TEST_F(LevelLoaderTest, TransposesRowsIntoColumnsAndKeepsTheRing) {
    std::vector<std::uint8_t> bytes = EmptyLevel(42);
    // Distinct values that are neither pads nor stones: 21 + offset.
    for (int y = 1; y <= 12; ++y) {
        for (int x = 1; x <= 12; ++x) {
            bytes[Offset(x, y)] = static_cast<std::uint8_t>(21 + Offset(x, y));
        }
    }
    WriteLevelBytes(7, bytes);
    board.LoadLevel(7);
    for (int y = 1; y <= 12; ++y) {
        for (int x = 1; x <= 12; ++x) {
            EXPECT_EQ(board.cells[x][y], 21 + Offset(x, y)) << x << "," << y;
        }
    }
    ExpectRingIsWall();
    EXPECT_EQ(board.moves, 42);
    EXPECT_EQ(board.stones, 0);
    EXPECT_EQ(board.padCount, 0);
}

TEST_F(LevelLoaderTest, PadsInReadingOrderWithTheCellAbove) {
    std::vector<std::uint8_t> bytes = EmptyLevel(3);
    bytes[Offset(9, 4)] = CellPad;
    bytes[Offset(2, 4)] = CellPad;
    bytes[Offset(5, 4)] = CellPad;
    // Row 1 is read before row 4, so this pad comes first even though it is written last.
    bytes[Offset(7, 1)] = CellPad; // row 1: its place is on the ring, which never takes a piece
    WriteLevelBytes(12, bytes);
    board.LoadLevel(12);
    ASSERT_EQ(board.padCount, 4);
    // Entries follow reading order, with columns 2, 5 and 9 in row 4 sorted regardless of write
    // order. Each entry's row is one above the pad, so row 1 gives row 0.
    const BoardPad expected[] = {{7, 0}, {2, 3}, {5, 3}, {9, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(board.pads[i].column, expected[i].column) << i;
        EXPECT_EQ(board.pads[i].row, expected[i].row) << i;
    }
}

TEST_F(LevelLoaderTest, CountsOnlyStonesNotBlocks) {
    std::vector<std::uint8_t> bytes = EmptyLevel(3);
    for (int i = 0; i < 16; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(CellFirstStone + i);
        // 16 stones, 16 blocks and the values 21 and 255 are written. Only the 16 stone values may
        // count.
        bytes[static_cast<std::size_t>(20 + i)] = CellBlock;
    }
    bytes[100] = 21;
    bytes[101] = 255;
    WriteLevelBytes(1, bytes);
    board.LoadLevel(1);
    EXPECT_EQ(board.stones, 16);
}

// There are 13 pads. (3,6) is first in reading order and gives entry 0 at (3,5), and row 12 gives
// entries 1 to 9 for columns 1 to 9 at row 11. The pads in columns 10 to 12 get no entry but stay
// pads on the board.
TEST_F(LevelLoaderTest, MoreThanTenPadsKeepTheirCellsButOnlyTenEntries) {
    std::vector<std::uint8_t> bytes = EmptyLevel(3);
    for (int x = 1; x <= 12; ++x) {
        bytes[Offset(x, 12)] = CellPad;
    }
    bytes[Offset(3, 6)] = CellPad;
    WriteLevelBytes(1, bytes);
    board.LoadLevel(1);
    EXPECT_EQ(board.padCount, kPadSlots);
    for (int i = 0; i < kPadSlots; ++i) {
        EXPECT_EQ(board.pads[i].column, i == 0 ? 3 : i) << i;
        EXPECT_EQ(board.pads[i].row, i == 0 ? 5 : 11) << i;
    }
    EXPECT_EQ(board.cells[11][12], CellPad);
    EXPECT_EQ(board.cells[12][12], CellPad);
}

struct LengthCase {
    std::size_t length;
    std::uint8_t moves;
};

class LevelLengthTest : public LevelFolderTest, public ::testing::WithParamInterface<LengthCase> {};

// Byte 0 is a stone. A longer file is filled with stones past the end, so a 400-byte file also
// checks that bytes past the moves byte are never read as cells. Cells past a short file's end
// read 255, and so does the moves byte when it is missing.
TEST_P(LevelLengthTest, MissingBytesReadAs255AndExtraBytesAreIgnored) {
    std::vector<std::uint8_t> bytes = EmptyLevel(9);
    bytes[Offset(1, 1)] = CellFirstStone;
    bytes.resize(GetParam().length, CellFirstStone);
    WriteLevelBytes(5, bytes);
    board.LoadLevel(5);
    for (int y = 1; y <= 12; ++y) {
        for (int x = 1; x <= 12; ++x) {
            const std::size_t at = Offset(x, y);
            const std::uint8_t expected = at < bytes.size() ? bytes[at] : 255;
            EXPECT_EQ(board.cells[x][y], expected) << x << "," << y;
        }
    }
    EXPECT_EQ(board.moves, GetParam().moves);
    // Only (1,1) can be a stone inside the playfield, since filler in a short file reads 255. An
    // empty file has no stone at all.
    EXPECT_EQ(board.stones, GetParam().length > 0 ? 1 : 0);
    ExpectRingIsWall();
}

INSTANTIATE_TEST_SUITE_P(Lengths, LevelLengthTest,
                         ::testing::Values(LengthCase{0, 255}, LengthCase{100, 255},
                                           LengthCase{144, 255}, LengthCase{172, 255},
                                           LengthCase{173, 9}, LengthCase{400, 9}));

// Level 1 is written before its unused bytes are changed. The two files then differ only there,
// and the whole Board, backup included, must come out equal.
TEST_F(LevelLoaderTest, UnusedBytesDoNotChangeTheBoard) {
    std::vector<std::uint8_t> bytes = EmptyLevel(4);
    bytes[Offset(3, 12)] = CellFirstStone;
    bytes[Offset(4, 12)] = CellPad;
    WriteLevelBytes(1, bytes);
    for (int i = kLevelPlayfieldBytes; i < kLevelPlayfieldBytes + kLevelUnusedBytes; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 3 == 0 ? 2 : i);
    }
    WriteLevelBytes(2, bytes);
    board.LoadLevel(1);
    const Board first = board;
    board.LoadLevel(2);
    EXPECT_TRUE(first == board);
}

// Level 1 has nine pads, written as '_'. Loading level 2 must zero every pad entry, not just lower
// the count. Its backup then holds level 2, with the block at (1,12) and 'c' stored as
// CellFirstStone + 2 at (6,12).
TEST_F(LevelLoaderTest, ReloadReplacesEverythingAndBackupIsTheLevel) {
    WriteLevel(1, {"ab__a_______"}, 20);
    WriteLevel(2, {"X....c......"}, 6);
    board.LoadLevel(1);
    ASSERT_EQ(board.padCount, 9);
    board.LoadLevel(2);
    EXPECT_EQ(board.padCount, 0);
    for (const BoardPad& pad : board.pads) {
        EXPECT_EQ(pad.column, 0);
        EXPECT_EQ(pad.row, 0);
    }
    EXPECT_EQ(board.moves, 6);
    EXPECT_EQ(board.stones, 1);
    board.cells[1][12] = CellEmpty;
    board.moves = 1;
    board.RestoreBackup();
    EXPECT_EQ(board.cells[1][12], CellBlock);
    EXPECT_EQ(board.cells[6][12], CellFirstStone + 2);
    EXPECT_EQ(board.moves, 6);
    EXPECT_EQ(board.stones, 1);
}

// WriteLevel and LoadLevel both go through LevelFileName. The three-digit name levels\100.lvl is
// therefore found and loaded like any other.
TEST_F(LevelLoaderTest, NumberOutsideTheRangeFormsItsNameTheSameWay) {
    WriteLevel(100, {"a..........."}, 2);
    board.LoadLevel(100);
    EXPECT_EQ(board.cells[1][12], CellFirstStone);
    EXPECT_EQ(board.moves, 2);
}

} // namespace
