// Level codes: bit streams of the board in six-bit URL-safe characters, in two forms.
#include "game/puzzle/rules/level_code.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Character i of a code stands for the six-bit value i; CharValue is the reverse mapping, so both
// must list the same 64 characters in the same order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Lies outside the alphabet, so it cannot occur inside the board part, and its first occurrence
// splits the board from the title.
constexpr char kTitleMark = '.';
constexpr int kBitsPerChar = 6;

constexpr std::uint32_t kFormPacked = 0;
constexpr std::uint32_t kFormPrefix = 1;
// Two form bits can hold 0..3, so values 2 and 3 are read but refused as unknown forms.
constexpr int kFormBits = 2;
constexpr int kMovesBits = 8;

// Each cell is one of 21 values, wall through the last stone; anything from 21 up cannot be coded.
constexpr std::uint32_t kCellValues = CellLastStone + 1; // 0..20
constexpr int kGroupBits = 14;                           // 21^3 = 9261 < 2^14
// The prefix form stores only values 2..20, minus 2, so 0..18 fit in five bits; 19..31 are refused
// on reading.
constexpr int kPrefixValueBits = 5;
constexpr std::uint32_t kPrefixFirstValue = CellPad;

// The index of c in kAlphabet, or -1 for any other character, the title mark included.
int CharValue(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return 26 + (c - 'a');
    }
    if (c >= '0' && c <= '9') {
        return 52 + (c - '0');
    }
    if (c == '-') {
        return 62;
    }
    if (c == '_') {
        return 63;
    }
    return -1;
}

// Keeps one bit per byte, most significant first, and packs the bits into characters only when
// Text is called.
class BitWriter {
  public:
    // Writes the low bits of value from the top down: Put(5, 3) appends 1, 0, 1; any higher bits
    // of value are dropped.
    void Put(std::uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            bits_.push_back(static_cast<std::uint8_t>((value >> i) & 1u));
        }
    }
    std::size_t Size() const { return bits_.size(); }
    // The bits in characters, the last one filled with zero bits.
    std::string Text() const {
        std::string text;
        // Each run of six bits becomes one character; ten bits give two characters, the second
        // ending in two zero fill bits.
        for (std::size_t at = 0; at < bits_.size(); at += kBitsPerChar) {
            int value = 0;
            for (std::size_t i = at; i < at + kBitsPerChar; ++i) {
                value = 2 * value + (i < bits_.size() ? bits_[i] : 0);
            }
            text += kAlphabet[value];
        }
        return text;
    }

  private:
    std::vector<std::uint8_t> bits_;
};

// Reads bits from characters already checked to be in the alphabet.
class BitReader {
  public:
    explicit BitReader(std::string_view text) : text_(text) {}
    // False when the text ends first.
    bool Take(int bits, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < bits; ++i) {
            // On running out, value holds the bits read so far and at_ stays at the end, so
            // Position then names the character just past the text.
            if (at_ >= text_.size() * kBitsPerChar) {
                return false;
            }
            // at_ counts bits from the start; bit at_ lies in character at_ / 6 at shift 5 - at_ %
            // 6, so bit 7 is the second most significant bit of the second character.
            const int c = CharValue(text_[at_ / kBitsPerChar]);
            const int shift = kBitsPerChar - 1 - static_cast<int>(at_ % kBitsPerChar);
            value = 2 * value + static_cast<std::uint32_t>((c >> shift) & 1);
            ++at_;
        }
        return true;
    }
    // The 1-based position of the character holding the next bit.
    std::size_t Position() const { return at_ / kBitsPerChar + 1; }
    // Bits consumed so far; DecodeLevelCode derives from it how many characters the board used.
    std::size_t BitsTaken() const { return at_; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// Both forms begin with the same ten bits, so the decoder can read them before it knows which
// board layout follows.
void WriteHeader(BitWriter& out, std::uint32_t form, std::uint8_t moves) {
    out.Put(form, kFormBits);
    out.Put(moves, kMovesBits);
}

std::string PackedBoard(const CodedLevel& level) {
    BitWriter out;
    WriteHeader(out, kFormPacked, level.moves);
    // 144 cells make exactly 48 groups; cells 5, 1, 0 give 441 * 5 + 21 * 1 + 0 = 2226. The
    // largest group, 9260, fits in 14 bits, so this form costs 682 bits for every board.
    for (std::size_t i = 0; i < kCodeCells; i += 3) {
        out.Put(kCellValues * kCellValues * level.cells[i] + kCellValues * level.cells[i + 1] +
                    level.cells[i + 2],
                kGroupBits);
    }
    return out.Text();
}

std::string PrefixBoard(const CodedLevel& level) {
    BitWriter out;
    WriteHeader(out, kFormPrefix, level.moves);
    // A wall costs one bit, an empty cell two and any other value seven: a pad (2) is 11 00000,
    // the last stone (20) is 11 10010.
    for (const std::uint8_t cell : level.cells) {
        if (cell == CellWall) {
            out.Put(0, 1);
        } else if (cell == CellEmpty) {
            out.Put(2, 2);
        } else {
            out.Put(3, 2);
            out.Put(cell - kPrefixFirstValue, kPrefixValueBits);
        }
    }
    return out.Text();
}

// The same limits ReadTitle enforces, at most kMaxCodeTitle bytes each within 0x20..0x7E, so any
// title accepted here decodes back unchanged.
bool TitleAllowed(std::string_view title) {
    if (title.size() > kMaxCodeTitle) {
        return false;
    }
    for (const char c : title) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

// Records the fault and returns false, so each check can end with return Fail(...).
bool Fail(CodeFault& fault, std::size_t position, std::string reason) {
    fault.position = position;
    fault.reason = std::move(reason);
    return false;
}

// Every cell of a group gets the position of the character that holds the group's first bit.
bool ReadPacked(BitReader& in, CodedLevel& level, CodeFault& fault,
                std::array<std::size_t, kCodeCells>* positions) {
    for (std::size_t i = 0; i < kCodeCells; i += 3) {
        const std::size_t position = in.Position();
        std::uint32_t group = 0;
        if (!in.Take(kGroupBits, group)) {
            return Fail(fault, in.Position(), "the code ends inside the board");
        }
        // Fourteen bits reach 16383, but only groups below 9261 name three cells; this fault
        // points at the group's first character.
        if (group >= kCellValues * kCellValues * kCellValues) {
            return Fail(fault, position, "cells out of range");
        }
        level.cells[i] = static_cast<std::uint8_t>(group / (kCellValues * kCellValues));
        level.cells[i + 1] = static_cast<std::uint8_t>(group / kCellValues % kCellValues);
        level.cells[i + 2] = static_cast<std::uint8_t>(group % kCellValues);
        if (positions != nullptr) {
            (*positions)[i] = (*positions)[i + 1] = (*positions)[i + 2] = position;
        }
    }
    return true;
}

bool ReadPrefix(BitReader& in, CodedLevel& level, CodeFault& fault,
                std::array<std::size_t, kCodeCells>* positions) {
    for (std::size_t i = 0; i < kCodeCells; ++i) {
        // Taken before the cell's first bit, so a range fault names where that cell begins, while
        // a cut-short fault names the character just past the text.
        const std::size_t position = in.Position();
        if (positions != nullptr) {
            (*positions)[i] = position;
        }
        std::uint32_t bit = 0;
        if (!in.Take(1, bit)) {
            return Fail(fault, in.Position(), "the code ends inside the board");
        }
        if (bit == 0) {
            level.cells[i] = CellWall;
            continue;
        }
        if (!in.Take(1, bit)) {
            return Fail(fault, in.Position(), "the code ends inside the board");
        }
        if (bit == 0) {
            level.cells[i] = CellEmpty;
            continue;
        }
        std::uint32_t value = 0;
        if (!in.Take(kPrefixValueBits, value)) {
            return Fail(fault, in.Position(), "the code ends inside the board");
        }
        // Five bits can give up to 31; values 19..31 would make cells 21..33 and are refused.
        if (value + kPrefixFirstValue >= kCellValues) {
            return Fail(fault, position, "cell value out of range");
        }
        level.cells[i] = static_cast<std::uint8_t>(value + kPrefixFirstValue);
    }
    return true;
}

// The title's characters hold its bytes, eight bits each, with zero fill bits.
bool ReadTitle(std::string_view text, std::size_t offset, std::string& title, CodeFault& fault) {
    BitReader in(text);
    // The whole bytes the title's bits can hold: 3 characters (18 bits) hold 2 bytes plus 2 fill
    // bits; a 64-byte title takes 86 characters, and 87 already count as 65 bytes.
    const std::size_t bytes = text.size() * kBitsPerChar / 8;
    if (bytes > kMaxCodeTitle) {
        return Fail(fault, offset + 1,
                    "the title is longer than " + std::to_string(kMaxCodeTitle) + " characters");
    }
    for (std::size_t i = 0; i < bytes; ++i) {
        const std::size_t position = offset + in.Position();
        std::uint32_t byte = 0;
        // Cannot run short, since bytes * 8 never exceeds the title's bits.
        in.Take(8, byte);
        if (byte < 0x20 || byte > 0x7E) {
            return Fail(fault, position, "the title holds a character that is not printable");
        }
        title += static_cast<char>(byte);
    }
    std::uint32_t rest = 0;
    const std::size_t fillBits = text.size() * kBitsPerChar - bytes * 8;
    // Five characters give 30 bits: 3 bytes and 6 left over, a whole character that the encoder
    // would never have written.
    if (fillBits >= kBitsPerChar) {
        return Fail(fault, offset + text.size(), "the title's last character holds no byte");
    }
    in.Take(static_cast<int>(fillBits), rest);
    if (rest != 0) {
        return Fail(fault, offset + text.size(), "the title's fill bits are not zero");
    }
    return true;
}

} // namespace

std::string EncodeLevelCode(const CodedLevel& level) {
    for (const std::uint8_t cell : level.cells) {
        // Values of 21 and above have no packed or prefix code, so the whole code is refused as
        // empty text.
        if (cell >= kCellValues) {
            return "";
        }
    }
    if (!TitleAllowed(level.title)) {
        return "";
    }
    const std::string packed = PackedBoard(level);
    const std::string prefix = PrefixBoard(level);
    // Strict comparison: on a tie the packed form is kept.
    std::string code = prefix.size() < packed.size() ? prefix : packed;
    if (!level.title.empty()) {
        BitWriter title;
        for (const char c : level.title) {
            // The title bits go into a writer of their own, so they start on a fresh character
            // after the mark, whatever the board's fill.
            title.Put(static_cast<std::uint8_t>(c), 8);
        }
        code += kTitleMark;
        code += title.Text();
    }
    return code;
}

bool DecodeLevelCode(std::string_view code, CodedLevel& level, CodeFault& fault,
                     std::array<std::size_t, kCodeCells>* cellPositions) {
    // Reset first so that ReadTitle appends to an empty title and nothing from the caller's
    // earlier level mixes in.
    level = CodedLevel{};
    const std::size_t mark = code.find(kTitleMark);
    // Without a mark, npos takes the whole code as the board part.
    const std::string_view boardPart = code.substr(0, mark);
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Only the first '.' is exempt; any later one is reported as a character outside the
        // alphabet.
        if (i != mark && CharValue(code[i]) < 0) {
            // Visible characters are quoted; space, control bytes and bytes above 0x7E are shown
            // by number.
            const std::string shown =
                code[i] >= 0x21 && code[i] <= 0x7E
                    ? std::string("'") + code[i] + "'"
                    : "a byte " + std::to_string(static_cast<unsigned char>(code[i]));
            return Fail(fault, i + 1, shown + " is not a code character");
        }
    }
    if (boardPart.empty()) {
        return Fail(fault, 1, "the code is empty");
    }
    BitReader in(boardPart);
    std::uint32_t form = 0;
    std::uint32_t moves = 0;
    // boardPart holds at least one character, six bits, so the two form bits are always there.
    in.Take(kFormBits, form);
    if (form != kFormPacked && form != kFormPrefix) {
        return Fail(fault, 1, "not a level code of a known form");
    }
    // A single character holds the form and only four of the eight moves bits, so it ends here.
    if (!in.Take(kMovesBits, moves)) {
        return Fail(fault, in.Position(), "the code ends before its board");
    }
    level.moves = static_cast<std::uint8_t>(moves);
    const bool read = form == kFormPacked ? ReadPacked(in, level, fault, cellPositions)
                                          : ReadPrefix(in, level, fault, cellPositions);
    if (!read) {
        return false;
    }
    // Characters the board's bits reached, rounded up: the 682 bits of the packed form use 114
    // characters.
    const std::size_t used = (in.BitsTaken() + kBitsPerChar - 1) / kBitsPerChar;
    if (boardPart.size() > used) {
        const std::size_t extra = boardPart.size() - used;
        return Fail(fault, used + 1,
                    std::to_string(extra) + (extra == 1 ? " character" : " characters") +
                        " after the board's end");
    }
    std::uint32_t fill = 0;
    // Fewer than six bits, the unused tail of the last character; they must be zero as the writer
    // leaves them, so each board has just one code in each form.
    const std::size_t fillBits = used * kBitsPerChar - in.BitsTaken();
    in.Take(static_cast<int>(fillBits), fill);
    if (fill != 0) {
        return Fail(fault, used, "the board's fill bits are not zero");
    }
    // With no mark the board is the whole code; with a mark a non-empty title must follow.
    if (mark == std::string_view::npos) {
        return true;
    }
    const std::string_view title = code.substr(mark + 1);
    if (title.empty()) {
        return Fail(fault, mark + 1, "'.' without a title after it");
    }
    return ReadTitle(title, mark + 1, level.title, fault);
}

// Checks the characters only, so it accepts text that DecodeLevelCode may still refuse, such as
// two marks or an unknown form.
bool LooksLikeLevelCode(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c != kTitleMark && CharValue(c) < 0) {
            return false;
        }
    }
    return true;
}
