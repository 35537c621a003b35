// Plays moves one frame at a time and counts the phase changes that show each kind of event.
#include "tools/solver/move_trace.h"

#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "tools/solver/level_start.h"

namespace {

// Busy covers every phase numbered from PhaseMove to PhaseBeam, so it depends on the numeric order
// of the phase constants.
bool IsBusy(std::int32_t phase) {
    return phase >= PhaseMove && phase <= PhaseBeam;
}

// Counts what the phase change from one frame to the next shows.
void Record(std::int32_t before, std::int32_t after, MoveEvents& events) {
    // A Match-to-Delete change counts one vanished group. matchCount at that frame gives its size:
    // 3 counts a three, and any other value counts a pair.
    if (before == PhaseMatch && after == PhaseDelete) {
        ++(matchCount == 3 ? events.threes : events.pairs);
    } else if (before == PhaseSettle && after == PhaseMove) {
        ++events.falls;
    } else if (before == PhaseMove && after == PhaseBeam) {
        ++events.beams;
    }
}

// Clicks the piece's cell centre, which must enter PhaseCarry, then clicks the goal column's left
// edge, which must start PhaseMove. It then steps frames with the button up until the phase leaves
// the busy range, recording each change.
bool TraceMove(const PuzzleMove& move, MoveEvents& events) {
    if (puzzlePhase != PhasePick) {
        return false;
    }
    // Read before the move, while the piece still stands in its cell.
    const bool block = board.CellAt(move.column, move.row) == CellBlock;
    mouseX = CellCentreX(move.column);
    mouseY = CellCentreY(move.row);
    mouseButtons = 1;
    PuzzleUpdate(kHeadlessFrameMs);
    if (puzzlePhase != PhaseCarry) {
        return false;
    }
    mouseX = CellLeft(move.goalColumn);
    mouseButtons = 1;
    PuzzleUpdate(kHeadlessFrameMs);
    if (puzzlePhase != PhaseMove) {
        return false;
    }
    // Counted only once the move has started, so a refused move adds nothing.
    events.blockMoves += block ? 1 : 0;
    while (IsBusy(puzzlePhase)) {
        const std::int32_t before = puzzlePhase;
        mouseButtons = 0;
        PuzzleUpdate(kHeadlessFrameMs);
        Record(before, puzzlePhase, events);
    }
    return true;
}

} // namespace

// events is reset so it holds only this run. gameSpeed is swapped for the headless speed and
// restored afterwards, also after a failed move, because the loop breaks rather than returns.
bool TraceSolution(const LevelSource& level, const std::vector<PuzzleMove>& moves,
                   MoveEvents& events) {
    events = MoveEvents{};
    StartLevel(level, static_cast<std::uint8_t>(level.moves));
    const std::uint32_t savedSpeed = gameSpeed;
    gameSpeed = kHeadlessGameSpeed;
    bool played = true;
    for (const PuzzleMove& move : moves) {
        if (!TraceMove(move, events)) {
            played = false;
            break;
        }
    }
    gameSpeed = savedSpeed;
    return played;
}
