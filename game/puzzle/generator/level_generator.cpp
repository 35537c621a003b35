// The level generator: seeded terrains, stones grown a group at a time, proofs and sharpness.
#include "game/puzzle/generator/level_generator.h"

#include <algorithm>
#include <span>

#include "game/puzzle/play/game_state_guard.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/puzzle/search/move_bound.h"

namespace {

// Moves the searches may play. A group whose proof needs more is dropped: a level that costs
// that much to search is rarely grown to the least asked for, and trying more groups and terrains
// finds one sooner. A first move whose search needs more counts as one that still solves (so a
// level is never called sharper than it was shown to be).
constexpr std::uint64_t kGrowSearchNodes = 5000;
constexpr std::uint64_t kFirstMoveSearchNodes = 60000;
// Groups tried in a row without success before the terrain is given up.
constexpr int kGroupAttempts = 3;
// The most stones on a generated board.
constexpr int kMaxStones = 26;

constexpr std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(kPlayfieldSize * (row - 1) + (column - 1));
}

std::uint8_t At(const std::array<std::uint8_t, kCodeCells>& cells, int column, int row) {
    if (column < 1 || column > kPlayfieldSize || row < 1 || row > kPlayfieldSize) {
        return CellWall;
    }
    return cells[Index(column, row)];
}

// True when a stone of the kind lies in the column or one beside it: stones are placed apart
// from their kind, so each one needs a move (move_bound.h) and the search's bound is tight.
bool KindNear(const std::array<std::uint8_t, kCodeCells>& cells, int column, std::uint8_t kind) {
    for (int c = column - 1; c <= column + 1; ++c) {
        for (int row = 1; row <= kPlayfieldSize; ++row) {
            if (At(cells, c, row) == kind) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::uint64_t SeededRandom::Next() {
    // splitmix64
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t SeededRandom::Below(std::uint32_t count) {
    return static_cast<std::uint32_t>(((Next() >> 32) * count) >> 32);
}

void StartPlayfield(const std::array<std::uint8_t, kCodeCells>& cells, std::uint8_t moves) {
    board.LoadPlayfield(std::span<const std::uint8_t, kCodeCells>(cells), moves);
    puzzlePhase = PhasePick;
    puzzleSelection = -1;
    mouseButtons = 0;
}

LevelGenerator::LevelGenerator(std::uint32_t seed, int least)
    : random_(0x706C6F6E6B610000ull ^ (static_cast<std::uint64_t>(least) << 40) ^ seed),
      least_(std::clamp(least, kMinGeneratedLeast, kMaxGeneratedLeast)) {}

LevelGenerator::~LevelGenerator() = default;

GeneratorStatus LevelGenerator::Run(std::uint64_t nodes) {
    std::uint64_t budget = nodes;
    do {
        Step(budget);
    } while (status_ == GeneratorStatus::Running && budget > 0);
    return status_;
}

int LevelGenerator::Progress() const {
    if (status_ != GeneratorStatus::Running) {
        return 100;
    }
    if (stage_ == Stage::FirstMoves || stage_ == Stage::FirstMoveSearch) {
        const std::size_t total = std::max<std::size_t>(firstMoves_.size(), 1);
        return 80 + static_cast<int>(20 * firstMoveIndex_ / total);
    }
    return 80 * provenLeast_ / least_;
}

// One unit of work; budget loses the moves it played (and at least one per step, so a slice
// always ends).
void LevelGenerator::Step(std::uint64_t& budget) {
    std::uint64_t used = 1;
    switch (stage_) {
    case Stage::Terrain:
        NewTerrain();
        break;
    case Stage::Grow:
        Grow();
        break;
    case Stage::FirstMoves:
        NextFirstMove();
        break;
    case Stage::GrowSearch:
    case Stage::FirstMoveSearch: {
        const std::uint64_t before = search_->Nodes();
        const SearchStatus status = search_->Run(budget);
        used = std::max<std::uint64_t>(search_->Nodes() - before, 1);
        nodes_ += search_->Nodes() - before;
        if (status != SearchStatus::Running) {
            if (stage_ == Stage::GrowSearch) {
                FinishGrowSearch();
            } else {
                FinishFirstMoveSearch();
            }
        }
        break;
    }
    }
    budget = budget > used ? budget - used : 0;
}

// A hollow in the wall: 5 to 8 open columns from row 3 down to an uneven floor.
void LevelGenerator::NewTerrain() {
    if (candidates_ == kMaxGeneratorCandidates) {
        status_ = GeneratorStatus::Failed;
        return;
    }
    ++candidates_;
    cells_.fill(CellWall);
    const int width = 5 + static_cast<int>(random_.Below(4));
    const int left = 2 + static_cast<int>(random_.Below(static_cast<std::uint32_t>(11 - width)));
    int floor = 11 + static_cast<int>(random_.Below(3)); // the first wall row under the hollow
    for (int column = left; column < left + width; ++column) {
        floor = std::clamp(floor + static_cast<int>(random_.Below(5)) - 2, 8, 13);
        for (int row = 3; row < floor; ++row) {
            cells_[Index(column, row)] = CellEmpty;
        }
    }
    kindCount_ = std::min(2 + least_ / 2, static_cast<int>(kinds_.size()));
    for (int i = 0; i < kindCount_; ++i) {
        std::uint8_t kind = 0;
        do {
            kind = static_cast<std::uint8_t>(CellFirstStone + random_.Below(16));
        } while (std::find(kinds_.begin(), kinds_.begin() + i, kind) != kinds_.begin() + i);
        kinds_[static_cast<std::size_t>(i)] = kind;
    }
    stones_ = 0;
    failedGroups_ = 0;
    provenLeast_ = 0;
    solution_.clear();
    stage_ = Stage::Grow;
}

// A stone of the kind on a random empty cell that stands on something and touches no stone of
// its kind; false when there is no such cell.
bool LevelGenerator::PlaceStone(std::array<std::uint8_t, kCodeCells>& cells, std::uint8_t kind) {
    std::vector<std::size_t> free;
    for (int row = 1; row <= kPlayfieldSize; ++row) {
        for (int column = 1; column <= kPlayfieldSize; ++column) {
            if (At(cells, column, row) == CellEmpty && At(cells, column, row + 1) != CellEmpty &&
                !KindNear(cells, column, kind)) {
                free.push_back(Index(column, row));
            }
        }
    }
    if (free.empty()) {
        return false;
    }
    cells[free[random_.Below(static_cast<std::uint32_t>(free.size()))]] = kind;
    return true;
}

// One more group of a kind that still has room on the board, the kinds tried from a random one.
void LevelGenerator::Grow() {
    const int first = static_cast<int>(random_.Below(static_cast<std::uint32_t>(kindCount_)));
    const int group = random_.Below(3) == 0 ? 3 : 2;
    bool placed = false;
    for (int k = 0; k < kindCount_ && !placed && stones_ + group <= kMaxStones; ++k) {
        const std::uint8_t kind = kinds_[static_cast<std::size_t>((first + k) % kindCount_)];
        trial_ = cells_;
        placed = true;
        for (int i = 0; i < group && placed; ++i) {
            placed = PlaceStone(trial_, kind);
        }
    }
    if (!placed) {
        Reject();
        return;
    }
    StartGrowSearch();
}

// A search for a shortest solution of at most the least asked for: it enters positions by their
// depth plus bound, so it finds the trial's own least without searching the longer ones.
void LevelGenerator::StartGrowSearch() {
    const GameStateGuard guard;
    StartPlayfield(trial_, static_cast<std::uint8_t>(least_));
    search_ = std::make_unique<MoveSearch>(SearchLimits{least_, kGrowSearchNodes});
    stage_ = Stage::GrowSearch;
}

void LevelGenerator::FinishGrowSearch() {
    const bool solved = search_->Status() == SearchStatus::Solved;
    if (!solved) {
        search_.reset();
        if (++failedGroups_ == kGroupAttempts) {
            Reject();
        } else {
            stage_ = Stage::Grow;
        }
        return;
    }
    cells_ = trial_;
    solution_ = search_->Solution();
    search_.reset();
    stones_ = 0;
    for (const std::uint8_t cell : cells_) {
        stones_ += CountsAsStone(cell) ? 1 : 0;
    }
    failedGroups_ = 0;
    provenLeast_ = static_cast<int>(solution_.size());
    if (provenLeast_ < least_) {
        stage_ = Stage::Grow;
    } else if (!EveryKindMoved()) {
        Reject();
    } else {
        StartFirstMoves();
    }
}

bool LevelGenerator::EveryKindMoved() const {
    const GameStateGuard guard;
    StartPlayfield(cells_, static_cast<std::uint8_t>(least_));
    std::uint32_t moved = 0;
    for (const PuzzleMove& move : solution_) {
        moved |= 1u << board.cells[move.column][move.row];
        PlayMove(move);
    }
    for (const std::uint8_t cell : cells_) {
        if (CountsAsStone(cell) && (moved & (1u << cell)) == 0) {
            return false;
        }
    }
    return true;
}

void LevelGenerator::StartFirstMoves() {
    const GameStateGuard guard;
    StartPlayfield(cells_, static_cast<std::uint8_t>(least_));
    ListLegalMoves(firstMoves_);
    firstMoveIndex_ = 0;
    goodFirstMoves_ = 0;
    stage_ = Stage::FirstMoves;
}

// Plays the next first move and starts the search for the rest of a solution after it, or ends
// the count.
void LevelGenerator::NextFirstMove() {
    const int total = static_cast<int>(firstMoves_.size());
    if (100 * goodFirstMoves_ > kMaxGoodFirstMovePercent * total) {
        Reject();
        return;
    }
    if (firstMoveIndex_ == firstMoves_.size()) {
        level_.cells = cells_;
        level_.least = provenLeast_;
        level_.solution = solution_;
        level_.goodFirstMoves = goodFirstMoves_;
        level_.firstMoves = total;
        status_ = GeneratorStatus::Done;
        return;
    }
    const GameStateGuard guard;
    StartPlayfield(cells_, static_cast<std::uint8_t>(least_));
    PlayMove(firstMoves_[firstMoveIndex_++]);
    if (puzzlePhase == PhaseSolved) {
        ++goodFirstMoves_;
        return;
    }
    search_ = std::make_unique<MoveSearch>(SearchLimits{least_ - 1, kFirstMoveSearchNodes});
    stage_ = Stage::FirstMoveSearch;
}

void LevelGenerator::FinishFirstMoveSearch() {
    if (search_->Status() != SearchStatus::NoSolution) {
        ++goodFirstMoves_;
    }
    search_.reset();
    stage_ = Stage::FirstMoves;
}

void LevelGenerator::Reject() {
    search_.reset();
    stage_ = Stage::Terrain;
}

GeneratorStatus GenerateLevel(std::uint32_t seed, int least, GeneratedLevel& level) {
    LevelGenerator generator(seed, least);
    while (generator.Run(1u << 20) == GeneratorStatus::Running) {
    }
    level = generator.Level();
    return generator.Status();
}
