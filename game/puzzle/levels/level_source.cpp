// Reading level sources: comments, the keys title, moves and solution, and the 12 board rows.
#include "game/puzzle/levels/level_source.h"

#include <algorithm>
#include <cstddef>

#include "game/puzzle/levels/decimal.h"
#include "game/puzzle/levels/move_notation.h"

namespace {

// A value handled like a character CellFromChar rejects: ReadRow reports it and puts a wall in its
// place.
constexpr std::uint8_t kUnknownCell = 255;
// More digits than any sensible count; longer numbers are refused before they could overflow.
constexpr std::size_t kMaxNumberDigits = 6;

// No '\n' here: the text is already split into lines on it, and Trim removes a '\r' left at a
// line's end.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The key of a "key: value" line (lower-case letters before the first colon), or empty.
std::string_view KeyOf(std::string_view line) {
    // Only lower-case letters followed at once by a colon make a key: "title: x" gives "title",
    // while "Title:", ":x" or "moves" give empty and are read as board rows.
    std::size_t length = 0;
    while (length < line.size() && line[length] >= 'a' && line[length] <= 'z') {
        ++length;
    }
    if (length == 0 || length >= line.size() || line[length] != ':') {
        return {};
    }
    return line.substr(0, length);
}

// The whole of text as a count of at most kMaxNumberDigits digits.
bool ParseCount(std::string_view text, int& value) {
    // The whole text must be used up: "12a" fails, and so does a seven-digit number, because only
    // six digits are taken and one is left.
    return TakeDecimal(text, kMaxNumberDigits, value) && text.empty();
}

// Fed one line at a time by ParseLevelSource and then Finish once; it writes into the level and
// the error list by reference, so both must outlive it.
class SourceReader {
  public:
    SourceReader(LevelSource& level, std::vector<LevelDiagnostic>& errors, MovesLine movesLine)
        : level_(level), errors_(errors), movesLine_(movesLine) {}

    void ReadLine(int lineNumber, std::string_view line) {
        // The comment is cut before trimming, so a ';' anywhere, even inside a title, drops the
        // rest of the line.
        const std::size_t comment = line.find(';');
        if (comment != std::string_view::npos) {
            line = line.substr(0, comment);
        }
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) {
            return;
        }
        // The 1-based column of the first non-space character, so "  ab" gives 3; diagnostics
        // without their own column point here.
        column_ = static_cast<int>(trimmed.data() - line.data()) + 1;
        const std::string_view key = KeyOf(trimmed);
        if (key.empty()) {
            ReadRow(lineNumber, trimmed);
        } else {
            const std::string_view rest = trimmed.substr(key.size() + 1);
            const std::string_view value = Trim(rest);
            // For "moves:  5" starting at column 1: 1, plus 6 for the key and colon, plus 2
            // skipped spaces, gives 9, the column of the '5'.
            valueColumn_ = column_ + static_cast<int>(key.size() + 1) +
                           static_cast<int>(value.data() - rest.data());
            ReadKey(lineNumber, key, value);
        }
    }

    void Finish(int lastLine) {
        // The end-of-text errors belong to no text on the line, so they point at its first column.
        column_ = 1;
        if (rows_ < kPlayfieldSize) {
            Error(lastLine, "the board has " + std::to_string(rows_) + " rows, expected " +
                                std::to_string(kPlayfieldSize));
        }
        // FirstTime records movesLine even when the value fails to parse, so a bad value is not
        // also reported as a missing line.
        if (level_.movesLine == 0 && movesLine_ == MovesLine::Required) {
            Error(lastLine, "no \"moves:\" line");
        }
    }

  private:
    void Error(int line, std::string message, int column = 0) {
        errors_.push_back(
            LevelDiagnostic{line, std::move(message), column != 0 ? column : column_});
    }

    void ReadRow(int lineNumber, std::string_view text) {
        // Rows past the last are reported but not stored, which keeps writes to cells inside the
        // board.
        if (rows_ == kPlayfieldSize) {
            Error(lineNumber, "more than " + std::to_string(kPlayfieldSize) + " board rows");
            return;
        }
        // Line and column are recorded before the width check, so a row of the wrong width can
        // still be located by later checks.
        level_.rowLines[static_cast<std::size_t>(rows_)] = lineNumber;
        level_.rowColumns[static_cast<std::size_t>(rows_)] = column_;
        if (text.size() != static_cast<std::size_t>(kPlayfieldSize)) {
            // Points just past the last usable cell: a row of 10 cells starting at column 1 gives
            // 11, and a row that is too long points at its first extra cell.
            const int at = column_ + static_cast<int>(std::min<std::size_t>(
                                         text.size(), static_cast<std::size_t>(kPlayfieldSize)));
            Error(lineNumber,
                  "board row " + std::to_string(rows_ + 1) + " has " + std::to_string(text.size()) +
                      " cells, expected " + std::to_string(kPlayfieldSize),
                  at);
        }
        // A short row fills only its own cells; the rest keep the value the fresh LevelSource gave
        // them at the start of parsing.
        const std::size_t width = text.size() < static_cast<std::size_t>(kPlayfieldSize)
                                      ? text.size()
                                      : static_cast<std::size_t>(kPlayfieldSize);
        for (std::size_t column = 0; column < width; ++column) {
            std::uint8_t value = 0;
            if (!CellFromChar(text[column], value) || value == kUnknownCell) {
                Error(lineNumber,
                      std::string("unknown cell character '") + text[column] + "' in column " +
                          std::to_string(column + 1),
                      column_ + static_cast<int>(column));
                // The wall gives the cell a known value, so reading and later rule checks go on
                // after the error.
                value = CellWall;
            }
            level_.cells[static_cast<std::size_t>(kPlayfieldSize * rows_) + column] = value;
        }
        ++rows_;
    }

    // The first occurrence records its line and is used; each repeat is reported with the first
    // line and ignored.
    bool FirstTime(int lineNumber, std::string_view key, int& seenLine) {
        if (seenLine != 0) {
            Error(lineNumber, "\"" + std::string(key) + ":\" repeated (first on line " +
                                  std::to_string(seenLine) + ")");
            return false;
        }
        seenLine = lineNumber;
        return true;
    }

    void ReadKey(int lineNumber, std::string_view key, std::string_view value) {
        if (key == "title") {
            if (FirstTime(lineNumber, key, titleLine_)) {
                level_.title = std::string(value);
            }
        } else if (key == "moves") {
            if (FirstTime(lineNumber, key, level_.movesLine) && !ParseCount(value, level_.moves)) {
                Error(lineNumber,
                      "moves must be a whole number, not \"" + std::string(value) + "\"",
                      valueColumn_);
            }
        } else if (key == "solution") {
            if (FirstTime(lineNumber, key, level_.solutionLine)) {
                ReadSolution(lineNumber, value);
            }
        } else {
            Error(lineNumber,
                  "unknown key \"" + std::string(key) + ":\" (known: title, moves, solution)");
        }
    }

    void ReadSolution(int lineNumber, std::string_view value) {
        // Kept to give each bad move the column where it starts within the value.
        const char* const start = value.data();
        while (!value.empty()) {
            std::size_t end = 0;
            // Moves are separated by any run of spaces or tabs; the Trim below skips the run
            // before the next move.
            while (end < value.size() && !IsSpace(value[end])) {
                ++end;
            }
            PuzzleMove move{};
            if (ParseMove(value.substr(0, end), move)) {
                level_.solution.push_back(move);
            } else {
                Error(lineNumber,
                      "bad move \"" + std::string(value.substr(0, end)) +
                          "\" (write column,row>goal, each 1..12)",
                      valueColumn_ + static_cast<int>(value.data() - start));
            }
            value = Trim(value.substr(end));
        }
        // Reported both for an empty value and when every listed move was bad.
        if (level_.solution.empty()) {
            Error(lineNumber, "the solution lists no moves");
        }
    }

    LevelSource& level_;
    std::vector<LevelDiagnostic>& errors_;
    MovesLine movesLine_;
    int column_ = 1;      // the column where the line's text begins
    int valueColumn_ = 1; // the column where a key's value begins
    int rows_ = 0;
    int titleLine_ = 0;
};

} // namespace

// Rebuilt from the stored cells, so an unknown character comes back as the wall it was replaced
// with.
std::vector<std::string> LevelSource::Rows() const {
    std::vector<std::string> rows;
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        std::string text;
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            text += CellChar(CellAt(column, row));
        }
        rows.push_back(text);
    }
    return rows;
}

bool ParseLevelSource(std::string_view text, LevelSource& level,
                      std::vector<LevelDiagnostic>& errors, MovesLine movesLine) {
    // Reset first so that nothing from an earlier parse into the same object remains.
    level = LevelSource{};
    const std::size_t errorsBefore = errors.size();
    SourceReader reader(level, errors, movesLine);
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        // A final '\n' does not add an empty line, because the loop ends once the text is empty.
        const std::size_t end = text.find('\n');
        reader.ReadLine(lineNumber, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    // The last line number read, or 0 for an empty text, is where missing rows or a missing moves
    // line are reported.
    reader.Finish(lineNumber);
    return errors.size() == errorsBefore;
}
