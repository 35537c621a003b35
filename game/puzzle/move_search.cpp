// Resumable breadth-first search through PlayMove with a transposition table and a lower-bound cut.
#include "game/puzzle/move_search.h"

#include <array>

#include "game/puzzle/game_state_guard.h"
#include "game/puzzle/move_bound.h"
#include "game/puzzle/puzzle_update.h"

namespace {

// The search's own positions never run out of moves: the depth is bounded by the search.
constexpr std::uint8_t kSearchMoves = 255;

// The playfield of the board in level-file order, row by row.
std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize> Playfield(const Board& b) {
    std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize> cells{};
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            cells[static_cast<std::size_t>(kPlayfieldSize * (row - 1) + (column - 1))] =
                b.cells[column][row];
        }
    }
    return cells;
}

// The current state with moves that never run out.
PuzzleSnapshot SearchStart() {
    PuzzleSnapshot start = TakePuzzleSnapshot();
    start.board.moves = kSearchMoves;
    return start;
}

} // namespace

MoveSearch::MoveSearch(const SearchLimits& limits)
    : limits_(limits), base_(SearchStart()), table_(Playfield(base_.board)),
      key_(table_.KeyBytes()) {
    bool isNew = false;
    table_.Pack(base_.board, key_.data());
    layer_.push_back(table_.Insert(key_.data(), PositionTable::kNoParent, PuzzleMove{}, isNew));
    if (limits_.maxDepth <= 0 || base_.phase != PhasePick) {
        status_ = SearchStatus::NoSolution;
        nextDepth_ = base_.phase == PhasePick ? 1 : 0;
    }
}

SearchStatus MoveSearch::Run(std::uint64_t nodes) {
    if (status_ != SearchStatus::Running) {
        return status_;
    }
    const GameStateGuard guard;
    // Positions entered and layers closed count as work too, so a run whose positions have all
    // their moves dropped still ends within its share.
    const std::uint64_t end = nodes_ + nodes;
    for (std::uint64_t steps = 0; nodes_ < end && steps < nodes && Step(); ++steps) {
    }
    return status_;
}

// One unit of work: plays one move, enters the next position, or closes a layer. False when
// the search has ended.
bool MoveSearch::Step() {
    if (moveIndex_ < moves_.size()) {
        if (limits_.maxNodes != 0 && nodes_ >= limits_.maxNodes) {
            status_ = SearchStatus::Exceeded;
            return false;
        }
        const PuzzleMove move = moves_[moveIndex_++];
        RestorePuzzleSnapshot(position_);
        ++nodes_;
        if (!PlayMove(move)) {
            return true;
        }
        if (puzzlePhase == PhaseSolved) {
            solution_ = PathTo(current_);
            solution_.push_back(move);
            status_ = SearchStatus::Solved;
            return false;
        }
        if (depth_ + 1 == limits_.maxDepth) {
            NoteCut(limits_.maxDepth + 1);
            return true;
        }
        const int bound = MovesLowerBound(board);
        if (depth_ + 1 + bound > limits_.maxDepth) {
            if (bound < kNoSolution) {
                NoteCut(depth_ + 1 + bound);
            }
            return true;
        }
        if (!table_.Pack(board, key_.data())) {
            return true;
        }
        bool isNew = false;
        const std::uint32_t child = table_.Insert(key_.data(), current_, move, isNew);
        if (isNew) {
            next_.push_back(child);
        }
        return true;
    }
    if (layerIndex_ < layer_.size()) {
        current_ = layer_[layerIndex_++];
        Enter(current_);
        ListLegalMoves(moves_);
        KeepMovesThatCanLead();
        moveIndex_ = 0;
        return true;
    }
    ++depth_;
    depthCleared_ = depth_;
    layer_.swap(next_);
    next_.clear();
    layerIndex_ = 0;
    if (depth_ >= limits_.maxDepth || layer_.empty()) {
        depthCleared_ = limits_.maxDepth;
        status_ = SearchStatus::NoSolution;
        return false;
    }
    return true;
}

void MoveSearch::NoteCut(int depth) {
    if (nextDepth_ == 0 || depth < nextDepth_) {
        nextDepth_ = depth;
    }
}

// A move lowers the bound by at most one, and only a move of a stone of a kind that still needs
// moves lowers it at all (move_bound.h). So when the bound leaves no spare move, every other
// move ends beyond maxDepth, and when it exceeds the moves left, every move does: those moves
// are dropped unplayed, as the cut would drop what they lead to.
void MoveSearch::KeepMovesThatCanLead() {
    std::uint32_t kindsToMove = 0;
    const int bound = MovesLowerBound(board, kindsToMove);
    if (depth_ + bound > limits_.maxDepth) {
        if (!moves_.empty() && bound < kNoSolution) {
            NoteCut(depth_ + bound);
        }
        moves_.clear();
        return;
    }
    if (depth_ + 1 + bound <= limits_.maxDepth) {
        return;
    }
    const std::size_t before = moves_.size();
    std::erase_if(moves_, [&](const PuzzleMove& move) {
        const std::uint8_t piece = board.cells[move.column][move.row];
        return !CountsAsStone(piece) || (kindsToMove & (1u << (piece - CellFirstStone))) == 0;
    });
    if (moves_.size() != before) {
        NoteCut(depth_ + 1 + bound);
    }
}

// Puts the stored position on the board as a fresh phase-1 position.
void MoveSearch::Enter(std::uint32_t index) {
    position_ = base_;
    table_.Unpack(table_.Key(index), position_.board);
    RestorePuzzleSnapshot(position_);
}

std::vector<PuzzleMove> MoveSearch::PathTo(std::uint32_t index) const {
    std::vector<PuzzleMove> path;
    for (; table_.Parent(index) != PositionTable::kNoParent; index = table_.Parent(index)) {
        path.insert(path.begin(), table_.MoveTo(index));
    }
    return path;
}
