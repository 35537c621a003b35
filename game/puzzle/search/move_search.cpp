// Resumable best-first (A*) search through PlayMove with a transposition table and a lower-bound
// cut.
#include "game/puzzle/search/move_search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/puzzle/play/game_state_guard.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/puzzle/search/move_bound.h"

namespace {

// The search's own positions never run out of moves: the depth is bounded by the search.
constexpr std::uint8_t kSearchMoves = 255;

// An entry of the open positions: the table index, with this bit set for the second visit, which
// plays the moves the first one left. Tables never come near 2^31 positions.
constexpr std::uint32_t kLaterMoves = 0x80000000u;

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
    // A position has at most kSearchMoves moves behind it: its moves run out there.
    limits_.maxDepth = std::min<int>(limits_.maxDepth, kSearchMoves);
    if (!table_.Pack(base_.board, key_.data())) {
        status_ = SearchStatus::Refused;
        return;
    }
    bool isNew = false;
    // The start is entered first whatever its bound: entering it notes the cut of its moves.
    Open(table_.Insert(key_.data(), PositionTable::kNoParent, PuzzleMove{}, isNew), 0, 0);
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
    // Positions entered and sums moved on from count as work too, so a run whose positions have
    // all their moves dropped still ends within its share.
    const std::uint64_t end = nodes_ + nodes;
    for (std::uint64_t steps = 0; nodes_ < end && steps < nodes && Step(); ++steps) {
    }
    return status_;
}

// One unit of work: plays one move, enters the next position, or moves on to the next sum.
// False when the search has ended.
bool MoveSearch::Step() {
    if (moveIndex_ < moves_.size()) {
        if (limits_.maxNodes != 0 && nodes_ >= limits_.maxNodes) {
            status_ = SearchStatus::Exceeded;
            return false;
        }
        PlayNextMove();
        return status_ == SearchStatus::Running;
    }
    if (EnterNext()) {
        return true;
    }
    return NextSum();
}

void MoveSearch::PlayNextMove() {
    const PuzzleMove move = moves_[moveIndex_++];
    RestorePuzzleSnapshot(position_);
    ++nodes_;
    if (!PlayMove(move)) {
        return;
    }
    const int depth = depth_ + 1;
    if (puzzlePhase == PhaseSolved) {
        // Every position of a smaller sum has been entered, so no solution is shorter than the
        // sum; a longer one waits until the sums before its length are done.
        if (pending_.empty() || depth < static_cast<int>(pending_.size())) {
            std::vector<PuzzleMove> solution = PathTo(current_);
            solution.push_back(move);
            if (depth <= sum_) {
                Solve(std::move(solution));
            } else {
                pending_ = std::move(solution);
            }
        }
        return;
    }
    if (depth == limits_.maxDepth) {
        NoteCut(limits_.maxDepth + 1);
        return;
    }
    const int bound = MovesLowerBound(board);
    if (depth + bound > limits_.maxDepth) {
        if (bound < kNoSolution) {
            NoteCut(depth + bound);
        }
        return;
    }
    if (!table_.Pack(board, key_.data())) {
        return;
    }
    bool isNew = false;
    const std::uint32_t child = table_.Insert(key_.data(), current_, move, isNew);
    if (isNew) {
        Open(child, depth, depth + bound);
    } else if (depth < depths_[child]) {
        table_.Relink(child, current_, move);
        Open(child, depth, depth + bound);
    }
}

void MoveSearch::Open(std::uint32_t index, int depth, int sum) {
    if (index >= depths_.size()) {
        depths_.resize(index + 1);
    }
    depths_[index] = static_cast<std::uint8_t>(depth);
    Push(index, depth, sum);
}

void MoveSearch::Push(std::uint32_t entry, int depth, int sum) {
    // A move never lowers the sum (the bound drops by at most one); were it ever to, the
    // position still goes to a sum that is yet to be entered.
    const auto s = static_cast<std::size_t>(std::max(sum, sum_));
    if (open_.size() <= s) {
        open_.resize(s + 1);
    }
    auto& byDepth = open_[s];
    if (byDepth.size() <= static_cast<std::size_t>(depth)) {
        byDepth.resize(static_cast<std::size_t>(depth) + 1);
    }
    byDepth[static_cast<std::size_t>(depth)].push_back(entry);
}

// The deepest position of the current sum; entries left behind by a shorter way to the same
// position are skipped.
bool MoveSearch::EnterNext() {
    if (static_cast<std::size_t>(sum_) >= open_.size()) {
        return false;
    }
    auto& byDepth = open_[static_cast<std::size_t>(sum_)];
    for (std::size_t depth = byDepth.size(); depth-- > 0;) {
        auto& stack = byDepth[depth];
        while (!stack.empty()) {
            const std::uint32_t entry = stack.back();
            stack.pop_back();
            const std::uint32_t index = entry & ~kLaterMoves;
            if (depths_[index] != depth) {
                continue;
            }
            current_ = index;
            depth_ = static_cast<int>(depth);
            Enter(index);
            ListLegalMoves(moves_);
            KeepMovesThatCanLead((entry & kLaterMoves) != 0);
            moveIndex_ = 0;
            return true;
        }
    }
    return false;
}

bool MoveSearch::NextSum() {
    const auto isOpen = [this](int sum) {
        return sum <= limits_.maxDepth && static_cast<std::size_t>(sum) < open_.size();
    };
    if (isOpen(sum_)) {
        std::vector<std::vector<std::uint32_t>>().swap(open_[static_cast<std::size_t>(sum_)]);
    }
    do {
        ++sum_;
    } while (isOpen(sum_) && open_[static_cast<std::size_t>(sum_)].empty());
    if (!pending_.empty() && static_cast<int>(pending_.size()) <= sum_) {
        Solve(std::move(pending_));
        return false;
    }
    if (!isOpen(sum_)) {
        depthCleared_ = limits_.maxDepth;
        status_ = SearchStatus::NoSolution;
        return false;
    }
    depthCleared_ = sum_ - 1;
    return true;
}

void MoveSearch::Solve(std::vector<PuzzleMove> solution) {
    solution_ = std::move(solution);
    depthCleared_ = static_cast<int>(solution_.size()) - 1;
    status_ = SearchStatus::Solved;
}

void MoveSearch::NoteCut(int depth) {
    if (nextDepth_ == 0 || depth < nextDepth_) {
        nextDepth_ = depth;
    }
}

// A move lowers the bound by at most one, and only a move of a stone of a kind that still needs
// moves lowers it at all (move_bound.h). So the other moves all lead beyond this position's sum:
// the first visit plays only the moves that can lower the bound, and the others wait for a
// second visit at the next sum, which a search that ends sooner never makes. Beyond maxDepth,
// they are dropped unplayed, as the cut would drop what they lead to.
void MoveSearch::KeepMovesThatCanLead(bool later) {
    std::uint32_t kindsToMove = 0;
    const int bound = MovesLowerBound(board, kindsToMove);
    if (depth_ + bound > limits_.maxDepth) {
        if (!moves_.empty() && bound < kNoSolution) {
            NoteCut(depth_ + bound);
        }
        moves_.clear();
        return;
    }
    const std::size_t before = moves_.size();
    std::erase_if(moves_, [&](const PuzzleMove& move) {
        const std::uint8_t piece = board.cells[move.column][move.row];
        const bool lowers =
            CountsAsStone(piece) && (kindsToMove & (1u << (piece - CellFirstStone))) != 0;
        return lowers == later;
    });
    if (later || moves_.size() == before) {
        return;
    }
    const int next = depth_ + bound + 1;
    if (next <= limits_.maxDepth) {
        Push(current_ | kLaterMoves, depth_, next);
    } else {
        NoteCut(next);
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
