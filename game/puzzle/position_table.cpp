// Packing playfields into short keys and keeping them in an open-addressing hash set.
#include "game/puzzle/position_table.h"

#include <cstring>

namespace {

// A power of two, as every size after doubling is: probing wraps with size - 1 as a mask.
constexpr std::size_t kFirstSlots = 1u << 12;
constexpr int kCoordinateBits = 4;

// Packs a move into 12 bits, 4 per coordinate: 3,5>7 gives 0x357; MoveTo unpacks it.
std::uint16_t PackMove(const PuzzleMove& move) {
    return static_cast<std::uint16_t>((move.column << (2 * kCoordinateBits)) |
                                      (move.row << kCoordinateBits) | move.goalColumn);
}

} // namespace

PositionTable::PositionTable(
    const std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize>& cells) {
    // Code 0 is empty and code 1 is block, then one code for each stone kind in the starting
    // playfield, in value order.
    valueOf_.push_back(CellEmpty);
    valueOf_.push_back(CellBlock);
    for (std::uint8_t value = CellFirstStone; value <= CellLastStone; ++value) {
        bool present = false;
        for (const std::uint8_t cell : cells) {
            present = present || cell == value;
        }
        if (present) {
            valueOf_.push_back(value);
        }
    }
    for (std::size_t code = 0; code < valueOf_.size(); ++code) {
        // Stores code + 1, so 0 marks a value that has no code.
        codeOf_[valueOf_[code]] = static_cast<std::uint8_t>(code + 1);
    }
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            const std::uint8_t value =
                cells[static_cast<std::size_t>(kPlayfieldSize * (row - 1) + (column - 1))];
            // Only empty and movable cells go into a key; each is kept as its offset kBoardSize *
            // column + row into the flattened cells array, and Unpack leaves every other cell as
            // it finds it.
            if (value == CellEmpty || IsMovable(value)) {
                variableCells_.push_back(static_cast<std::uint8_t>(kBoardSize * column + row));
            }
        }
    }
    // Up to 16 codes fit a 4-bit nibble, two cells to a byte (40 cells take 20 bytes); more codes
    // take a byte per cell.
    wide_ = valueOf_.size() > 16;
    keyBytes_ = wide_ ? variableCells_.size() : (variableCells_.size() + 1) / 2;
    // At least one byte, so a playfield with no variable cells still has a key to hash, store and
    // compare.
    if (keyBytes_ == 0) {
        keyBytes_ = 1;
    }
    slots_.assign(kFirstSlots, 0);
}

bool PositionTable::Pack(const Board& b, std::uint8_t* key) const {
    // Zeroed first because narrow keys are built by OR-ing nibbles in.
    std::memset(key, 0, keyBytes_);
    const std::uint8_t* flat = &b.cells[0][0];
    for (std::size_t i = 0; i < variableCells_.size(); ++i) {
        const std::uint8_t code = codeOf_[flat[variableCells_[i]]];
        // A value the table has no code for makes the board unpackable; MoveSearch then drops that
        // position.
        if (code == 0) {
            return false;
        }
        const auto stored = static_cast<std::uint8_t>(code - 1);
        if (wide_) {
            key[i] = stored;
        } else {
            // Even cells take the low nibble and odd cells the high one.
            key[i / 2] = static_cast<std::uint8_t>(key[i / 2] | (stored << (4 * (i % 2))));
        }
    }
    return true;
}

void PositionTable::Unpack(const std::uint8_t* key, Board& b) const {
    std::uint8_t* flat = &b.cells[0][0];
    int stones = 0;
    for (std::size_t i = 0; i < variableCells_.size(); ++i) {
        const auto code =
            static_cast<std::uint8_t>(wide_ ? key[i] : (key[i / 2] >> (4 * (i % 2))) & 0x0F);
        const std::uint8_t value = valueOf_[code];
        flat[variableCells_[i]] = value;
        if (CountsAsStone(value)) {
            ++stones;
        }
    }
    // The stone count is rebuilt from the unpacked cells; stones outside the variable cells are
    // not counted.
    b.stones = static_cast<std::uint8_t>(stones);
}

std::uint64_t PositionTable::Hash(const std::uint8_t* key) const {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < keyBytes_; ++i) {
        hash = (hash ^ key[i]) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    return hash;
}

std::uint32_t PositionTable::Insert(const std::uint8_t* key, std::uint32_t parent,
                                    const PuzzleMove& move, bool& isNew) {
    // Doubles before the table would pass half full: with 4096 slots, the insert that would make
    // entry 2049 grows first. An empty slot is thus always left, which ends every probe.
    if (2 * (parents_.size() + 1) > slots_.size()) {
        Grow();
    }
    const std::uint64_t hash = Hash(key);
    // The high half is kept beside each entry so most mismatches are rejected without comparing
    // keys; the slot comes from the low bits.
    const auto shortHash = static_cast<std::uint32_t>(hash >> 32);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = slots_[slot];
        if (entry == 0) {
            const auto index = static_cast<std::uint32_t>(parents_.size());
            keys_.insert(keys_.end(), key, key + keyBytes_);
            parents_.push_back(parent);
            moves_.push_back(PackMove(move));
            hashes_.push_back(shortHash);
            // Slots hold index + 1, keeping 0 for an empty slot.
            slots_[slot] = index + 1;
            isNew = true;
            return index;
        }
        const std::uint32_t index = entry - 1;
        if (hashes_[index] == shortHash && std::memcmp(Key(index), key, keyBytes_) == 0) {
            isNew = false;
            return index;
        }
    }
}

void PositionTable::Grow() {
    // Rehashes each stored key into twice the slots; keys are all different, so each only needs
    // the first empty slot from its home.
    std::vector<std::uint32_t> slots(slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t index = 0; index < parents_.size(); ++index) {
        std::size_t slot = Hash(Key(index)) & mask;
        while (slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = index + 1;
    }
    slots_.swap(slots);
}

// Reverses PackMove, taking 4 bits for each of column, row and goal column.
PuzzleMove PositionTable::MoveTo(std::uint32_t index) const {
    const std::uint16_t packed = moves_[index];
    constexpr int mask = (1 << kCoordinateBits) - 1;
    return PuzzleMove{(packed >> (2 * kCoordinateBits)) & mask, (packed >> kCoordinateBits) & mask,
                      packed & mask};
}
