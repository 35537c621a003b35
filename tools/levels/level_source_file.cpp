// Reads a level source file and runs the parser and the rule checks over it.
#include "tools/levels/level_source_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/levels/level_rules.h"

namespace {

bool ReadWholeFile(const std::string& path, std::string& text,
                   std::vector<LevelDiagnostic>& errors) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        errors.push_back({0, std::string("cannot read: ") + std::strerror(errno)});
        return false;
    }
    char buffer[4096];
    bool tooLarge = false;
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (got == 0) {
            break;
        }
        // The limit is tested before appending, so text never grows past it. A file of exactly
        // 65536 bytes passes in 16 full chunks, while one of 65537 bytes fails on the 1-byte
        // seventeenth read.
        if (text.size() + got > static_cast<std::size_t>(kMaxLevelSourceBytes)) {
            tooLarge = true;
            break;
        }
        text.append(buffer, got);
    }
    // ferror is read before fclose, since the stream cannot be asked after closing. An oversized
    // file is reported first, so it gives one diagnostic even if a read error also happened.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge) {
        errors.push_back(
            {0, "the file is larger than " + std::to_string(kMaxLevelSourceBytes) + " bytes"});
        return false;
    }
    if (failed) {
        errors.push_back({0, "cannot read the file"});
        return false;
    }
    return true;
}

} // namespace

bool ParseLevelSourceFile(const std::string& path, LevelSource& level,
                          std::vector<LevelDiagnostic>& errors, MovesLine movesLine) {
    std::string text;
    // Short-circuit: the parser never sees the text of an unreadable or oversized file.
    return ReadWholeFile(path, text, errors) && ParseLevelSource(text, level, errors, movesLine);
}

bool ReadLevelSourceFile(const std::string& path, LevelSource& level,
                         std::vector<LevelDiagnostic>& errors) {
    // The rule checks run only after a successful parse, with the moves line required.
    return ParseLevelSourceFile(path, level, errors) && CheckLevelRules(level, errors);
}

std::string FormatDiagnostic(const std::string& path, const LevelDiagnostic& diagnostic) {
    if (diagnostic.line == 0) {
        return path + ": error: " + diagnostic.message;
    }
    return path + ":" + std::to_string(diagnostic.line) + ": error: " + diagnostic.message;
}
