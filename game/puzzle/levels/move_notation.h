// The written form of a player move: "C,R>G" picks the piece in column C, row R and sends it
// toward goal column G (all 1..12); G equal to C confirms a piece on a pad in place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/play/headless_play.h"

std::string FormatMove(const PuzzleMove& move);
// Moves separated by single spaces.
std::string FormatMoves(const std::vector<PuzzleMove>& moves);
// Reads one move; false unless the whole text is a move with every number in 1..12.
bool ParseMove(std::string_view text, PuzzleMove& move);
