// Screens of the shell staged for frame benchmarks.
#include "bench/platform/host/sdl/screen_stage.h"

#include <string_view>

#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/screen_switch.h"

namespace {

// Frames of a moving screen's cycle.
constexpr int kMovingCycle = 48;
// The intro's cycle starts here, while the logos still glide (they arrive at 4000 ms).
constexpr std::uint32_t kIntroCycleStart = 3000;
// The longest move kept as the falls' cycle.
constexpr int kMaxMoveFrames = 240;
// The carried stone swings between these x positions, this many pixels a frame.
constexpr std::int32_t kCarryLeft = 84;
constexpr std::int32_t kCarryStep = 15;
constexpr std::int32_t kCarryY = 300;

// A tower on the floor in column 5 and a lone stone in column 2: the tower's foot, sent to
// column 3, meets the lone stone of its kind, both vanish and the tower falls by one.
constexpr std::string_view kTowerRows[12] = {
    "............", "............", "............", "............", "............", "....a.......",
    "....b.......", "....c.......", "....d.......", "....a.......", ".e..e.......", "############"};

// The top-left corner of board cell (column, row), both counted from 1.
constexpr std::int32_t CellLeft(std::int32_t column) {
    return 60 * column - 36;
}

} // namespace

const char* StagedScreenName(StagedScreen screen) {
    switch (screen) {
    case StagedScreen::Intro:
        return "intro";
    case StagedScreen::Menu:
        return "menu";
    case StagedScreen::Options:
        return "options";
    case StagedScreen::Level:
        return "level";
    case StagedScreen::Carrying:
        return "carrying";
    case StagedScreen::Falls:
        return "falls";
    }
    return "?";
}

ScreenStage::ScreenStage(ShellSession& session, StagedScreen screen)
    : session_(session), screen_(screen) {
    switch (screen) {
    case StagedScreen::Intro:
        session_.MouseTo(10, 10);
        SwitchScreen(Screen::Intro);
        cycleFrames_ = kMovingCycle;
        ready_ = currentScreen == static_cast<std::int32_t>(Screen::Intro);
        return;
    case StagedScreen::Menu:
        session_.MouseTo(10, 10);
        SwitchScreen(Screen::Menu);
        ready_ = currentScreen == static_cast<std::int32_t>(Screen::Menu);
        return;
    case StagedScreen::Options:
        session_.MouseTo(400, 520);
        SwitchScreen(Screen::Options);
        cycleFrames_ = kMovingCycle;
        ready_ = currentScreen == static_cast<std::int32_t>(Screen::Options);
        return;
    case StagedScreen::Level:
    case StagedScreen::Carrying:
    case StagedScreen::Falls:
        break;
    }
    WriteLevel(session_.Folder().Path(), 1, kTowerRows, 99);
    SwitchScreen(Screen::InGame);
    session_.Frame(kStageFrameTime);
    session_.ClickFrame(470, 420, kStageFrameTime); // play the chosen level
    if (screen == StagedScreen::Level) {
        session_.MouseTo(1000, 300);
        ready_ = puzzlePhase == PhasePick;
        return;
    }
    session_.ClickFrame(CellLeft(5) + 30, CellLeft(11) + 30, kStageFrameTime); // the tower's foot
    if (screen == StagedScreen::Carrying) {
        cycleFrames_ = kMovingCycle;
        ready_ = puzzlePhase == PhaseCarry;
        return;
    }
    session_.MouseTo(CellLeft(3), kCarryY);
    session_.Frame(kStageFrameTime);
    session_.ClickFrame(CellLeft(3), kCarryY, kStageFrameTime);
    moveStart_ = TakePuzzleSnapshot();
    const bool moving = puzzlePhase == PhaseMove;
    cycleFrames_ = 0;
    while (cycleFrames_ < kMaxMoveFrames && puzzlePhase != PhasePick &&
           puzzlePhase != PhaseSolved) {
        session_.Frame(kStageFrameTime);
        ++cycleFrames_;
    }
    ready_ = moving && puzzlePhase == PhasePick;
    cycleFrames_ = cycleFrames_ > 0 ? cycleFrames_ : 1;
    RestorePuzzleSnapshot(moveStart_);
}

void ScreenStage::Rewind() {
    switch (screen_) {
    case StagedScreen::Intro:
        screenElapsed = kIntroCycleStart;
        break;
    case StagedScreen::Falls:
        RestorePuzzleSnapshot(moveStart_);
        break;
    case StagedScreen::Menu:
    case StagedScreen::Options:
    case StagedScreen::Level:
    case StagedScreen::Carrying:
        break;
    }
}

void ScreenStage::Frame() {
    if (position_ == 0) {
        Rewind();
    }
    if (screen_ == StagedScreen::Carrying) {
        // There and back again over one cycle.
        const int half = cycleFrames_ / 2;
        const int step = position_ < half ? position_ : cycleFrames_ - position_;
        session_.MouseTo(kCarryLeft + kCarryStep * step, kCarryY);
    }
    session_.Frame(kStageFrameTime);
    position_ = (position_ + 1) % cycleFrames_;
}
