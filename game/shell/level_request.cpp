// Reads a player's level from a file or a code and checks it, before the game opens its window.
#include "game/shell/level_request.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "game/puzzle/level_file.h"
#include "tools/levels/level_rules.h"
#include "tools/levels/level_source_file.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string FileFault(const std::string& path, int line, int column, const std::string& reason) {
    return path + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason + "\n";
}

// The rules of the set's levels, with moves left to the solver (no "moves:" line, or 0 in a
// compiled level or a code) counted as allowed.
bool KeepsRules(LevelSource level, std::vector<LevelDiagnostic>& errors) {
    if (level.moves == 0 && level.movesLine == 0) {
        level.moves = 1;
    }
    return CheckLevelRules(level, errors);
}

bool FromSource(const std::string& path, CustomLevel& out, std::string& faults) {
    LevelSource level;
    std::vector<LevelDiagnostic> errors;
    if (!ParseLevelSourceFile(path, level, errors, MovesLine::Optional) ||
        !KeepsRules(level, errors)) {
        for (const LevelDiagnostic& error : errors) {
            faults += error.line == 0
                          ? path + ": " + error.message + "\n"
                          : FileFault(path, error.line, std::max(error.column, 1), error.message);
        }
        return false;
    }
    out.kind = CustomLevelKind::Given;
    out.cells = level.cells;
    out.moves = static_cast<std::uint8_t>(level.moves);
    return true;
}

// A compiled level: exactly the 173 bytes of a level file, every cell a known value.
bool FromCompiled(const std::string& path, std::FILE* file, CustomLevel& out, std::string& faults) {
    std::vector<std::uint8_t> bytes(kLevelFileBytes + 1);
    const std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    if (size != static_cast<std::size_t>(kLevelFileBytes)) {
        faults +=
            FileFault(path, 1, static_cast<int>(std::min<std::size_t>(size, kLevelFileBytes)) + 1,
                      "a compiled level has exactly " + std::to_string(kLevelFileBytes) +
                          " bytes, this file " +
                          (size > static_cast<std::size_t>(kLevelFileBytes)
                               ? std::string("has more")
                               : "ends after " + std::to_string(size)));
        return false;
    }
    LevelSource level;
    for (std::size_t i = 0; i < level.cells.size(); ++i) {
        if (bytes[i] > CellLastStone) {
            faults += FileFault(path, 1, static_cast<int>(i) + 1,
                                "byte " + std::to_string(bytes[i]) + " is no cell (column " +
                                    std::to_string(i % kPlayfieldSize + 1) + ", row " +
                                    std::to_string(i / kPlayfieldSize + 1) + ")");
            return false;
        }
        level.cells[i] = bytes[i];
    }
    level.moves = bytes[kLevelFileBytes - 1];
    std::vector<LevelDiagnostic> errors;
    if (!KeepsRules(level, errors)) {
        for (const LevelDiagnostic& error : errors) {
            faults += FileFault(path, 1, error.cell >= 0 ? error.cell + 1 : kLevelFileBytes,
                                error.message);
        }
        return false;
    }
    out.kind = CustomLevelKind::Given;
    out.cells = level.cells;
    out.moves = static_cast<std::uint8_t>(level.moves);
    return true;
}

bool FromCode(const std::string& code, CustomLevel& out, std::string& faults) {
    CodedLevel coded;
    CodeFault fault;
    std::array<std::size_t, kCodeCells> positions{};
    if (!DecodeLevelCode(code, coded, fault, &positions)) {
        faults += "level code:" + std::to_string(fault.position) + ": " + fault.reason + "\n";
        return false;
    }
    LevelSource level;
    level.cells = coded.cells;
    level.moves = coded.moves;
    std::vector<LevelDiagnostic> errors;
    if (!KeepsRules(level, errors)) {
        for (const LevelDiagnostic& error : errors) {
            const std::size_t position =
                error.cell >= 0 ? positions[static_cast<std::size_t>(error.cell)] : 1;
            faults += "level code:" + std::to_string(position) + ": " + error.message + "\n";
        }
        return false;
    }
    out.kind = CustomLevelKind::Given;
    out.cells = coded.cells;
    out.moves = coded.moves;
    return true;
}

bool FromLevel(const std::string& text, CustomLevel& out, std::string& faults) {
    std::FILE* file = std::fopen(text.c_str(), "rb");
    if (file == nullptr) {
        if (LooksLikeLevelCode(text)) {
            return FromCode(text, out, faults);
        }
        faults += text + ": cannot open the file (and it is not a level code)\n";
        return false;
    }
    bool good = false;
    if (EndsWith(text, ".lvl")) {
        good = FromCompiled(text, file, out, faults);
        std::fclose(file);
    } else {
        std::fclose(file);
        good = FromSource(text, out, faults);
    }
    return good;
}

} // namespace

bool ResolveLevelRequest(const LevelRequest& request, CustomLevel& level, std::string& faults) {
    level = CustomLevel{};
    switch (request.kind) {
    case LevelRequestKind::None:
        return true;
    case LevelRequestKind::Level:
        return FromLevel(request.level, level, faults);
    case LevelRequestKind::Random:
        level.kind = CustomLevelKind::Generated;
        level.least = request.least;
        level.seed = request.seed ? *request.seed : 1 + std::random_device{}() % 999999u;
        return true;
    case LevelRequestKind::Daily: {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        level.kind = CustomLevelKind::Generated;
        level.daily = true;
        level.least = kDailyLeast;
        level.seed = DailySeed(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
        return true;
    }
    }
    return false;
}
