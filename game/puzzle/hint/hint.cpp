// The hint's search, run one bounded slice per frame, and the answer it leaves for the screen.
#include "game/puzzle/hint/hint.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "game/puzzle/play/game_state_guard.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/puzzle/search/move_search.h"
#include "kit/log.h"

namespace {

// A slice looks at the clock after every chunk of this many moves.
constexpr std::uint64_t kChunkNodes = 256;

// The position a hint belongs to: the playfield, the moves left and the level.
struct HintPosition {
    std::uint8_t cells[kBoardSize][kBoardSize];
    std::uint8_t moves;
    std::int32_t level;
};

HintState state = HintState::None;
std::unique_ptr<MoveSearch> search;
HintPosition position{};
HintMove shown{};
std::uint64_t sliceNodes = 0;
std::uint64_t searchNodes = 0;
// The phase the previous frame found, to see a move end.
std::int32_t lastPhase = 0;

HintPosition CurrentPosition() {
    HintPosition now{};
    std::memcpy(now.cells, board.cells, sizeof now.cells);
    now.moves = board.moves;
    now.level = currentLevel;
    return now;
}

bool SamePosition() {
    const HintPosition now = CurrentPosition();
    return std::memcmp(now.cells, position.cells, sizeof now.cells) == 0 &&
           now.moves == position.moves && now.level == position.level;
}

bool PositionUnchanged() {
    return puzzlePhase == PhasePick && SamePosition();
}

// The shown move still applies while the player picks, or carries the hinted piece: carrying
// leaves the cells as they were until the piece is dropped.
bool ShownMoveApplies() {
    const bool carriesHintedPiece = puzzlePhase == PhaseCarry &&
                                    puzzleSelection == shown.move.column &&
                                    selectedRow == shown.move.row;
    return (puzzlePhase == PhasePick || carriesHintedPiece) && SamePosition();
}

// A left click on UNDO or RESTART while a panel that names them shows ("PRESS UNDO OR RESTART."):
// it closes the panel and goes on to the button.
bool ClickForNamedButton() {
    return (state == HintState::NoWay || state == HintState::NoMoves) && mouseButtons == 1 &&
           (kUndoHit.Contains(mouseX, mouseY) || kRestartHit.Contains(mouseX, mouseY));
}

// Phases of a move under way, from its first step until the board has settled.
bool IsMovePhase(std::int32_t phase) {
    return phase >= PhaseMove && phase <= PhaseBeam;
}

// Where the piece of the move comes to rest: its movement is played through PuzzleUpdate on the
// saved state until it has arrived, and read off the phase's target (a beam's destination).
HintMove MarkMove(const PuzzleMove& move) {
    const GameStateGuard guard;
    HintMove hint{move, move.column, move.row};
    if (StartMove(move)) {
        while (puzzlePhase == PhaseMove) {
            mouseButtons = 0;
            PuzzleUpdate(kHeadlessFrameMs);
        }
        hint.restColumn = targetColumn;
        hint.restRow = targetRow;
    }
    return hint;
}

void Start(std::uint64_t nodeBudget) {
    position = CurrentPosition();
    search = std::make_unique<MoveSearch>(SearchLimits{board.moves, nodeBudget});
    searchNodes = 0;
    sliceNodes = 0;
    if (search->Status() == SearchStatus::Refused) {
        // Neither "no way" nor "no time" would be true: there is simply no hint.
        LogWrite("Hint: none, the board holds a cell value no level has\n");
        search.reset();
        state = HintState::None;
        return;
    }
    state = HintState::Searching;
}

void Finish(SearchStatus status) {
    if (status == SearchStatus::Solved) {
        shown = MarkMove(search->Solution().front());
        state = HintState::Shown;
        const std::string line = "Hint: the piece at column " + std::to_string(shown.move.column) +
                                 ", row " + std::to_string(shown.move.row) + " toward column " +
                                 std::to_string(shown.move.goalColumn) +
                                 " comes to rest at column " + std::to_string(shown.restColumn) +
                                 ", row " + std::to_string(shown.restRow) + "\n";
        LogWrite(line.c_str());
    } else {
        state = status == SearchStatus::NoSolution ? HintState::NoWay : HintState::NoTime;
    }
    search.reset();
}

void RunSlice(std::int64_t sliceMicroseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::microseconds(sliceMicroseconds);
    const std::uint64_t first = search->Nodes();
    SearchStatus status = SearchStatus::Running;
    while (status == SearchStatus::Running && search->Nodes() - first < kHintSliceNodes) {
        const std::uint64_t left = kHintSliceNodes - (search->Nodes() - first);
        status = search->Run(std::min(kChunkNodes, left));
        if (sliceMicroseconds > 0 && Clock::now() >= deadline) {
            break;
        }
    }
    sliceNodes = search->Nodes() - first;
    searchNodes = search->Nodes();
    if (status != SearchStatus::Running) {
        Finish(status);
    }
}

} // namespace

void HintFrame(std::uint64_t nodeBudget, std::int64_t sliceMicroseconds) {
    const bool requested = hintRequested;
    hintRequested = false;
    const bool moveEnded = IsMovePhase(lastPhase) && puzzlePhase == PhasePick;
    lastPhase = puzzlePhase;
    switch (state) {
    case HintState::Searching:
        if (requested || mouseButtons != 0 || !PositionUnchanged()) {
            HintCancel();
        } else {
            RunSlice(sliceMicroseconds);
        }
        return;
    case HintState::Shown:
        if (!ShownMoveApplies()) {
            HintCancel();
        }
        break;
    case HintState::NoWay:
    case HintState::NoTime:
    case HintState::NoMoves:
        if (mouseButtons != 0) {
            if (!ClickForNamedButton()) {
                mouseButtons = 0;
            }
            HintCancel();
        } else if (!PositionUnchanged()) {
            HintCancel();
        }
        break;
    case HintState::None:
        break;
    }
    if (requested && puzzlePhase == PhasePick) {
        Start(nodeBudget);
    } else if (state == HintState::None && moveEnded && board.moves == 0 && board.stones > 0) {
        position = CurrentPosition();
        state = HintState::NoMoves;
    }
}

void HintCancel() {
    search.reset();
    state = HintState::None;
}

HintState CurrentHintState() {
    return state;
}

bool HintPanelShown() {
    return state == HintState::NoWay || state == HintState::NoTime || state == HintState::NoMoves;
}

const HintMove& ShownHint() {
    return shown;
}

std::uint64_t LastHintSliceNodes() {
    return sliceNodes;
}

std::uint64_t HintSearchNodes() {
    return searchNodes;
}
