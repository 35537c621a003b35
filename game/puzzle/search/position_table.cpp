// Packing playfields into short keys and keeping them in an open-addressing hash set.
#include "game/puzzle/search/position_table.h"

#include <cstring>

namespace {

// The slot count must stay a power of two, because Find and MigrateSome wrap with size - 1 as a
// mask; Grow only ever doubles it.
constexpr std::size_t kFirstSlots = 1u << 12;
// Each coordinate of a packed move takes 4 bits, so column, row and goal column come back
// unchanged from MoveTo only when each is 0..15.
constexpr int kCoordinateBits = 4;

// Example: column 3, row 5, goal column 7 pack as (3 << 8) | (5 << 4) | 7 = 0x357.
std::uint16_t PackMove(const PuzzleMove& move) {
    return static_cast<std::uint16_t>((move.column << (2 * kCoordinateBits)) |
                                      (move.row << kCoordinateBits) | move.goalColumn);
}

} // namespace

PositionTable::PositionTable(
    const std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize>& cells) {
    // Codes 0 and 1 are always empty and block; stone kinds follow in rising value, and only those
    // the layout holds, so a level with few kinds keeps 4-bit codes.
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
        // Stored as code + 1 so that 0 marks a value the level lacks: with two stone kinds
        // present, the higher gets codeOf_ 4 and is packed as 3.
        codeOf_[valueOf_[code]] = static_cast<std::uint8_t>(code + 1);
    }
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            const std::uint8_t value =
                cells[static_cast<std::size_t>(kPlayfieldSize * (row - 1) + (column - 1))];
            // Only cells that are empty or movable at the start are stored; Unpack never writes
            // the others, so walls, pads and glue keep whatever the board holds. The layout is
            // read row by row from index 0, while the board index uses 1-based column and row.
            if (value == CellEmpty || IsMovable(value)) {
                variableCells_.push_back(static_cast<std::uint8_t>(kBoardSize * column + row));
            }
        }
    }
    wide_ = valueOf_.size() > 16;
    // Example: 11 stored cells in 4-bit codes take (11 + 1) / 2 = 6 bytes, and the high half of
    // the last byte is always 0.
    keyBytes_ = wide_ ? variableCells_.size() : (variableCells_.size() + 1) / 2;
    if (keyBytes_ == 0) {
        keyBytes_ = 1;
    }
    slots_.assign(kFirstSlots, 0);
}

bool PositionTable::Pack(const Board& b, std::uint8_t* key) const {
    // Clearing is needed because 4-bit codes are ORed into place; it also keeps the unused
    // half-byte zero, so equal playfields give equal bytes for Hash and memcmp.
    std::memset(key, 0, keyBytes_);
    const std::uint8_t* flat = &b.cells[0][0];
    for (std::size_t i = 0; i < variableCells_.size(); ++i) {
        const std::uint8_t code = codeOf_[flat[variableCells_[i]]];
        // The key is then only partly written and must not be inserted.
        if (code == 0) {
            return false;
        }
        const auto stored = static_cast<std::uint8_t>(code - 1);
        if (wide_) {
            key[i] = stored;
        } else {
            // Even cells go in the low half of a byte, odd cells in the high half.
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
    b.stones = static_cast<std::uint8_t>(stones);
}

std::uint32_t PositionTable::Hash(const std::uint8_t* key, std::size_t bytes) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < bytes; ++i) {
        hash = (hash ^ key[i]) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::uint32_t PositionTable::Find(const std::vector<std::uint32_t>& slots, const std::uint8_t* key,
                                  std::uint32_t hash, std::size_t& free) const {
    const std::size_t mask = slots.size() - 1;
    // The probe ends because the table is kept at most half full, so an empty slot always lies
    // ahead; with no deletions, the first empty slot proves the key absent.
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = slots[slot];
        if (entry == 0) {
            free = slot;
            return 0;
        }
        const std::uint32_t index = entry - 1;
        if (hashes_[index] == hash && std::memcmp(Key(index), key, keyBytes_) == 0) {
            return entry;
        }
    }
}

std::uint32_t PositionTable::Insert(const std::uint8_t* key, std::uint32_t parent,
                                    const PuzzleMove& move, bool& isNew) {
    // Keeps slots_ at most half full: with 4096 slots, the 2049th entry finds 2 * 2049 > 4096 and
    // doubles the table to 8192 first.
    if (2 * (parents_.size() + 1) > slots_.size()) {
        Grow();
    }
    // Migration runs before the probe, because moving entries after it could fill the free slot
    // found for the new entry.
    MigrateSome();
    const std::uint32_t hash = Hash(key, keyBytes_);
    std::size_t free = 0;
    std::size_t unused = 0;
    std::uint32_t entry = Find(slots_, key, hash, free);
    // An entry not yet moved is only in oldSlots_; that probe's free slot goes unused, as new
    // entries go into slots_.
    if (entry == 0 && !oldSlots_.empty()) {
        entry = Find(oldSlots_, key, hash, unused);
    }
    if (entry != 0) {
        isNew = false;
        return entry - 1;
    }
    const auto index = static_cast<std::uint32_t>(parents_.size());
    // A new page starts every kKeysPerPage entries; earlier keys, and the pointers Key returns,
    // stay where they are.
    if (index % kKeysPerPage == 0) {
        keyPages_.push_back(std::make_unique<std::uint8_t[]>(kKeysPerPage * keyBytes_));
    }
    std::memcpy(keyPages_.back().get() + static_cast<std::size_t>(index % kKeysPerPage) * keyBytes_,
                key, keyBytes_);
    parents_.push_back(parent);
    moves_.push_back(PackMove(move));
    hashes_.push_back(hash);
    // Stored as index + 1 so that 0 keeps meaning a free slot.
    slots_[free] = index + 1;
    isNew = true;
    return index;
}

// The key and its hash stay the same, so the entry keeps its slot.
void PositionTable::Relink(std::uint32_t index, std::uint32_t parent, const PuzzleMove& move) {
    parents_[index] = parent;
    moves_[index] = PackMove(move);
}

void PositionTable::Grow() {
    // The previous growth has finished moving by now (two entries per insertion, and as many
    // insertions as it had entries); the loop only makes that certain.
    while (moved_ < toMove_) {
        MigrateSome();
    }
    // The current slots become the old table and a fresh one of twice the size is taken; every
    // entry present now, indices 0..toMove_ - 1, is to move.
    oldSlots_.swap(slots_);
    slots_.assign(oldSlots_.size() * 2, 0);
    moved_ = 0;
    toMove_ = static_cast<std::uint32_t>(parents_.size());
}

void PositionTable::MigrateSome() {
    constexpr std::uint32_t kMovesPerInsertion = 2;
    const std::size_t mask = slots_.size() - 1;
    // Entries move in index order using the hash kept for each, so no key is hashed again. An
    // entry not yet moved is absent from slots_, so no duplicate check is needed; entries inserted
    // since Grow lie at toMove_ or above and are already there.
    for (std::uint32_t n = 0; n < kMovesPerInsertion && moved_ < toMove_; ++n, ++moved_) {
        std::size_t slot = hashes_[moved_] & mask;
        while (slots_[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots_[slot] = moved_ + 1;
    }
    // Once all entries have moved, the old slots are released, so Insert stops probing them.
    if (moved_ == toMove_ && !oldSlots_.empty()) {
        std::vector<std::uint32_t>().swap(oldSlots_);
    }
}

PuzzleMove PositionTable::MoveTo(std::uint32_t index) const {
    const std::uint16_t packed = moves_[index];
    constexpr int mask = (1 << kCoordinateBits) - 1;
    return PuzzleMove{(packed >> (2 * kCoordinateBits)) & mask, (packed >> kCoordinateBits) & mask,
                      packed & mask};
}
