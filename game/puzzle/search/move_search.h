// Best-first search for a shortest solution from a puzzle position, through the game's own
// rules, resumable in slices so it can run between frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/search/position_table.h"

enum class SearchStatus {
    Running,    // more slices are needed
    Solved,     // a shortest solution was found
    NoSolution, // every position up to maxDepth moves was searched, none is solved
    Exceeded,   // the node budget ran out first
    Refused,    // the start holds a cell value no level has: nothing is searched
};

struct SearchLimits {
    int maxDepth = 0;           // the longest solution looked for
    std::uint64_t maxNodes = 0; // moves played before giving up; 0 for no limit
};

// Every move is played through ListLegalMoves and PlayMove on the game-wide puzzle state.
// Positions are entered in order of their depth plus MovesLowerBound (move_bound.h), the deepest
// first among equals (A*): the bound never overestimates and a move lowers it by at most one, so
// when the positions of a sum are entered every shorter solution has been ruled out, each
// position is entered at its least depth, and the deepest-first order reaches a solution of that
// length without first entering every position of its sum. A search deepened one length at a
// time would enter the shorter sums again at each length. A position is dropped when its depth
// plus the bound exceeds maxDepth, so no solution within maxDepth is lost. Only a move of a kind
// that still needs moves can lower the bound, so a position's other moves all lead to the next
// sum or beyond: they are played at a second visit of the position at that sum, which a search
// that ends sooner never makes.
class MoveSearch {
  public:
    // Starts from the current puzzle state; a state that does not wait for a pick (phase 1) has
    // no solution. The moves left on the board are not looked at: maxDepth bounds the search.
    // A start whose playfield the position table cannot hold (a value of 21..255 in a cell that
    // is not wall, pad or glue: only a damaged file has one) is Refused at once, since searching
    // it would search another board.
    explicit MoveSearch(const SearchLimits& limits);

    // Plays at most nodes more moves (and takes at most nodes steps: moves played, positions
    // entered and sums moved on from) and returns the status. The board, the puzzle phase and
    // slots, the level numbers, the mouse state and gameSpeed are saved before and put back
    // after, so the game sees nothing of the search.
    SearchStatus Run(std::uint64_t nodes);

    SearchStatus Status() const { return status_; }
    // One shortest solution, when Solved.
    const std::vector<PuzzleMove>& Solution() const { return solution_; }
    // No solution has this many moves or fewer.
    int DepthCleared() const { return depthCleared_; }
    // After NoSolution: every solution has at least this many moves (a search with this maxDepth
    // is the first that can find one), or 0 when no search can: every position met was searched,
    // or cut for a kind with a single stone.
    int NextDepth() const { return nextDepth_; }
    std::uint64_t Nodes() const { return nodes_; }
    std::size_t Positions() const { return table_.Size(); }

  private:
    bool Step();
    void PlayNextMove();
    // Enters the next position of the current sum; false when the sum has none left.
    bool EnterNext();
    // Moves on to the next sum that holds positions; false when the search has ended.
    bool NextSum();
    // Adds a position met at depth whose depth plus bound is sum, or moves it to the shorter way.
    void Open(std::uint32_t index, int depth, int sum);
    void Push(std::uint32_t entry, int depth, int sum);
    void Solve(std::vector<PuzzleMove> solution);
    void Enter(std::uint32_t index);
    // Keeps the moves of the entered position that its visit plays: on the first, those that can
    // lower the bound; on the later one, the others.
    void KeepMovesThatCanLead(bool later);
    // A position depth moves from the start was cut: it could be part of a solution that long.
    void NoteCut(int depth);
    std::vector<PuzzleMove> PathTo(std::uint32_t index) const;

    SearchLimits limits_;
    PuzzleSnapshot base_; // the start, with moves that never run out
    PositionTable table_;
    std::vector<std::uint8_t> key_;
    PuzzleSnapshot position_{};

    // open_[sum][depth]: positions still to enter, by depth plus bound and by depth.
    std::vector<std::vector<std::vector<std::uint32_t>>> open_;
    std::vector<std::uint8_t> depths_; // least depth met, by table index
    int sum_ = 0;                      // the depth plus bound of the positions now entered
    int depth_ = 0;                    // moves from the start to the position entered last
    std::uint32_t current_ = 0;        // the position entered last
    std::vector<PuzzleMove> moves_;
    std::size_t moveIndex_ = 0; // next move of moves_ to play
    // A solution longer than the sum now entered: kept until every shorter one is ruled out.
    std::vector<PuzzleMove> pending_;

    SearchStatus status_ = SearchStatus::Running;
    std::vector<PuzzleMove> solution_;
    int depthCleared_ = 0;
    int nextDepth_ = 0;
    std::uint64_t nodes_ = 0;
};
