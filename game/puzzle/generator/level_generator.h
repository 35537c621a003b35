// Generated levels: a seeded terrain filled with stones a group at a time until the move search
// proves the least number of moves asked for, kept only when the puzzle is sharp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/level_code.h"
#include "game/puzzle/search/move_search.h"

// The least numbers of moves a generated level can be asked for, and the usual one.
inline constexpr int kMinGeneratedLeast = 3;
inline constexpr int kMaxGeneratedLeast = 10;
inline constexpr int kDefaultGeneratedLeast = 6;

// A sharp level: at most this share (in percent) of the first moves still leads to a solution
// within the least. Plain levels, solved by one move per group in any order, keep most of them.
inline constexpr int kMaxGoodFirstMovePercent = 25;

// A small generator of pseudo-random numbers with the same sequence on every platform and
// compiler (the standard library's distributions differ between implementations).
class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    // A number in 0..count-1; count must not be 0.
    std::uint32_t Below(std::uint32_t count);

  private:
    std::uint64_t state_;
};

struct GeneratedLevel {
    std::array<std::uint8_t, kCodeCells> cells{}; // row by row, as in a level file
    int least = 0;                                // proven: no solution is shorter
    std::vector<PuzzleMove> solution;             // one shortest solution
    int goodFirstMoves = 0;                       // first moves that still solve within least
    int firstMoves = 0;                           // legal first moves of the start
};

enum class GeneratorStatus {
    Running, // more slices are needed
    Done,    // Level() holds the level
    Failed,  // no level found within kMaxGeneratorCandidates terrains
};

// Terrains tried before a seed is given up (no seed and least in range has needed it).
inline constexpr int kMaxGeneratorCandidates = 4000;

// The generator runs in slices like the hint's search, so the game can draw between them; every
// choice comes from the seed and every search is bounded by moves played, not by time, so a seed
// and a least give the same level on every run and machine.
//
// A candidate: a walled hollow with an uneven floor. Groups of two or three stones of one of
// 2 + least / 2 kinds go on random supported cells with no stone of their kind in their column or
// the ones beside it (so each stone needs a move, and the search's bound stays tight); a group
// stays only while the level can still be solved within the least, proven by a search for a
// shortest solution, until its proven least is the one asked for.
// A few groups in a row that fail (or need too large a search) give the terrain up. The
// candidate is kept when every stone kind is moved by the player in the shortest solution and at
// most kMaxGoodFirstMovePercent of its first moves still solve within the least.
// The searches play moves on the game-wide puzzle state and put it back, as the hint does.
class LevelGenerator {
  public:
    LevelGenerator(std::uint32_t seed, int least);
    ~LevelGenerator();
    LevelGenerator(const LevelGenerator&) = delete;
    LevelGenerator& operator=(const LevelGenerator&) = delete;

    // Plays about nodes more moves of searching (at least one step) and returns the status.
    GeneratorStatus Run(std::uint64_t nodes);
    GeneratorStatus Status() const { return status_; }
    const GeneratedLevel& Level() const { return level_; }
    std::uint64_t Nodes() const { return nodes_; }
    int Candidates() const { return candidates_; }
    // Percent of the way to a level, for a progress bar: grows with the least proven so far.
    int Progress() const;

  private:
    enum class Stage { Terrain, Grow, GrowSearch, FirstMoves, FirstMoveSearch };

    void Step(std::uint64_t& budget);
    void NewTerrain();
    void Grow();
    void StartGrowSearch();
    void FinishGrowSearch();
    void StartFirstMoves();
    void NextFirstMove();
    void FinishFirstMoveSearch();
    bool PlaceStone(std::array<std::uint8_t, kCodeCells>& cells, std::uint8_t kind);
    bool EveryKindMoved() const;
    void Reject();

    SeededRandom random_;
    int least_;
    GeneratorStatus status_ = GeneratorStatus::Running;
    Stage stage_ = Stage::Terrain;
    std::unique_ptr<MoveSearch> search_;
    std::uint64_t nodes_ = 0;
    int candidates_ = 0;

    std::array<std::uint8_t, kCodeCells> cells_{}; // the candidate
    std::array<std::uint8_t, kCodeCells> trial_{}; // the candidate with one more group
    std::array<std::uint8_t, 8> kinds_{};
    int kindCount_ = 0;
    int stones_ = 0;
    int failedGroups_ = 0;
    int provenLeast_ = 0;
    std::vector<PuzzleMove> solution_;

    std::vector<PuzzleMove> firstMoves_;
    std::size_t firstMoveIndex_ = 0;
    int goodFirstMoves_ = 0;

    GeneratedLevel level_;
};

// Runs a generator to its end in one call.
GeneratorStatus GenerateLevel(std::uint32_t seed, int least, GeneratedLevel& level);

// The playfield on the game's board as a fresh phase-1 position with the given moves allowed.
void StartPlayfield(const std::array<std::uint8_t, kCodeCells>& cells, std::uint8_t moves);
