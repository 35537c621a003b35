// Headless move driver: moves become mouse input and frames for PuzzleUpdate; text boards and
// snapshots of the puzzle state.
#include "game/puzzle/play/headless_play.h"

#include <array>
#include <cstring>

#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/puzzle_update.h"

namespace {

// Sets the driver's game speed for the length of one call and puts the caller's back after.
class HeadlessSpeed {
  public:
    // Swaps in kHeadlessGameSpeed for the guard's lifetime and puts the saved speed back on every
    // return path; copying is deleted so the restore happens once.
    HeadlessSpeed() : saved_(gameSpeed) { gameSpeed = kHeadlessGameSpeed; }
    ~HeadlessSpeed() { gameSpeed = saved_; }
    HeadlessSpeed(const HeadlessSpeed&) = delete;
    HeadlessSpeed& operator=(const HeadlessSpeed&) = delete;

  private:
    std::uint32_t saved_;
};

// Phases PhaseMove through PhaseBeam are those in which a movement is still resolving; any other
// phase means the puzzle waits for input or is solved.
bool IsBusy(std::int32_t phase) {
    return phase >= PhaseMove && phase <= PhaseBeam;
}

// Runs updates of kHeadlessFrameMs (mouseButtons 0) while the movement resolves.
void RunUntilIdle() {
    const HeadlessSpeed speed;
    while (IsBusy(puzzlePhase)) {
        // Cleared on every frame so no click is seen while the movement resolves.
        mouseButtons = 0;
        PuzzleUpdate(kHeadlessFrameMs);
    }
}

bool OnPlayfield(std::int32_t v) {
    return v >= 1 && v <= kPlayfieldSize;
}

// The value '?' reads as; CellChar writes it back as '?'.
constexpr std::uint8_t kUnknownCell = 255;

} // namespace

// False only when StartMove refuses or drops the move; once a movement has begun it is always run
// to the end.
bool PickAndSend(std::int32_t column, std::int32_t row, std::int32_t goalColumn) {
    if (!StartMove(PuzzleMove{column, row, goalColumn})) {
        return false;
    }
    RunUntilIdle();
    return true;
}

bool StartMove(const PuzzleMove& move) {
    // Goals up to kHeadlessMaxGoal are let through, not just 1..12, because the mouse can name
    // those columns too.
    if (puzzlePhase != PhasePick || !OnPlayfield(move.column) || !OnPlayfield(move.row) ||
        move.goalColumn < 1 || move.goalColumn > kHeadlessMaxGoal) {
        return false;
    }
    const HeadlessSpeed speed;
    mouseX = CellCentreX(move.column);
    mouseY = CellCentreY(move.row);
    mouseButtons = 1;
    // The pick click: a movable piece with moves left turns the phase into PhaseCarry; otherwise
    // only the click is used up.
    PuzzleUpdate(kHeadlessFrameMs);
    if (puzzlePhase != PhaseCarry) {
        return false;
    }
    // mouseY stays on the picked row; only the horizontal position names the goal column, and a
    // fresh click confirms it.
    mouseX = CellLeft(move.goalColumn);
    mouseButtons = 1;
    PuzzleUpdate(kHeadlessFrameMs);
    // A dropped move goes back to PhasePick instead of PhaseMove, so it reports false here.
    return puzzlePhase == PhaseMove;
}

bool PlayMove(const PuzzleMove& move) {
    return PickAndSend(move.column, move.row, move.goalColumn);
}

void ListLegalMoves(std::vector<PuzzleMove>& out) {
    out.clear();
    if (puzzlePhase != PhasePick || board.moves == 0) {
        return;
    }
    for (std::int32_t row = 1; row <= kPlayfieldSize; ++row) {
        for (std::int32_t column = 1; column <= kPlayfieldSize; ++column) {
            if (!IsMovable(board.cells[column][row])) {
                continue;
            }
            // A piece standing on a pad may also be confirmed in place, listed with its own column
            // as goal before the sideways goals.
            if (board.cells[column][row + 1] == CellPad) {
                out.push_back(PuzzleMove{column, row, column});
            }
            // Goals on one side reach resting places in the order of the goals, so a place
            // is new exactly when it differs from the previous goal's place.
            std::int32_t lastColumn = column;
            std::int32_t lastRow = row;
            for (std::int32_t goal = 1; goal <= kPlayfieldSize; ++goal) {
                // Crossing the piece's own column resets the previous place to the piece itself,
                // so goals to the right are compared afresh. Example: a piece in column 5 whose
                // goals 1 and 2 both rest in column 3 lists goal 1 only.
                if (goal == column) {
                    lastColumn = column;
                    lastRow = row;
                    continue;
                }
                std::int32_t restColumn = 0;
                std::int32_t restRow = 0;
                board.FindRestingPlace(column, row, goal, restColumn, restRow);
                const bool repeated = restColumn == lastColumn && restRow == lastRow;
                lastColumn = restColumn;
                lastRow = restRow;
                // Goals whose resting place stays in the piece's column would be dropped by the
                // game, so they are not listed.
                if (restColumn != column && !repeated) {
                    out.push_back(PuzzleMove{column, row, goal});
                }
            }
        }
    }
}

bool CellFromChar(char c, std::uint8_t& value) {
    switch (c) {
    case '#':
        value = CellWall;
        return true;
    case '.':
        value = CellEmpty;
        return true;
    case '_':
        value = CellPad;
        return true;
    case '=':
        value = CellGlue;
        return true;
    case 'X':
        value = CellBlock;
        return true;
    case '?':
        value = kUnknownCell;
        return true;
    default:
        // Sixteen letters, 'a' for CellFirstStone up to 'p'.
        if (c >= 'a' && c <= 'p') {
            value = static_cast<std::uint8_t>(CellFirstStone + (c - 'a'));
            return true;
        }
        return false;
    }
}

char CellChar(std::uint8_t value) {
    switch (value) {
    case CellWall:
        return '#';
    case CellEmpty:
        return '.';
    case CellPad:
        return '_';
    case CellGlue:
        return '=';
    case CellBlock:
        return 'X';
    default:
        // Any value that is neither a known cell nor a stone is written as '?', which reads back
        // as 255.
        if (CountsAsStone(value)) {
            return static_cast<char>('a' + (value - CellFirstStone));
        }
        return '?';
    }
}

bool LoadBoardFromRows(std::span<const std::string_view> rows, std::uint8_t moves) {
    if (rows.size() != static_cast<std::size_t>(kPlayfieldSize)) {
        return false;
    }
    // Filled in level-file order and checked whole before anything is loaded, so a bad row leaves
    // the board untouched.
    std::array<std::uint8_t, kPlayfieldSize * kPlayfieldSize> playfield{};
    std::size_t index = 0;
    for (const std::string_view text : rows) {
        if (text.size() != static_cast<std::size_t>(kPlayfieldSize)) {
            return false;
        }
        for (const char c : text) {
            if (!CellFromChar(c, playfield[index])) {
                return false;
            }
            ++index;
        }
    }
    board.LoadPlayfield(playfield, moves);
    puzzlePhase = PhasePick;
    puzzleSelection = -1;
    mouseButtons = 0;
    return true;
}

std::vector<std::string> BoardRows() {
    std::vector<std::string> rows;
    for (std::int32_t row = 1; row <= kPlayfieldSize; ++row) {
        std::string text;
        for (std::int32_t column = 1; column <= kPlayfieldSize; ++column) {
            text += CellChar(board.cells[column][row]);
        }
        rows.push_back(text);
    }
    return rows;
}

PuzzleSnapshot TakePuzzleSnapshot() {
    // vars starts empty in the initializer and is copied in byte for byte right after.
    PuzzleSnapshot snapshot{board, puzzlePhase, {}, currentLevel, highestLevel};
    std::memcpy(snapshot.vars, puzzleVars, sizeof snapshot.vars);
    return snapshot;
}

// Puts back exactly the fields TakePuzzleSnapshot saved; mouse state and gameSpeed are not part of
// the snapshot.
void RestorePuzzleSnapshot(const PuzzleSnapshot& snapshot) {
    board = snapshot.board;
    puzzlePhase = snapshot.phase;
    std::memcpy(puzzleVars, snapshot.vars, sizeof snapshot.vars);
    currentLevel = snapshot.currentLevel;
    highestLevel = snapshot.highestLevel;
}
