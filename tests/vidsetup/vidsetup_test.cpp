// Runs the vidsetup program in a temporary folder and checks its output, exit status and file.
// The program runs as a copy with no game data beside it, so the file goes to gfx/ of the folder
// it is started in (where it goes beside the data is checked by config_places.sh).
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// The child is started with this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The exact standard output expected whenever the program asks for a choice.
constexpr char kPrompt[] = "Please select\n"
                           "-----------------------------------------\n"
                           "[1] use 32bits per pixel if possible\n"
                           "[2] force 16bits per pixel (maybe faster)\n"
                           "-----------------------------------------\n";

// status stays -1 when the program could not start or did not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class VidsetupTest : public ::testing::Test {
  protected:
    // The program runs from its own copy in bin, away from the work folder it is started in.
    void SetUp() override {
        fs::create_directories(folder_.Path() / "bin");
        fs::copy_file(VIDSETUP_PATH, program_);
    }

    // Runs the program in the folder "work" with the given arguments and standard input; its
    // standard output and error go to files kept outside that folder.
    Outcome Run(const std::vector<std::string>& args, const std::string& input) const {
        // The input is written to a file first, because the child opens that file as its
        // descriptor 0.
        WriteFileBytes(folder_.Path() / "stdin", input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (folder_.Path() / "stdin").c_str(), O_RDONLY,
                                         0);
        posix_spawn_file_actions_addopen(&actions, 1, (folder_.Path() / "stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (folder_.Path() / "stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The strings vector owns the arguments, so the char pointers in argv stay valid until
        // posix_spawn. argv[0] is the program path, and a null pointer ends the list.
        std::vector<std::string> strings = {program_.string()};
        strings.insert(strings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& s : strings) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);

        Outcome outcome;
        // The child inherits the working directory, which is shared by the whole process, so it is
        // switched to work only around the spawn.
        fs::current_path(folder_.Path() / "work");
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
        // Returning to the folder root keeps remove_all of work in later cases from deleting the
        // current directory.
        fs::current_path(folder_.Path());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program_;
            return outcome;
        }
        int status = 0;
        // Only a normal exit sets the status; a child ended by a signal leaves -1.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            outcome.status = WEXITSTATUS(status);
        }
        // A file that cannot be read shows up as "?", which no expected output equals.
        outcome.out = ReadFileBytes(folder_.Path() / "stdout").value_or("?");
        outcome.err = ReadFileBytes(folder_.Path() / "stderr").value_or("?");
        return outcome;
    }

    // folder_ is declared first, so it is constructed before program_'s initialiser reads its
    // path.
    TempFolder folder_{"plonka_vidsetup_"};
    fs::path program_ = folder_.Path() / "bin" / "vidsetup";
};

// gfxFolder says whether work/gfx exists before the run, and prompted whether standard output must
// equal kPrompt.
struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    bool gfxFolder;
    int status;
    bool prompted;
    const char* file; // expected bytes of gfx/vid.cfg, nullptr: no file
};

// An argument is read as a decimal prefix, cut toward zero and clamped to the int range. An
// unreadable argument or an unknown option gives 0 without prompting. With no argument, the
// program prompts: a first character of 2 selects 16, and anything else, empty input included,
// selects 32.
TEST_F(VidsetupTest, WritesTheChosenDepth) {
    const Case kCases[] = {
        {"arg_16", {"16"}, "", true, 0, false, "16"},
        {"arg_fraction_truncated", {"16.9"}, "", true, 0, false, "16"},
        {"arg_negative", {"-3"}, "", true, 0, false, "-3"},
        {"arg_negative_fraction_toward_zero", {"-3.9"}, "", true, 0, false, "-3"},
        {"arg_letters", {"abc"}, "2\n", true, 0, false, "0"},
        {"arg_unchecked_range", {"24"}, "", true, 0, false, "24"},
        {"arg_leading_blanks_and_tail", {"  32bits"}, "", true, 0, false, "32"},
        {"arg_further_ignored", {"16", "32"}, "", true, 0, false, "16"},
        {"arg_help_not_first", {"16", "--help"}, "", true, 0, false, "16"},
        {"arg_other_option", {"--helpme"}, "", true, 0, false, "0"},
        {"arg_short_option", {"-h"}, "", true, 0, false, "0"},
        {"arg_huge_clamped", {"1e300"}, "", true, 0, false, "2147483647"},
        {"arg_huge_negative_clamped", {"-1e300"}, "", true, 0, false, "-2147483648"},
        {"arg_nan", {"nan"}, "", true, 0, false, "0"},
        {"arg_hex_not_read", {"0x10"}, "", true, 0, false, "0"},
        {"arg_inf_not_read", {"inf"}, "", true, 0, false, "0"},
        {"arg_beyond_double_clamped", {"1e999"}, "", true, 0, false, "2147483647"},
        {"arg_exponent", {"1e3"}, "", true, 0, false, "1000"},
        {"typed_1", {}, "1\n", true, 0, true, "32"},
        {"typed_enter", {}, "\n", true, 0, true, "32"},
        {"typed_2", {}, "2\n", true, 0, true, "16"},
        {"typed_21", {}, "21\n", true, 0, true, "16"},
        {"typed_12", {}, "12\n", true, 0, true, "32"},
        {"end_of_input", {}, "", true, 0, true, "32"},
        {"no_gfx_argument", {"16"}, "", false, 1, false, nullptr},
        {"no_gfx_prompt", {}, "2\n", false, 1, true, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh work folder, so files from an earlier case cannot satisfy
        // a later one.
        fs::remove_all(folder_.Path() / "work");
        fs::create_directory(folder_.Path() / "work");
        if (c.gfxFolder) {
            fs::create_directory(folder_.Path() / "work" / "gfx");
        }
        const Outcome outcome = Run(c.args, c.input);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, c.prompted ? kPrompt : "");
        EXPECT_EQ(outcome.err, "");
        const std::optional<std::string> written =
            ReadFileBytes(folder_.Path() / "work" / "gfx" / "vid.cfg");
        if (c.file == nullptr) {
            EXPECT_FALSE(written.has_value());
        } else {
            EXPECT_EQ(written, std::optional<std::string>(c.file));
        }
        // Only the gfx folder (when given) may exist: no file named with a backslash.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.Path() / "work")) {
            ++entries;
        }
        // With the gfx folder present, exactly one entry may exist; without it, none.
        EXPECT_EQ(entries, c.gfxFolder ? 1u : 0u);
    }
}

TEST_F(VidsetupTest, HelpAndVersionPrintAndWriteNothing) {
    struct Option {
        const char* argument;
        const char* start; // what standard output starts with
    };
    // Standard input offers "2", so a prompt or a written file would show up if either option read
    // it.
    for (const Option& option : {Option{"--help", "Usage: vidsetup [DEPTH]\n"},
                                 Option{"--version", "vidsetup (Plonka! 2k1) "}}) {
        SCOPED_TRACE(option.argument);
        fs::remove_all(folder_.Path() / "work");
        fs::create_directories(folder_.Path() / "work" / "gfx");
        const Outcome outcome = Run({option.argument}, "2\n");
        EXPECT_EQ(outcome.status, 0);
        EXPECT_TRUE(outcome.out.starts_with(option.start)) << outcome.out;
        EXPECT_TRUE(outcome.out.ends_with('\n'));
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(fs::is_empty(folder_.Path() / "work" / "gfx"));
    }
}

TEST_F(VidsetupTest, ReplacesTheOldFileCompletely) {
    fs::create_directories(folder_.Path() / "work" / "gfx");
    // The old content is longer than the new, so any leftover tail shows that the file was not
    // truncated.
    WriteFileBytes(folder_.Path() / "work" / "gfx" / "vid.cfg",
                   "32\nsomething much longer than two digits\n");
    const Outcome outcome = Run({"16"}, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(ReadFileBytes(folder_.Path() / "work" / "gfx" / "vid.cfg"), "16");
}

TEST_F(VidsetupTest, UnopenableFileGivesStatusOneSilently) {
    // A directory named vid.cfg makes opening the file fail.
    fs::create_directories(folder_.Path() / "work" / "gfx" / "vid.cfg");
    const Outcome outcome = Run({"16"}, "");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
    // The failed open leaves the directory in place.
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "work" / "gfx" / "vid.cfg"));
}

} // namespace
