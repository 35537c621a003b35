// The screens played by keys and gamepad buttons alone: the menu's highlight, the chooser, the
// options' slider, the level's cell cursor and panels, and the pointer and cursor shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/saved_files.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"
#include "tests/shell/test_levels.h"

namespace {

constexpr std::int32_t kMenuButtonX[] = {80, 208, 336};
constexpr std::int32_t kMenuButtonY[] = {340, 470, 600};
// The label of the keys' cursor in the fixture art.
constexpr const char* kKeyCursor = "hollowgreen#2";

class KeyScreensTest : public ::testing::Test {
  protected:
    // Each key pressed, then one frame.
    void Keys(const std::vector<WPARAM>& keys) {
        for (const WPARAM key : keys) {
            session.Key(key);
        }
        session.Frame();
    }

    // The menu button drawn lit; -1 for none.
    std::int32_t MenuLit() {
        for (int i = 0; i < 3; ++i) {
            if (session.At(kMenuButtonX[i], kMenuButtonY[i]) ==
                "mbuttons#" + std::to_string(2 * i + 1)) {
                return i;
            }
        }
        return -1;
    }

    // The in-game screen on level 1 in phase 1, the pointer parked in a corner.
    void PlayLevel(const std::string_view (&rows)[12], std::uint8_t moves = 5) {
        WriteLevel(session.Folder().Path(), 1, rows, moves);
        WriteLevel(session.Folder().Path(), 2, rows, moves);
        session.MouseTo(1000, 760);
        SwitchScreen(Screen::InGame);
        Keys({VK_RETURN});
        ASSERT_EQ(puzzlePhase, PhasePick);
    }

    // Frames until the pieces have come to rest.
    void Settle() {
        for (int i = 0; i < 500 && puzzlePhase != PhasePick && puzzlePhase != PhaseSolved; ++i) {
            session.Frame();
        }
    }

    std::string AtCell(std::int32_t column, std::int32_t row) {
        return session.At(CellLeft(column) + 1, CellTop(row) + 1);
    }

    ShellSession session;
};

TEST_F(KeyScreensTest, TheMenuHighlightStartsOnPlayMovesClampedAndPressesWithEnter) {
    WriteThreeStoneLevel(session.Folder().Path(), 1, 5);
    struct Case {
        std::vector<WPARAM> keys;
        std::int32_t lit;
        Screen pressed;
    };
    const Case cases[] = {
        {{VK_UP}, 0, Screen::InGame},
        {{VK_DOWN}, 1, Screen::Options},
        {{VK_RIGHT, VK_RIGHT}, 2, Screen::Outro},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 2, Screen::Outro},
        {{VK_DOWN, VK_DOWN, VK_LEFT}, 1, Screen::Options},
        {{VK_GAMEPAD_DPAD_DOWN, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN}, 2, Screen::Outro},
    };
    for (const Case& c : cases) {
        for (const WPARAM press : {VK_RETURN, VK_SPACE, VK_GAMEPAD_A}) {
            SCOPED_TRACE(::testing::Message() << "lit " << c.lit << ", press " << press);
            session.MouseTo(1000, 20);
            SwitchScreen(Screen::Menu);
            Keys(c.keys);
            EXPECT_EQ(MenuLit(), c.lit);
            EXPECT_NE(session.At(1000, 20), "cursor#0");
            Keys({press});
            EXPECT_EQ(currentScreen, static_cast<std::int32_t>(c.pressed));
        }
    }
}

TEST_F(KeyScreensTest, TheMouseTakesTheMenuBackByMovingAndTheKeysGoOnFromItsButton) {
    SwitchScreen(Screen::Menu);
    session.MouseTo(1000, 20);
    Keys({VK_DOWN});
    EXPECT_EQ(MenuLit(), 1);
    // The same position again is no move: the keys keep the menu.
    session.MouseTo(1000, 20);
    session.Frame();
    EXPECT_EQ(MenuLit(), 1);
    EXPECT_NE(session.At(1000, 20), "cursor#0");
    session.MouseTo(1000, 21);
    session.Frame();
    EXPECT_EQ(MenuLit(), -1);
    EXPECT_EQ(session.At(1000, 21), "cursor#0");
    session.MouseTo(300, 380);
    session.Frame();
    EXPECT_EQ(MenuLit(), 0);
    Keys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(MenuLit(), 2);
}

TEST_F(KeyScreensTest, TheChooserPagesThroughTheLevelsReachedPlaysAndGoesBackToTheMenu) {
    for (int level = 1; level <= 3; ++level) {
        WriteThreeStoneLevel(session.Folder().Path(), level, 5);
    }
    highestLevel = 3;
    WriteProgressFile();
    SwitchScreen(Screen::InGame);
    session.MouseTo(1000, 20);
    EXPECT_EQ(currentLevel, 3);
    struct Case {
        WPARAM key;
        std::int32_t level;
    };
    // The levels reached wrap around, as with the buttons.
    const Case cases[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_LEFT, 1},
                          {VK_LEFT, 3},  {VK_UP, 3},    {VK_GAMEPAD_DPAD_RIGHT, 1}};
    for (const Case& c : cases) {
        Keys({c.key});
        EXPECT_EQ(currentLevel, c.level) << c.key;
        EXPECT_EQ(puzzlePhase, PhaseChooseLevel);
    }
    Keys({VK_GAMEPAD_MENU});
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    SwitchScreen(Screen::InGame);
    Keys({'Q'});
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    SwitchScreen(Screen::InGame);
    Keys({VK_RIGHT, VK_SPACE});
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(currentLevel, 1);
}

TEST_F(KeyScreensTest, TheOptionsSliderMovesInStepsClampedAndReadyWritesTheSpeed) {
    struct Case {
        std::vector<WPARAM> keys;
        std::uint32_t speed;
    };
    // Toward FAST (a smaller number) is left.
    const Case cases[] = {
        {{VK_LEFT}, 470},
        {{VK_RIGHT, VK_RIGHT}, 560},
        {{VK_PRIOR}, 200},
        {{VK_NEXT}, 800},
        {{VK_PRIOR, VK_PRIOR}, 175},
        {{VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT}, 1279},
        {{VK_PRIOR, VK_PRIOR, VK_RIGHT}, 205},
        {{VK_GAMEPAD_DPAD_LEFT, VK_GAMEPAD_LEFT_THUMBSTICK_LEFT}, 440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        SwitchScreen(Screen::Menu);
        std::ofstream(session.Folder().Path() / "speed.cfg") << "500";
        SwitchScreen(Screen::Options);
        Keys(c.keys);
        EXPECT_EQ(gameSpeed, c.speed);
        Keys({VK_RETURN});
        EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
        EXPECT_EQ(std::strtoul(session.Folder().Read("speed.cfg").c_str(), nullptr, 10), c.speed);
    }
}

TEST_F(KeyScreensTest, TheCursorStartsOnTheFirstPieceInReadingOrderAndMovesClamped) {
    // Pieces at (2, 11), (3, 11) and (6, 11).
    PlayLevel(kThreeStoneRows);
    EXPECT_EQ(keyCursor.column, 2);
    EXPECT_EQ(keyCursor.row, 11);
    EXPECT_EQ(AtCell(2, 11), kKeyCursor);
    struct Case {
        std::vector<WPARAM> keys;
        std::int32_t column;
        std::int32_t row;
    };
    const Case cases[] = {
        {{VK_RIGHT}, 3, 11},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, 3, 12},
        {std::vector<WPARAM>(11, VK_UP), 3, 1},
        {std::vector<WPARAM>(11, VK_LEFT), 1, 1},
        {{VK_UP, VK_LEFT}, 1, 1},
        {std::vector<WPARAM>(20, VK_GAMEPAD_DPAD_RIGHT), 12, 1},
        {std::vector<WPARAM>(20, VK_GAMEPAD_LEFT_THUMBSTICK_DOWN), 12, 12},
    };
    for (const Case& c : cases) {
        Keys(c.keys);
        EXPECT_EQ(keyCursor.column, c.column);
        EXPECT_EQ(keyCursor.row, c.row);
        EXPECT_EQ(AtCell(c.column, c.row), kKeyCursor);
    }
    // RESTART puts it back on the first piece.
    Keys({'R'});
    EXPECT_EQ(keyCursor.column, 2);
    EXPECT_EQ(keyCursor.row, 11);
}

TEST_F(KeyScreensTest, APieceIsPickedAimedAndSentByKeysAndTheFrameShowsWhereItRests) {
    PlayLevel(kThreeStoneRows);
    // Enter on an empty cell picks nothing.
    Keys({VK_UP, VK_RETURN});
    EXPECT_EQ(puzzlePhase, PhasePick);
    Keys({VK_DOWN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN});
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    EXPECT_EQ(puzzleSelection, 6);
    EXPECT_EQ(selectedRow, 11);
    EXPECT_EQ(keyCursor.goal, 6);
    // The goal column moves clamped to the field, and the green frame follows it.
    Keys(std::vector<WPARAM>(8, VK_LEFT));
    EXPECT_EQ(keyCursor.goal, 1);
    Keys({VK_RIGHT, VK_RIGHT, VK_RIGHT});
    EXPECT_EQ(keyCursor.goal, 4);
    EXPECT_EQ(targetColumn, 4);
    EXPECT_EQ(targetRow, 11);
    session.Frame();
    EXPECT_EQ(AtCell(4, 11), "hollowgreen#0");
    Keys({VK_SPACE});
    EXPECT_EQ(puzzlePhase, PhaseMove);
    Settle();
    EXPECT_EQ(puzzlePhase, PhaseSolved);
    // The cursor stays where it was; Enter closes the panel and the next level begins with the
    // cursor on its first piece.
    EXPECT_EQ(keyCursor.column, 6);
    Keys({VK_GAMEPAD_A});
    EXPECT_EQ(currentLevel, 2);
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(keyCursor.column, 2);
    EXPECT_EQ(keyCursor.row, 11);
}

TEST_F(KeyScreensTest, EscapePutsBackUndoRestartAndMenuWorkFromTheKeys) {
    PlayLevel(kThreeStoneRows);
    Keys({VK_RETURN, VK_ESCAPE});
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(board.moves, 5);
    Keys({VK_GAMEPAD_A, VK_GAMEPAD_B});
    EXPECT_EQ(puzzlePhase, PhasePick);
    // Sending the piece at (2, 11) to column 1 takes a move; UNDO gives it back, and the cursor
    // stays on (2, 11).
    for (const WPARAM undo : {WPARAM{'U'}, VK_BACK, VK_GAMEPAD_Y}) {
        SCOPED_TRACE(undo);
        Keys({VK_RETURN, VK_LEFT, VK_RETURN});
        Settle();
        EXPECT_EQ(board.moves, 4);
        EXPECT_EQ(board.CellAt(2, 11), CellEmpty);
        Keys({undo});
        EXPECT_EQ(board.moves, 5);
        EXPECT_NE(board.CellAt(2, 11), CellEmpty);
    }
    // While carrying, RESTART puts the piece back and restarts.
    Keys({VK_RIGHT, VK_RETURN, VK_GAMEPAD_VIEW});
    EXPECT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(board.moves, 5);
    EXPECT_EQ(keyCursor.column, 2);
    Keys({VK_RETURN, 'Q'});
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
}

TEST_F(KeyScreensTest, AimingPassesBetweenTheMouseAndTheKeys) {
    PlayLevel(kThreeStoneRows);
    // Picked by the mouse, then aimed by a key from the column the mouse aims at.
    session.ClickFrame(CellCentreX(6), CellCentreY(11));
    ASSERT_EQ(puzzlePhase, PhaseCarry);
    session.MouseTo(CellLeft(10), 300);
    Keys({VK_LEFT});
    EXPECT_EQ(targetColumn, 9);
    // A real move of the mouse takes the aim back.
    session.MouseTo(CellLeft(10), 301);
    session.Frame();
    EXPECT_EQ(targetColumn, 10);
    // Picked by a key, the piece goes where the keys aim until the mouse moves.
    Keys({VK_ESCAPE, VK_RETURN, VK_RIGHT});
    EXPECT_EQ(puzzleSelection, 2);
    EXPECT_EQ(targetColumn, 2);
    session.MouseTo(CellLeft(1), 301);
    session.Frame();
    EXPECT_EQ(targetColumn, 1);
}

TEST_F(KeyScreensTest, KeysTypedWhilePiecesMoveWaitForThemInOrder) {
    PlayLevel(kThreeStoneRows);
    // The move is sent; Right moves the cursor at once; U, and the Left typed after it, wait.
    Keys({VK_RETURN, VK_LEFT, VK_RETURN, VK_RIGHT, 'U', VK_LEFT});
    EXPECT_EQ(puzzlePhase, PhaseMove);
    EXPECT_EQ(keyCursor.column, 3);
    Settle();
    EXPECT_EQ(board.moves, 4);
    session.Frame();
    EXPECT_EQ(board.moves, 5);
    EXPECT_EQ(keyCursor.column, 2);
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::InGame));
}

TEST_F(KeyScreensTest, WithNoMovesLeftEnterClosesThePanelAndUndoActsUnderIt) {
    PlayLevel(kThreeStoneRows, 1);
    Keys({VK_RETURN, VK_LEFT, VK_RETURN});
    Settle();
    session.Frame();
    EXPECT_EQ(session.TextAt(350, 328), "NO MOVES LEFT.");
    // A pick is no way out: Enter closes the panel, as a click.
    Keys({VK_RETURN});
    EXPECT_NE(session.TextAt(350, 328), "NO MOVES LEFT.");
    EXPECT_EQ(puzzlePhase, PhasePick);
    Keys({'U'});
    EXPECT_EQ(board.moves, 1);
}

TEST_F(KeyScreensTest, TheArrowHidesWhileKeysAreUsedAndTheCursorWhileTheMouseIs) {
    PlayLevel(kThreeStoneRows);
    // The chooser's Enter was a key: the cursor shows, the arrow does not.
    EXPECT_EQ(AtCell(2, 11), kKeyCursor);
    EXPECT_NE(session.At(1000, 760), "gamecursor#0");
    session.MouseTo(900, 100);
    session.Frame();
    EXPECT_EQ(session.At(900, 100), "gamecursor#0");
    EXPECT_NE(AtCell(2, 11), kKeyCursor);
    // The hint's key is the mouse player's too: it hides nothing.
    Keys({'H'});
    EXPECT_EQ(session.At(900, 100), "wait#0");
    Keys({VK_LEFT});
    EXPECT_EQ(AtCell(1, 11), kKeyCursor);
    EXPECT_NE(session.At(900, 100), "gamecursor#0");
    // The hint's search plays its moves with the mouse's aim, whatever the keys do.
    for (int i = 0; i < 100 && CurrentHintState() == HintState::Searching; ++i) {
        session.Frame();
    }
    EXPECT_EQ(CurrentHintState(), HintState::Shown);
    // A press of the mouse hides it too, and a piece carried by the mouse follows the mouse.
    session.ClickFrame(CellCentreX(3), CellCentreY(11));
    session.Frame();
    EXPECT_EQ(puzzlePhase, PhaseCarry);
    EXPECT_NE(AtCell(1, 11), kKeyCursor);
    EXPECT_EQ(session.At(CellCentreX(3) + 1, CellCentreY(11) + 1),
              "steine#" + std::to_string(board.CellAt(3, 11)));
}

} // namespace
