// Level codes: a level's board, moves allowed and title as a short URL-safe text, and back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/puzzle/rules/board.h"

inline constexpr std::size_t kCodeCells = kPlayfieldSize * kPlayfieldSize;
// The longest title a code carries, in bytes of printable ASCII.
inline constexpr std::size_t kMaxCodeTitle = 64;
// No board needs a longer code (without its title): 2 + 8 + 48 * 14 bits in 6-bit characters.
inline constexpr std::size_t kMaxBoardCodeLength = 114;

// What a code holds. moves 0 states no moves: the game then proves the least before play.
struct CodedLevel {
    std::array<std::uint8_t, kCodeCells> cells{}; // row by row, as in a level file; 0..20 each
    std::uint8_t moves = 0;
    std::string title; // printable ASCII (0x20..0x7E), at most kMaxCodeTitle bytes
    bool operator==(const CodedLevel&) const = default;
};

// The code: the characters A-Z a-z 0-9 - _ for the board part, then, with a title, '.' and the
// title's bytes in the same alphabet. The board part is a bit stream, six bits a character, most
// significant first, and zero bits to fill the last character:
//   2 bits   the board's form: 0 packed, 1 prefix-coded (2 and 3 are not codes)
//   8 bits   the moves allowed, 0 for none stated
//   packed:  48 groups of three cells, each 14 bits: 441 * first + 21 * second + third
//   prefix:  each cell: 0 wall, 10 empty, 11 and 5 bits of value - 2 (pad .. the last stone)
// Encoding takes the shorter form, so a mostly walled board codes in a few dozen characters and
// a full one in kMaxBoardCodeLength. Cells above 20 or a title outside the limits give "".
std::string EncodeLevelCode(const CodedLevel& level);

// Why a code was refused: the 1-based position of the character at fault and the reason.
struct CodeFault {
    std::size_t position = 0;
    std::string reason;
};

// Reads a code; false with the fault for a character outside the alphabet, an unknown form, a
// code cut short or running on past its board, a cell value out of range, fill bits that are
// not zero, or a title that is not printable ASCII or too long. cellPositions, when given,
// receives the position of the character where each cell's bits begin (for faults of the level
// itself, found later).
bool DecodeLevelCode(std::string_view code, CodedLevel& level, CodeFault& fault,
                     std::array<std::size_t, kCodeCells>* cellPositions = nullptr);

// True when every character of text could belong to a code (its alphabet and '.').
bool LooksLikeLevelCode(std::string_view text);
