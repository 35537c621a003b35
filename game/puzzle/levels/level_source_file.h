// Reading a level file whole, and a level source from disk judged whole: syntax, then the rules.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "game/puzzle/levels/level_source.h"

// Sources larger than this are refused unread: no level needs more than a few hundred bytes.
inline constexpr long kMaxLevelSourceBytes = 64 * 1024;

// Reads the whole file into bytes, up to limit + 1 bytes; false with errno's value in error. A
// folder is refused; a pipe or device is read as any reader would (opened without waiting for a
// writer: a pipe nobody writes to reads as empty).
bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes, int& error);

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
