// A lower bound on the moves a position still needs, from where its stones stand by column.
#pragma once

#include <cstdint>

#include "game/puzzle/rules/board.h"

// A stone can only vanish with a stone of its kind that touches it, so at most one column away.
// Stones change column only when the player moves them (falls are straight down, and a beam
// carries only the piece the player just moved), so a stone with no stone of its kind within
// one column ("isolated") needs some move of a stone of its kind, and a move changes no other
// kind's columns. Per kind, with n isolated stones:
//  - one move puts one stone in one column c; isolated stones of a kind lie at least two
//    columns apart, so it brings company to at most the isolated stones in columns c - 1 and
//    c + 1 and to itself: at least ceil(n / 3) moves;
//  - a move ends the isolation of three only when two of them stand exactly two columns apart.
//    With m the most such pairs that share no stone, n - m drops by at most 2 per move (the
//    pair it joins leaves the matching; a stone that becomes isolated adds as much to m as to
//    n at most): at least ceil((n - m) / 2) moves. Three isolated stones with no two of them
//    two columns apart need two moves, not one.
// The bound is the sum over kinds of the larger of the two. A move lowers it by at most one (only
// its own kind's part can drop, each part by at most one), so a search that cuts by it keeps
// every position of a shortest solution. Returns kNoSolution when a kind has a single stone
// left, which can never vanish.
inline constexpr int kNoSolution = 1000;
int MovesLowerBound(const Board& b);
// The same, and in kindsToMove bit k set for each stone kind k (value CellFirstStone + k) whose
// part of the bound is above 0: only a move of such a stone can lower the bound.
int MovesLowerBound(const Board& b, std::uint32_t& kindsToMove);
