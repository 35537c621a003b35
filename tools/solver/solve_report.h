// The line plonka-solve prints for a proof, and the exit status it stands for.
#pragma once

#include <cstdio>
#include <string>

#include "game/puzzle/levels/level_source.h"
#include "tools/solver/solver.h"

// Exit statuses of plonka-solve, the worst of all its levels.
inline constexpr int kSolveExitGood = 0;    // every level solved
inline constexpr int kSolveExitFailed = 1;  // a level unsolved, exceeded or unreadable
inline constexpr int kSolveExitRefused = 2; // bad arguments, or a start the search refuses

// Prints to out the outcome of a proof of the level at path searched with limits: its least and
// one shortest solution, no solution, an exceeded budget, or an error for a refused start.
// Returns the exit status it stands for.
int ReportSolve(std::FILE* out, const std::string& path, const LevelSource& level,
                const SolveLimits& limits, const SolveResult& result);
