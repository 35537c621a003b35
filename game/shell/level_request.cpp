// Reads a player's level from a file or a code and checks it, before the game opens its window.
#include "game/shell/level_request.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include <sys/stat.h>

#include "game/puzzle/levels/level_rules.h"
#include "game/puzzle/levels/level_source_file.h"
#include "game/puzzle/rules/level_file.h"

namespace {

// Whether text ends in end, letters of either case alike.
bool EndsWithAnyCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) {
        return false;
    }
    text.remove_prefix(text.size() - end.size());
    return std::equal(text.begin(), text.end(), end.begin(), [](char a, char b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
        return lower(a) == lower(b);
    });
}

// A compiled level's name, as the set's files are named.
bool IsCompiledName(std::string_view path) {
    return path.ends_with(".lvl");
}

// How long the UTF-8 character that begins at text[i] is, or 0 when no valid one begins there
// (a stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        low = first == 0xE0 ? 0xA0 : 0x80;
        high = first == 0xED ? 0x9F : 0xBF;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        low = first == 0xF0 ? 0x90 : 0x80;
        high = first == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() - i < length || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = i + 2; k < i + length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

std::string FileFault(const std::string& path, int line, int column, const std::string& reason) {
    return ShownName(path) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
           reason + "\n";
}

std::string ReadFault(const std::string& path, int error) {
    return ShownName(path) + ": cannot read: " + std::strerror(error) + "\n";
}

// The rules of the set's levels, with moves left to the solver (no "moves:" line, or 0 in a
// compiled level or a code) counted as allowed.
bool KeepsRules(LevelSource level, std::vector<LevelDiagnostic>& errors) {
    if (level.moves == 0 && level.movesLine == 0) {
        level.moves = 1;
    }
    return CheckLevelRules(level, errors);
}

bool FromSource(const std::string& path, const std::string& text, CustomLevel& out,
                std::string& faults) {
    if (text.size() > static_cast<std::size_t>(kMaxLevelSourceBytes)) {
        faults += ShownName(path) + ": the file is larger than " +
                  std::to_string(kMaxLevelSourceBytes) + " bytes\n";
        return false;
    }
    LevelSource level;
    std::vector<LevelDiagnostic> errors;
    if (!ParseLevelSource(text, level, errors, MovesLine::Optional) || !KeepsRules(level, errors)) {
        for (const LevelDiagnostic& error : errors) {
            faults += error.line == 0
                          ? ShownName(path) + ": " + error.message + "\n"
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
bool FromCompiled(const std::string& path, const std::string& bytes, CustomLevel& out,
                  std::string& faults) {
    const std::size_t size = bytes.size();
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
    const auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    for (std::size_t i = 0; i < level.cells.size(); ++i) {
        if (byteAt(i) > CellLastStone) {
            faults += FileFault(path, 1, static_cast<int>(i) + 1,
                                "byte " + std::to_string(byteAt(i)) + " is no cell (column " +
                                    std::to_string(i % kPlayfieldSize + 1) + ", row " +
                                    std::to_string(i / kPlayfieldSize + 1) + ")");
            return false;
        }
        level.cells[i] = byteAt(i);
    }
    level.moves = byteAt(kLevelFileBytes - 1);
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

bool FromCode(const std::string& code, CustomLevel& out, std::string& faults, std::string* title) {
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
    if (title != nullptr) {
        *title = coded.title;
    }
    return true;
}

// Whether the player's text names a file rather than a code: anything that exists by that name
// (a broken symbolic link too) is a file; so is a text no code can be (a '/', more than one '.',
// a character outside the code's alphabet) and one ending as a level file's name does (".txt",
// ".lvl", in any case: a code ending so would have those three characters as its title, which
// never decode to printable bytes with zero fill bits). Anything else is a code.
bool NamesAFile(const std::string& text) {
    struct stat info {};
    if (text.empty()) {
        return false;
    }
    if (::lstat(text.c_str(), &info) == 0) {
        return true;
    }
    return !LooksLikeLevelCode(text) || std::count(text.begin(), text.end(), '.') > 1 ||
           EndsWithAnyCase(text, ".txt") || EndsWithAnyCase(text, ".lvl");
}

bool FromLevel(const std::string& text, CustomLevel& out, std::string& faults, std::string* title) {
    if (!NamesAFile(text)) {
        return FromCode(text, out, faults, title);
    }
    std::string bytes;
    int error = 0;
    if (!ReadWholeFile(text, static_cast<std::size_t>(kMaxLevelSourceBytes), bytes, error)) {
        faults += ReadFault(text, error);
        return false;
    }
    return IsCompiledName(text) ? FromCompiled(text, bytes, out, faults)
                                : FromSource(text, bytes, out, faults);
}

} // namespace

std::string ShownName(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c >= 0x20 && c < 0x7F ? 1 : c >= 0x80 ? Utf8Length(text, i) : 0;
        // U+0080..U+009F, written C2 80..C2 9F, are control characters too.
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            length = 0;
        }
        if (length == 0) {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 0xF];
            ++i;
        } else {
            shown.append(text.substr(i, length));
            i += length;
        }
    }
    return shown;
}

bool ResolveLevelRequest(const LevelRequest& request, CustomLevel& level, std::string& faults,
                         std::string* title) {
    level = CustomLevel{};
    if (title != nullptr) {
        title->clear();
    }
    switch (request.kind) {
    case LevelRequestKind::None:
        return true;
    case LevelRequestKind::Level:
        return FromLevel(request.level, level, faults, title);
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
