// The move search's transposition table: each position met, packed, with the move to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board.h"

// Positions are the playfield only: the search keeps each position at the least depth it has met
// it, so the moves left never need to be part of the key.
// Walls, pads and glue never change in play, so only the cells that start empty or hold a piece
// are stored; each as a small code (empty, block, or one of the level's stone kinds), 4 bits
// wide when there are at most 16 codes, else 8.
class PositionTable {
  public:
    static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

    // Takes the layout of the level: playfield row by row as in a level file.
    explicit PositionTable(const std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize>& cells);

    std::size_t KeyBytes() const { return keyBytes_; }
    // Packs the playfield of b into key (KeyBytes() bytes). False when a cell holds a value the
    // level never had, which play cannot produce.
    bool Pack(const Board& b, std::uint8_t* key) const;
    // Writes the stored cells of key into b's playfield and recounts b.stones.
    void Unpack(const std::uint8_t* key, Board& b) const;

    // Adds the position unless it is known. Returns its index; isNew tells which case it was.
    std::uint32_t Insert(const std::uint8_t* key, std::uint32_t parent, const PuzzleMove& move,
                         bool& isNew);
    // Records a shorter way to a known position: its new parent and the move from there.
    void Relink(std::uint32_t index, std::uint32_t parent, const PuzzleMove& move);

    std::size_t Size() const { return parents_.size(); }
    const std::uint8_t* Key(std::uint32_t index) const {
        return keyPages_[index / kKeysPerPage].get() +
               static_cast<std::size_t>(index % kKeysPerPage) * keyBytes_;
    }
    std::uint32_t Parent(std::uint32_t index) const { return parents_[index]; }
    PuzzleMove MoveTo(std::uint32_t index) const;

  private:
    // Keys live in pages that never move, so the table grows without copying what it holds.
    static constexpr std::uint32_t kKeysPerPage = 4096;

    static std::uint32_t Hash(const std::uint8_t* key, std::size_t bytes);
    // The entry holding key in slots, or 0; free is the slot where the probe ended.
    std::uint32_t Find(const std::vector<std::uint32_t>& slots, const std::uint8_t* key,
                       std::uint32_t hash, std::size_t& free) const;
    void Grow();
    void MigrateSome();

    std::vector<std::uint8_t> variableCells_; // flat index 14 * column + row of each stored cell
    std::array<std::uint8_t, 256> codeOf_{};  // cell value -> code + 1, 0 for none
    std::vector<std::uint8_t> valueOf_;       // code -> cell value
    bool wide_ = false;                       // 8-bit codes instead of 4-bit
    std::size_t keyBytes_ = 0;

    std::vector<std::unique_ptr<std::uint8_t[]>> keyPages_;
    std::deque<std::uint32_t> parents_;
    std::deque<std::uint16_t> moves_;
    std::deque<std::uint32_t> hashes_;
    // Open addressing, index + 1 per slot, 0 for a free one. When the slots fill up, twice as
    // many are taken and the entries move over a few per insertion, so no single insertion
    // rehashes the whole table; until then oldSlots_ still finds the entries not yet moved.
    std::vector<std::uint32_t> slots_;
    std::vector<std::uint32_t> oldSlots_;
    std::uint32_t moved_ = 0;  // entries below this index are in slots_
    std::uint32_t toMove_ = 0; // entries that were in oldSlots_ when it was replaced
};
