// A lower bound on the moves a position still needs, from where its stones stand by column.
#pragma once

#include "game/puzzle/board.h"

// A stone can only vanish with a stone of its kind that touches it, so at most one column away.
// Stones change column only when the player moves them (falls are straight down, and a beam
// carries only the piece the player just moved), so a stone with no stone of its kind within
// one column ("isolated") needs some move of a stone of its kind. One move puts one stone in one
// column c; isolated stones of a kind lie at least two columns apart, so it brings company to at
// most the isolated stones in columns c - 1 and c + 1 and to itself: three. Hence a position
// needs at least the sum over kinds of ceil(isolated stones of the kind / 3) more moves.
// Returns kNoSolution when a kind has a single stone left, which can never vanish.
inline constexpr int kNoSolution = 1000;
int MovesLowerBound(const Board& b);
