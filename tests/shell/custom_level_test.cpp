// Levels from outside the set: the command line, files and codes read and refused before any
// window, the code of every level of the set, and custom levels in the running shell (the proof
// before play, Escape, a solved level, the next generated one, the progress left alone).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/generator/level_generator.h"
#include "game/puzzle/levels/level_source_file.h"
#include "game/puzzle/play/headless_play.h"
#include "game/puzzle/rules/board_geometry.h"
#include "game/puzzle/rules/custom_start.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/level_code.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/command_line.h"
#include "game/shell/level_in_play.h"
#include "game/shell/level_request.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/fixture_art.h"
#include "tests/shell/shell_session.h"
#include "tests/support/temp_folder.h"

namespace {

// Takes the arguments by value, so each test can pass a braced list of string literals and get the
// vector built on the spot.
CommandLine Parse(std::vector<std::string_view> arguments) {
    return ParseCommandLine(arguments);
}

// Traces the options into their fields: "--level levels/x.txt" gives a Play line with kind Level
// and that path; "--random 42 --moves 9" gives seed 42 and least 9; "--random" alone leaves the
// seed unset and least at kDefaultGeneratedLeast. A trailing "--level" with nothing after it makes
// the line Invalid.
TEST(CustomCommandLine, ReadsTheLevelOptions) {
    CommandLine line = Parse({"--level", "levels/x.txt", "--windowed"});
    EXPECT_EQ(line.action, CommandAction::Play);
    EXPECT_EQ(line.level.kind, LevelRequestKind::Level);
    EXPECT_EQ(line.level.level, "levels/x.txt");

    // The same CommandLine is overwritten by each parse, so every field checked below must come
    // from the newest parse.
    line = Parse({"--random", "42", "--moves", "9"});
    EXPECT_EQ(line.level.kind, LevelRequestKind::Random);
    EXPECT_EQ(line.level.seed, 42u);
    EXPECT_EQ(line.level.least, 9);

    line = Parse({"--random", "--fullscreen"});
    EXPECT_EQ(line.action, CommandAction::Play);
    EXPECT_FALSE(line.level.seed.has_value());
    EXPECT_EQ(line.level.least, kDefaultGeneratedLeast);

    EXPECT_EQ(Parse({"--daily"}).level.kind, LevelRequestKind::Daily);
    EXPECT_EQ(Parse({"--level"}).action, CommandAction::Invalid);
}

TEST(CustomCommandLine, RefusesFaultyCombinations) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* reason;
    };
    // Each case pairs a faulty line with a fragment of its reason; only the fragment has to
    // appear, so the wording around it can change. 4294967296 is one past the largest seed, and 2,
    // 11 or a missing value all fall outside the 3 to 10 range for --moves.
    const Case cases[] = {
        {{"--level"}, "--level needs"},
        {{"--random", "4294967296"}, "0..4294967295"},
        {{"--random", "--moves", "11"}, "3 to 10"},
        {{"--random", "--moves", "2"}, "3 to 10"},
        {{"--random", "--moves"}, "3 to 10"},
        {{"--moves", "5"}, "--moves goes with --random"},
        {{"--daily", "--moves", "5"}, "--moves goes with --random"},
        {{"--daily", "--random"}, "choose one"},
        {{"--level", "a", "--level", "b"}, "choose one"},
        {{"--frobnicate"}, "unknown argument '--frobnicate'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(c.arguments);
        EXPECT_EQ(line.action, CommandAction::Invalid) << c.reason;
        // find returns npos when the fragment is absent, so this fails and prints the whole
        // reason.
        EXPECT_NE(line.invalid.find(c.reason), std::string::npos) << line.invalid;
    }
    // --help still wins.
    EXPECT_EQ(Parse({"--moves", "1", "--help"}).action, CommandAction::Help);
}

// A well-formed source: a stone sent beside the other solves it in one move.
const std::string kSource = "title: Pair\n"
                            "moves: 1\n"
                            "############\n############\n############\n############\n"
                            "############\n############\n############\n############\n"
                            "############\n##........##\n##a.....a.##\n############\n";

// kSource with one line (1-based) replaced.
std::string WithLine(int line, const std::string& text) {
    std::string result;
    std::size_t start = 0;
    // Stops because kSource ends in '\n': the last find returns the final newline, and start then
    // reaches the size.
    for (int i = 1; start < kSource.size(); ++i) {
        const std::size_t end = kSource.find('\n', start);
        result += (i == line ? text : kSource.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return result;
}

// kSource's board as a level code's level, with no moves and no title.
CodedLevel PairBoard() {
    // Cells are indexed 12 * row + column with the row zero-based; here the column is 1-based,
    // hence the - 1. Row 10, columns 3 to 9, become cells 122 to 128, and the two ends are then
    // made stones, with five empty cells between them.
    CodedLevel coded;
    coded.cells.fill(CellWall);
    for (int column = 3; column <= 9; ++column) {
        coded.cells[static_cast<std::size_t>(12 * 10 + column - 1)] = CellEmpty;
    }
    coded.cells[12 * 10 + 2] = CellFirstStone;
    coded.cells[12 * 10 + 8] = CellFirstStone;
    return coded;
}

class LevelFiles : public ::testing::Test {
  protected:
    // Writes in binary mode so the bytes reach the file with no newline translation. The returned
    // path is the prefix that the faults are expected to start with.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (folder.Path() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The faults of a --level request, or "" when it is taken.
    std::string Faults(const std::string& level) {
        // Builds a bare --level request and checks on every call that ResolveLevelRequest accepts
        // it exactly when it reports no faults.
        LevelRequest request;
        request.kind = LevelRequestKind::Level;
        request.level = level;
        CustomLevel custom;
        std::string faults;
        const bool taken = ResolveLevelRequest(request, custom, faults);
        EXPECT_EQ(taken, faults.empty());
        return faults;
    }

    TempFolder folder{"plonka-custom-", TempFolder::Mode::Stay};
};

TEST_F(LevelFiles, AGoodSourceAndOneWithoutMovesArePlayed) {
    // The trailing {} and 6 fill the request's remaining members. Only the kind and the path
    // matter to a file request here.
    LevelRequest request{LevelRequestKind::Level, Write("good.txt", kSource), {}, 6};
    CustomLevel level;
    std::string faults;
    ASSERT_TRUE(ResolveLevelRequest(request, level, faults)) << faults;
    EXPECT_EQ(level.kind, CustomLevelKind::Given);
    EXPECT_EQ(level.moves, 1);
    EXPECT_EQ(level.cells[12 * 10 + 2], CellFirstStone);

    // A blank moves line is still a level. It comes back with moves 0, which the shell tests below
    // show makes the shell search for the least moves before play.
    request.level = Write("free.txt", WithLine(2, ""));
    ASSERT_TRUE(ResolveLevelRequest(request, level, faults)) << faults;
    EXPECT_EQ(level.moves, 0);
}

TEST_F(LevelFiles, FaultySourcesAreNamedByLineAndColumn) {
    struct Case {
        const char* name;
        std::string text;
        const char* fault; // after the path
    };
    const Case cases[] = {
        {"key", WithLine(1, "name: x"), ":1:1: unknown key \"name:\""},
        {"moves", WithLine(2, "moves:  many"), ":2:9: moves must be a whole number"},
        {"zero", WithLine(2, "moves: 0"), ":2:1: moves must be 1..255, not 0"},
        {"short", WithLine(5, "  ##########"), ":5:13: board row 3 has 10 cells"},
        {"long", WithLine(5, "#############"), ":5:13: board row 3 has 13 cells"},
        {"char", WithLine(13, "##a..?..a.##"), ":13:6: unknown cell character '?'"},
        {"cut", kSource.substr(0, kSource.size() - 13), ":13:1: the board has 11 rows"},
        {"extra", kSource + "############\n", ":15:1: more than 12 board rows"},
        {"hangs", WithLine(12, "##..X.....##"), ":12:5: the piece at column 5, row 10 hangs"},
        {"touch", WithLine(13, " ##aa......##"), ":13:4: stones 'a' touch at column 3, row 11"},
        {"stoneless", WithLine(13, "##........##"), ":14:1: the level has no stone"},
        {"pads", WithLine(12, "___________."), ":12:11: more than 10 pads"},
    };
    // find rather than equality, since a file may be reported with more than one fault.
    for (const Case& c : cases) {
        const std::string path = Write(std::string(c.name) + ".txt", c.text);
        const std::string faults = Faults(path);
        EXPECT_NE(faults.find(path + c.fault), std::string::npos) << c.name << ": " << faults;
    }
    const std::string missing = (folder.Path() / "missing.txt").string();
    // Here the whole output is fixed: the path, "cannot read" and the system's text for the error,
    // ending in a newline.
    EXPECT_EQ(Faults(missing), missing + ": cannot read: No such file or directory\n");
    // 70000 bytes is more than the reader takes, so only the opening of the fault is checked.
    const std::string large = Write("large.txt", std::string(70000, ';'));
    EXPECT_NE(Faults(large).find(large + ": the file is larger"), std::string::npos);
}

// Builds a compiled level: 144 cell bytes (12 by 12) of wall, stones at 122 and 128, row 9 open
// from column 2 to 9 (bytes 110 to 117) and row 10 open from 3 to 7. One byte is then overwritten
// with a chosen value, 28 zero bytes follow, and the moves byte lands at offset 172, making 173
// bytes. resize then cuts the result or pads it with zeros to the size under test.
std::string Compiled(std::uint8_t cellAt, std::uint8_t value, std::uint8_t moves,
                     std::size_t size = 173) {
    std::string bytes(144, static_cast<char>(CellWall));
    bytes[12 * 10 + 2] = static_cast<char>(CellFirstStone);
    bytes[12 * 10 + 8] = static_cast<char>(CellFirstStone);
    for (int column = 2; column < 10; ++column) {
        bytes[static_cast<std::size_t>(12 * 9 + column)] = static_cast<char>(CellEmpty);
    }
    for (int column = 3; column < 8; ++column) {
        bytes[static_cast<std::size_t>(12 * 10 + column)] = static_cast<char>(CellEmpty);
    }
    bytes[cellAt] = static_cast<char>(value);
    bytes += std::string(28, '\0');
    bytes += static_cast<char>(moves);
    bytes.resize(size, '\0');
    return bytes;
}

TEST_F(LevelFiles, CompiledLevelsAreCheckedByteByByte) {
    LevelRequest request{LevelRequestKind::Level, Write("good.lvl", Compiled(0, 0, 1)), {}, 6};
    CustomLevel level;
    std::string faults;
    ASSERT_TRUE(ResolveLevelRequest(request, level, faults)) << faults;
    EXPECT_EQ(level.moves, 1);

    struct Case {
        const char* name;
        std::string bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"short", Compiled(0, 0, 1, 100), ":1:101: a compiled level has exactly 173 bytes"},
        {"empty", "", ":1:1: a compiled level has exactly 173 bytes, this file ends after 0"},
        {"long", Compiled(0, 0, 1, 174), ":1:174: a compiled level has exactly 173 bytes"},
        {"cell", Compiled(5, 21, 1), ":1:6: byte 21 is no cell (column 6, row 1)"},
        {"hangs", Compiled(12 * 8 + 3, CellBlock, 1), ":1:100: the piece at column 4, row 9"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(std::string(c.name) + ".lvl", c.bytes);
        const std::string found = Faults(path);
        EXPECT_NE(found.find(path + c.fault), std::string::npos) << c.name << ": " << found;
    }
}

TEST_F(LevelFiles, CodesArePlayedAndFaultyOnesNamedByPosition) {
    // A code made from PairBoard has no moves or title, so it resolves with moves 0.
    CodedLevel coded = PairBoard();
    const std::string code = EncodeLevelCode(coded);
    LevelRequest request{LevelRequestKind::Level, code, {}, 6};
    CustomLevel level;
    std::string faults;
    ASSERT_TRUE(ResolveLevelRequest(request, level, faults)) << faults;
    EXPECT_EQ(level.cells, coded.cells);
    EXPECT_EQ(level.moves, 0);

    // Ten characters end inside the board, and the fault names position 11, just past the last
    // one. One extra character is named at size + 1.
    EXPECT_EQ(Faults(code.substr(0, 10)), "level code:11: the code ends inside the board\n");
    EXPECT_EQ(Faults(code + "A"), "level code:" + std::to_string(code.size() + 1) +
                                      ": 1 character after the board's end\n");
    // A stone over an empty cell: named by the character where the stone's bits begin.
    coded.cells[12 * 9 + 4] = CellFirstStone + 1;
    // DecodeLevelCode can fill positions with the character where each cell's bits start. Decoding
    // accepts the hanging stone, so only ResolveLevelRequest refuses it. Cell 112 is row 9,
    // zero-based column 4 (column 5, row 10), and cell 124 under it is empty in PairBoard.
    std::array<std::size_t, kCodeCells> positions{};
    CodedLevel decoded;
    CodeFault fault;
    const std::string hanging = EncodeLevelCode(coded);
    ASSERT_TRUE(DecodeLevelCode(hanging, decoded, fault, &positions));
    EXPECT_EQ(Faults(hanging), "level code:" + std::to_string(positions[12 * 9 + 4]) +
                                   ": the piece at column 5, row 10 hangs over an empty cell\n");
    EXPECT_EQ(Faults("no/such/file.txt"),
              "no/such/file.txt: cannot read: No such file or directory\n");
}

// The whole reading of a --level argument, from a folder that holds a good source named like a
// code, a good source named as a file, a folder and a broken symbolic link, both named like codes:
// an argument naming something that exists is a file; one that cannot be a code (a '/', two dots,
// a character outside the code's alphabet) or ends in a level file's extension is a file too,
// named as missing; anything else is a code. --help and --version win anywhere on the line.
TEST(CommandLineLevels, AnArgumentIsReadAsAFileOrACodeAndAFileThatCannotBeReadIsNamed) {
    // The files are written by bare relative names, so the cases find "Pair", "pair.txt", "Folder"
    // and "Gone" through the current directory.
    const TempFolder folder{"plonka-arguments-"};
    std::ofstream("Pair", std::ios::binary) << kSource;
    std::ofstream("pair.txt", std::ios::binary) << kSource;
    std::filesystem::create_directory("Folder");
    std::filesystem::create_symlink("gone.txt", "Gone");
    CodedLevel coded = PairBoard();
    coded.moves = 1;
    coded.title = "Pair";
    const std::string code = EncodeLevelCode(coded);
    // Shows that a code with a title contains a '.', so a dot alone never makes an argument a
    // file.
    ASSERT_NE(code.find('.'), std::string::npos);
    const std::string missing = ": cannot read: No such file or directory\n";

    struct Case {
        std::vector<std::string> arguments;
        CommandAction action;
        std::string output; // the faults of a level to play, the reason of an invalid line
    };
    // "QEAAA" is read as a code and fails at 6, one past its five characters. "no.such.level" has
    // two dots, "sub/QEAAAA" a '/', "my level.txt" a space and "caf\xC3\xA9" bytes outside the
    // alphabet, so all four are read as files. "LEVEL.LVL" shows the extension is matched whatever
    // its case. "Gone" exists as a link, but reading follows it to a file that does not exist.
    const Case cases[] = {
        // Files and codes that were always read so.
        {{"--level", "Pair"}, CommandAction::Play, ""},
        {{"--level", "pair.txt"}, CommandAction::Play, ""},
        {{"--level", code}, CommandAction::Play, ""},
        {{"--level", "QEAAA"},
         CommandAction::Play,
         "level code:6: the code ends inside the board\n"},
        // Missing files, whatever their names look like.
        {{"--level", "missing.txt"}, CommandAction::Play, "missing.txt" + missing},
        {{"--level", "LEVEL.LVL"}, CommandAction::Play, "LEVEL.LVL" + missing},
        {{"--level", "my level.txt"}, CommandAction::Play, "my level.txt" + missing},
        {{"--level", "no.such.level"}, CommandAction::Play, "no.such.level" + missing},
        {{"--level", "sub/QEAAAA"}, CommandAction::Play, "sub/QEAAAA" + missing},
        {{"--level", "caf\xC3\xA9"}, CommandAction::Play, "caf\xC3\xA9" + missing},
        // Named by something that exists but cannot be read as a file.
        {{"--level", "Folder"}, CommandAction::Play, "Folder: cannot read: Is a directory\n"},
        {{"--level", "Gone"}, CommandAction::Play, "Gone" + missing},
        // Control characters and bytes that begin no UTF-8 character are shown escaped.
        {{"--level", "a\x1b[2Jb.txt"}, CommandAction::Play, "a\\x1b[2Jb.txt" + missing},
        {{"--level", "a\xff\xc3.txt"}, CommandAction::Play, "a\\xff\\xc3.txt" + missing},
        {{"--level", "a\xc2\x9b.txt"}, CommandAction::Play, "a\\xc2\\x9b.txt" + missing},
        {{"--bad\x07"}, CommandAction::Invalid, "unknown argument '--bad\\x07'"},
        // --help and --version are never taken as a level.
        {{"--level", "--help"}, CommandAction::Help, ""},
        {{"--level", "--version"}, CommandAction::Version, ""},
    };
    // output starts as the invalid reason. For a Play line, ResolveLevelRequest adds the level's
    // faults to it, and it must succeed exactly when no output is expected.
    for (const Case& c : cases) {
        const std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
        const CommandLine line = ParseCommandLine(arguments);
        std::string output = line.invalid;
        if (line.action == CommandAction::Play) {
            CustomLevel level;
            EXPECT_EQ(ResolveLevelRequest(line.level, level, output), c.output.empty());
        }
        EXPECT_EQ(line.action, c.action) << c.arguments.back();
        EXPECT_EQ(output, c.output) << c.arguments.back();
    }
}

// No code ends in a level file's extension: its title would be those three characters, which
// never decode to printable bytes with zero fill bits.
TEST(CommandLineLevels, NoCodeEndsInALevelFilesExtension) {
    // A code holding only a board, which decodes. The loop below appends every extension as a
    // title.
    const std::string board = "QEAAAAAAAAKoBVUCqqgqqoLHVY4AAAAAA";
    CodedLevel coded;
    CodeFault fault;
    ASSERT_TRUE(DecodeLevelCode(board, coded, fault)) << fault.reason;
    for (const std::string extension : {"txt", "lvl"}) {
        // Each of the 8 values picks, by its low three bits, which letters become capitals. For
        // example 5 (binary 101) turns "txt" into "TxT", so every mix of case is tried.
        for (int cases = 0; cases < 8; ++cases) {
            std::string title = extension;
            for (int i = 0; i < 3; ++i) {
                if ((cases >> i & 1) != 0) {
                    title[static_cast<std::size_t>(i)] =
                        static_cast<char>(title[static_cast<std::size_t>(i)] - 'a' + 'A');
                }
            }
            EXPECT_FALSE(DecodeLevelCode(board + "." + title, coded, fault)) << title;
        }
    }
}

// Every level of the set codes to at most 120 characters and back to the same level.
TEST(SetLevelCodes, RoundTripEveryLevel) {
    // Reads levels 1 to 70 from the level source folder; snprintf pads to two digits, so level 7
    // becomes "/07.txt".
    for (int number = 1; number <= 70; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "/%02d.txt", number);
        const std::string path = std::string(PLONKA_LEVEL_SOURCE_DIR) + name;
        LevelSource source;
        std::vector<LevelDiagnostic> errors;
        ASSERT_TRUE(ReadLevelSourceFile(path, source, errors)) << path;
        const CodedLevel coded{source.cells, static_cast<std::uint8_t>(source.moves), source.title};
        const std::string code = EncodeLevelCode(coded);
        ASSERT_FALSE(code.empty()) << path;
        // find returns npos for a code without a title, and substr then keeps the whole code;
        // either way the part before the title is held to 120 characters.
        EXPECT_LE(code.substr(0, code.find('.')).size(), 120u) << path;
        // Resolving checks that the code is played as the file's cells and moves; decoding below
        // also compares the title.
        LevelRequest request{LevelRequestKind::Level, code, {}, 6};
        CustomLevel level;
        std::string faults;
        ASSERT_TRUE(ResolveLevelRequest(request, level, faults)) << path << ": " << faults;
        EXPECT_EQ(level.cells, source.cells) << path;
        EXPECT_EQ(level.moves, source.moves) << path;
        CodedLevel back;
        CodeFault fault;
        ASSERT_TRUE(DecodeLevelCode(code, back, fault));
        EXPECT_EQ(back, coded) << path;
    }
}

class CustomShellTest : public ::testing::Test {
  protected:
    // Selects the level and then switches to the game screen, the order in which every test here
    // starts a custom level.
    void Enter(const CustomLevel& level) {
        SelectCustomLevel(level);
        SwitchScreen(Screen::InGame);
    }
    // Frames until the search before play is over.
    void RunSearch() {
        // Caps the search at 20000 frames. Callers then assert which phase it ended in, so a
        // search that never ends fails there.
        for (int i = 0; i < 20000 && puzzlePhase == PhaseCustomSearch; ++i) {
            session.Frame();
        }
    }
    void Play(const PuzzleMove& move) {
        // Clicks 30 pixels inside the stone's cell, then the goal column at height 300. It then
        // runs frames of 100 until the puzzle is back to picking or is solved, for at most 400
        // frames.
        session.ClickFrame(CellLeft(move.column) + 30, CellTop(move.row) + 30);
        session.ClickFrame(CellLeft(move.goalColumn), 300);
        for (int i = 0; i < 400 && puzzlePhase != PhasePick && puzzlePhase != PhaseSolved; ++i) {
            session.Frame(100);
        }
    }
    void TearDown() override {
        // The custom level and the given title are shared state, and the title test sets it, so
        // both are cleared before the next test.
        EndCustomLevel();
        SetGivenLevelTitle("");
    }

    ShellSession session;
};

// Two stones three columns apart on a floor: one move.
CustomLevel PairLevel(std::uint8_t moves) {
    // Opens row 10, columns 2 to 10 (cells 121 to 129), and puts stones at 121 and 125. The board
    // counts one more than the cell's zero-based column and row, so cell 125 is board column 6,
    // row 11, as the restart test checks.
    CustomLevel level;
    level.kind = CustomLevelKind::Given;
    level.cells.fill(CellWall);
    for (int column = 2; column <= 10; ++column) {
        level.cells[static_cast<std::size_t>(12 * 10 + column - 1)] = CellEmpty;
    }
    level.cells[12 * 10 + 1] = CellFirstStone;
    level.cells[12 * 10 + 5] = CellFirstStone;
    level.moves = moves;
    return level;
}

// The pair with no way to meet: the stone in column 2 is walled in, and the other one can come no
// nearer than column 4.
CustomLevel WalledInLevel() {
    CustomLevel level = PairLevel(0);
    // The wall at 122 shuts in the stone at 121, and the second stone moves from 125 to 129.
    level.cells[12 * 10 + 2] = CellWall;
    level.cells[12 * 10 + 5] = CellEmpty;
    level.cells[12 * 10 + 9] = CellFirstStone;
    return level;
}

TEST_F(CustomShellTest, ALevelWithoutMovesIsProvenThenPlayedAndSolvedLeadsToTheMenu) {
    Enter(PairLevel(0));
    // With moves 0 the level starts in the search phase. After it, board.moves holds the least
    // found, here 1.
    EXPECT_EQ(puzzlePhase, PhaseCustomSearch);
    session.Frame();
    EXPECT_EQ(session.TextAt(818, 257), "LEVEL");
    RunSearch();
    ASSERT_EQ(puzzlePhase, PhasePick);
    EXPECT_EQ(board.moves, 1);
    EXPECT_EQ(currentLevel, kCustomLevel);
    // Carries the stone at board column 2 to column 5, beside the other stone.
    Play(PuzzleMove{2, 11, 5});
    ASSERT_EQ(puzzlePhase, PhaseSolved);
    session.ClickFrame(500, 500);
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    EXPECT_FALSE(CustomLevelSelected());
    // A custom level leaves the saved progress untouched: no level file is written for it.
    EXPECT_FALSE(session.Folder().Exists("levels/00.lvl"));
}

TEST_F(CustomShellTest, RestartBringsTheCustomLevelBack) {
    // With moves given there is no search: play starts at once in the pick phase.
    Enter(PairLevel(3));
    ASSERT_EQ(puzzlePhase, PhasePick);
    Play(PuzzleMove{6, 11, 9});
    // The move used one of the three moves, and the stone now lies at board column 9.
    EXPECT_EQ(board.moves, 2);
    EXPECT_EQ(board.cells[9][11], CellFirstStone);
    session.ClickFrame(kRestartHit.left + 5, kRestartHit.top + 5);
    EXPECT_EQ(board.moves, 3);
    EXPECT_EQ(board.cells[6][11], CellFirstStone);
}

TEST_F(CustomShellTest, EscapeCancelsTheSearchAndAnUnsolvableLevelIsRefused) {
    Enter(PairLevel(0));
    // Escape during the search goes straight back to the menu. The unsolvable level ends in the
    // refused phase, and one click leaves it.
    session.Key(VK_ESCAPE);
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));

    Enter(WalledInLevel());
    RunSearch();
    ASSERT_EQ(puzzlePhase, PhaseCustomRefused);
    session.Frame();
    session.ClickFrame(500, 500);
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
    EXPECT_FALSE(session.Folder().Exists("levels/00.lvl"));
}

TEST_F(CustomShellTest, KeysAloneCancelTheSearchPlayTheLevelAndCloseItsPanels) {
    Enter(PairLevel(0));
    session.Key(VK_GAMEPAD_B);
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));

    Enter(PairLevel(0));
    RunSearch();
    ASSERT_EQ(puzzlePhase, PhasePick);
    // These keys alone, with no click, play the move that solves the pair.
    for (const WPARAM key : {VK_RETURN, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_SPACE}) {
        session.Key(key);
    }
    session.Frame();
    for (int i = 0; i < 400 && puzzlePhase != PhaseSolved; ++i) {
        session.Frame(100);
    }
    ASSERT_EQ(puzzlePhase, PhaseSolved);
    session.Key(VK_RETURN);
    session.Frame();
    // Two frames pass after Return before the menu shows.
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));

    Enter(WalledInLevel());
    RunSearch();
    ASSERT_EQ(puzzlePhase, PhaseCustomRefused);
    session.Key(VK_GAMEPAD_A);
    session.Frame();
    session.Frame();
    EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
}

// Solved, a random level brings the next seed's; the daily level is the day's only one (its next
// seed is tomorrow's level), so it leads to the menu as a given level does.
TEST_F(CustomShellTest, ASolvedGeneratedLevelBringsTheNextSeedExceptTheDailyOne) {
    struct Case {
        const char* name;
        bool daily;
        const char* label; // over the number on the board
    };
    // Generates seed 5 with least 3 here, to get the solution the shell will have to play for the
    // same seed.
    GeneratedLevel expected;
    ASSERT_EQ(GenerateLevel(5, 3, expected), GeneratorStatus::Done);
    for (const Case& c : {Case{"random", false, "SEED"}, Case{"daily", true, "DAILY"}}) {
        SCOPED_TRACE(c.name);
        CustomLevel generated;
        generated.kind = CustomLevelKind::Generated;
        generated.seed = 5;
        generated.least = 3;
        generated.daily = c.daily;
        Enter(generated);
        RunSearch();
        ASSERT_EQ(puzzlePhase, PhasePick);
        session.Frame();
        EXPECT_EQ(session.TextAt(818, 257), c.label);
        EXPECT_EQ(LevelInPlayQuery(), c.daily ? "daily" : "random=5&moves=3");
        EXPECT_EQ(board.moves, 3);
        for (const PuzzleMove& move : expected.solution) {
            Play(move);
        }
        ASSERT_EQ(puzzlePhase, PhaseSolved);
        // The log is searched only after this offset, so an earlier line does not count as the
        // next seed's generation.
        const std::size_t logBefore = session.Log().size();
        session.ClickFrame(500, 500);
        session.Frame();
        const bool nextSeed = session.Log().find("Generating a level: seed 6, least 3",
                                                 logBefore) != std::string::npos;
        if (c.daily) {
            EXPECT_EQ(currentScreen, static_cast<std::int32_t>(Screen::Menu));
            EXPECT_FALSE(CustomLevelSelected());
            EXPECT_FALSE(nextSeed);
        } else {
            EXPECT_EQ(puzzlePhase, PhaseCustomSearch);
            EXPECT_EQ(CurrentCustomLevelView().seed, 6u);
            EXPECT_EQ(LevelInPlayQuery(), "random=6&moves=3");
            EXPECT_TRUE(nextSeed);
            // Leaves the next seed's search, so that the address query is cleared for the check
            // below.
            SwitchScreen(Screen::Menu);
        }
        EXPECT_EQ(LevelInPlayQuery(), "");
        EXPECT_FALSE(session.Folder().Exists("levels/00.lvl"));
    }
}

// A given level's title takes the place of the level number, cut to the room beside the board,
// and its code (title included) names it in the address.
TEST_F(CustomShellTest, AGivenLevelShowsItsTitleAndIsNamedByItsCode) {
    struct Case {
        std::string title;
        std::string shown;
    };
    // An empty title shows "--", titles are shown in capitals, and a title of kMaxCodeTitle
    // characters is cut to 31 plus "...".
    const Case cases[] = {
        {"", "--"},
        {"Ledge", "LEDGE"},
        {std::string(kMaxCodeTitle, 'a'), std::string(31, 'A') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        SetGivenLevelTitle(c.title);
        const CustomLevel level = PairLevel(3);
        Enter(level);
        session.Frame();
        // Text is centred on a space two glyphs wide starting at 866. "--" starts at 866, and
        // "LEDGE", five glyphs, starts one and a half glyphs to the left, rounded by integer
        // division.
        const auto width = static_cast<std::int32_t>(c.shown.size()) * kTestGlyphAdvance;
        EXPECT_EQ(session.TextAt(866 + (2 * kTestGlyphAdvance - width) / 2, 297), c.shown);
        const std::string query = LevelInPlayQuery();
        // The query is "level=" followed by the code, so substr(6) is the code. It must decode to
        // the same cells, moves and title.
        ASSERT_TRUE(query.starts_with("level="));
        CodedLevel named;
        CodeFault fault;
        ASSERT_TRUE(DecodeLevelCode(query.substr(6), named, fault)) << fault.reason;
        EXPECT_EQ(named, (CodedLevel{level.cells, level.moves, c.title}));
        SwitchScreen(Screen::Menu);
        EXPECT_EQ(LevelInPlayQuery(), "");
    }
}

} // namespace
