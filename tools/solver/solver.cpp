// Breadth-first search through PlayMove with a transposition table and a lower-bound cut.
#include "tools/solver/solver.h"

#include <chrono>

#include "game/puzzle/puzzle_update.h"
#include "tools/solver/level_start.h"
#include "tools/solver/move_bound.h"
#include "tools/solver/position_table.h"

namespace {

// Large enough that the counter never stops a search: the depth is bounded by the search.
constexpr std::uint8_t kSearchMoves = 255;
// How many moves are played between two looks at the clock.
constexpr std::uint64_t kClockInterval = 256;

class Search {
  public:
    Search(const LevelSource& level, const SolveLimits& limits)
        : limits_(limits), table_(level.cells), key_(table_.KeyBytes()),
          start_(std::chrono::steady_clock::now()) {
        StartLevel(level, kSearchMoves);
        base_ = TakePuzzleSnapshot();
    }

    SolveResult Run() {
        bool isNew = false;
        table_.Pack(base_.board, key_.data());
        std::vector<std::uint32_t> layer{
            table_.Insert(key_.data(), PositionTable::kNoParent, PuzzleMove{}, isNew)};
        std::vector<std::uint32_t> next;
        std::vector<PuzzleMove> moves;
        for (int depth = 0; depth < limits_.maxDepth && !layer.empty(); ++depth) {
            const bool lastLayer = depth + 1 == limits_.maxDepth;
            next.clear();
            for (const std::uint32_t index : layer) {
                Enter(index);
                ListLegalMoves(moves);
                for (const PuzzleMove& move : moves) {
                    if (OutOfBudget()) {
                        return Finish(SolveStatus::Exceeded);
                    }
                    RestorePuzzleSnapshot(position_);
                    ++result_.nodes;
                    if (!PlayMove(move)) {
                        continue;
                    }
                    if (puzzlePhase == PhaseSolved) {
                        result_.least = depth + 1;
                        result_.solution = PathTo(index);
                        result_.solution.push_back(move);
                        return Finish(SolveStatus::Solved);
                    }
                    if (lastLayer || depth + 1 + MovesLowerBound(board) > limits_.maxDepth ||
                        !table_.Pack(board, key_.data())) {
                        continue;
                    }
                    const std::uint32_t child = table_.Insert(key_.data(), index, move, isNew);
                    if (isNew) {
                        next.push_back(child);
                    }
                }
            }
            result_.depthCleared = depth + 1;
            layer.swap(next);
        }
        result_.depthCleared = limits_.maxDepth;
        return Finish(SolveStatus::NoSolution);
    }

  private:
    // Puts the stored position on the board as a fresh phase-1 position.
    void Enter(std::uint32_t index) {
        position_ = base_;
        table_.Unpack(table_.Key(index), position_.board);
        RestorePuzzleSnapshot(position_);
    }

    std::vector<PuzzleMove> PathTo(std::uint32_t index) const {
        std::vector<PuzzleMove> path;
        for (; table_.Parent(index) != PositionTable::kNoParent; index = table_.Parent(index)) {
            path.insert(path.begin(), table_.MoveTo(index));
        }
        return path;
    }

    bool OutOfBudget() {
        if (limits_.maxNodes != 0 && result_.nodes >= limits_.maxNodes) {
            return true;
        }
        if (limits_.maxSeconds > 0.0 && result_.nodes % kClockInterval == 0) {
            return Elapsed() > limits_.maxSeconds;
        }
        return false;
    }

    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    SolveResult Finish(SolveStatus status) {
        result_.status = status;
        result_.positions = table_.Size();
        result_.seconds = Elapsed();
        return result_;
    }

    SolveLimits limits_;
    PositionTable table_;
    std::vector<std::uint8_t> key_;
    std::chrono::steady_clock::time_point start_;
    PuzzleSnapshot base_{};
    PuzzleSnapshot position_{};
    SolveResult result_;
};

} // namespace

SolveResult SolveLevel(const LevelSource& level, const SolveLimits& limits) {
    Search search(level, limits);
    return search.Run();
}
