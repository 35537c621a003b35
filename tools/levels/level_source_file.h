// Reading a level source from disk and judging it whole: syntax first, then the level rules.
#pragma once

#include <string>
#include <vector>

#include "tools/levels/level_source.h"

// Sources larger than this are refused unread: no level needs more than a few hundred bytes.
inline constexpr long kMaxLevelSourceBytes = 64 * 1024;

// Reads and parses the file without judging the level (for templates and partial designs).
bool ParseLevelSourceFile(const std::string& path, LevelSource& level,
                          std::vector<LevelDiagnostic>& errors,
                          MovesLine movesLine = MovesLine::Required);

// Reads, parses and checks the file; true when it is a well-formed level. errors receives every
// problem found (an unreadable or oversized file gives one diagnostic on line 0).
bool ReadLevelSourceFile(const std::string& path, LevelSource& level,
                         std::vector<LevelDiagnostic>& errors);

// "path:line: error: message", or "path: error: message" for line 0.
std::string FormatDiagnostic(const std::string& path, const LevelDiagnostic& diagnostic);
