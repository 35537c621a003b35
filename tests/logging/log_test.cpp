// Tests the logging facility in a fresh temporary folder with the state reset before each test.
#include "kit/log.h"
#include "kit/log_testing.h"
#include "tests/support/file_contents.h"
#include "tests/support/stderr_capture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The logger's global state is reset both before and after each test, so flags and the first-write
// emptying do not carry over between tests.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { LogResetForTesting(); }
    void TearDown() override { LogResetForTesting(); }

  private:
    TempFolder folder_{"plonka_log_"};
};

// Every entry is counted, files and folders alike.
std::size_t CountEntries(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
        ++count;
    }
    return count;
}

struct ExpectedFile {
    const char* name;
    const char* content; // nullptr: the file must not exist
};

// One routing case. The files start with the old contents given (or none), calls runs, and then
// each listed file and the stderr text are compared. The debugger field is the text the logger's
// debugger output must write to stderr.
struct RoutingCase {
    const char* name;
    const char* oldProgLog;  // content left by a previous run, nullptr for none
    const char* oldOtherLog; // the same for "other.log"
    void (*calls)();
    ExpectedFile files[3];
    const char* debugger;
};

// LogOpen takes toDebugger, toFile, append and the name, as the GetFlags test shows. The first
// write after a reset empties the file unless append is set, and this happens only once. Later
// opens, other names and writes with the file switch off never empty it again.
const RoutingCase kRoutingCases[] = {
    {"no_open_writes_debugger_only_and_creates_no_file",
     nullptr,
     nullptr,
     [] { LogWrite("hello\n"); },
     {{"XLogging.log", nullptr}, {"prog.log", nullptr}, {"other.log", nullptr}},
     "hello\n"},
    {"open_alone_touches_no_file",
     "old\n",
     nullptr,
     [] { LogOpen(true, true, false, "prog.log"); },
     {{"prog.log", "old\n"}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     ""},
    {"first_write_empties_then_appends",
     "old run\n",
     nullptr,
     [] {
         LogOpen(true, true, false, "prog.log");
         LogWrite("one\n");
         LogWrite("two\n");
     },
     {{"prog.log", "one\ntwo\n"}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     "one\ntwo\n"},
    {"append_keeps_old_content",
     "old run\n",
     nullptr,
     [] {
         LogOpen(false, true, true, "prog.log");
         LogWrite("one\n");
     },
     {{"prog.log", "old run\none\n"}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     ""},
    {"empty_text_still_empties",
     "old run\n",
     nullptr,
     [] {
         LogOpen(false, true, false, "prog.log");
         LogWrite("");
     },
     {{"prog.log", ""}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     ""},
    {"empty_text_still_creates",
     nullptr,
     nullptr,
     [] {
         LogOpen(false, true, false, "prog.log");
         LogWrite("");
     },
     {{"prog.log", ""}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     ""},
    {"new_name_after_first_write_is_not_emptied",
     "old run\n",
     "other old\n",
     [] {
         LogOpen(false, true, false, "prog.log");
         LogWrite("one\n");
         LogOpen(false, true, false, "other.log");
         LogWrite("two\n");
     },
     {{"prog.log", "one\n"}, {"other.log", "other old\ntwo\n"}, {"XLogging.log", nullptr}},
     ""},
    {"file_off_and_on_again_does_not_empty_twice",
     "old run\n",
     nullptr,
     [] {
         LogOpen(true, true, false, "prog.log");
         LogWrite("one\n");
         // With the file switched off, "two" reaches only the debugger.
         LogOpen(true, false, false, "prog.log");
         LogWrite("two\n");
         LogOpen(true, true, false, "prog.log");
         LogWrite("three\n");
     },
     {{"prog.log", "one\nthree\n"}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     "one\ntwo\nthree\n"},
    {"append_switched_off_after_first_write_does_not_empty",
     "old run\n",
     nullptr,
     [] {
         LogOpen(false, true, true, "prog.log");
         LogWrite("one\n");
         LogOpen(false, true, false, "prog.log");
         LogWrite("two\n");
     },
     {{"prog.log", "old run\none\ntwo\n"}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     ""},
    {"both_switches_off_does_nothing",
     "old run\n",
     nullptr,
     [] {
         LogOpen(false, false, false, "prog.log");
         LogWrite("one\n");
     },
     {{"prog.log", "old run\n"}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     ""},
    {"numbers_without_line_feed",
     nullptr,
     nullptr,
     [] {
         LogOpen(true, true, false, "prog.log");
         // Numbers are written in decimal with no line feed, INT32_MIN included.
         LogWriteInt(INT32_MIN);
         LogWrite("|");
         LogWriteInt(0);
         LogWrite("|");
         LogWriteLong(INT32_MAX);
         LogWrite("|");
         LogWriteLong(-7);
     },
     {{"prog.log", "-2147483648|0|2147483647|-7"},
      {"XLogging.log", nullptr},
      {"other.log", nullptr}},
     "-2147483648|0|2147483647|-7"},
    {"text_is_written_unchanged",
     nullptr,
     nullptr,
     [] {
         LogOpen(false, true, false, "prog.log");
         // The text is written unchanged, not read as a format string.
         LogWrite("%s %d\r\n\t\n");
     },
     {{"prog.log", "%s %d\r\n\t\n"}, {"XLogging.log", nullptr}, {"other.log", nullptr}},
     ""},
};

TEST_F(LogTest, RoutesAndEmptiesAsTheSwitchesSay) {
    // The test is skipped where stderr cannot be captured.
    SKIP_WITHOUT_STDERR_CAPTURE();
    for (const RoutingCase& c : kRoutingCases) {
        SCOPED_TRACE(c.name);
        // Each case resets the logger and removes the three files, so the cases do not depend on
        // one another.
        LogResetForTesting();
        for (const char* name : {"prog.log", "other.log", "XLogging.log"}) {
            fs::remove(name);
        }
        if (c.oldProgLog != nullptr) {
            WriteFileBytes("prog.log", c.oldProgLog);
        }
        if (c.oldOtherLog != nullptr) {
            WriteFileBytes("other.log", c.oldOtherLog);
        }
        testing::internal::CaptureStderr();
        c.calls();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.debugger);
        for (const ExpectedFile& file : c.files) {
            const std::optional<std::string> content = ReadFileBytes(file.name);
            // A null expected content means the file must not exist at all.
            if (file.content == nullptr) {
                EXPECT_FALSE(content.has_value()) << file.name << " exists";
            } else {
                EXPECT_EQ(content, std::optional<std::string>(file.content)) << file.name;
            }
        }
    }
}

TEST_F(LogTest, GetFlagsReturnsTheSwitchesOfTheLastOpen) {
    // The variables start as the opposites of the expected values, so each one must really be
    // written. Before any LogOpen the debugger is on and the file and append switches are off.
    bool toDebugger = false;
    bool toFile = true;
    bool append = true;
    LogGetFlags(toDebugger, toFile, append);
    EXPECT_TRUE(toDebugger);
    EXPECT_FALSE(toFile);
    EXPECT_FALSE(append);
    LogOpen(false, true, true, "prog.log");
    LogGetFlags(toDebugger, toFile, append);
    EXPECT_FALSE(toDebugger);
    EXPECT_TRUE(toFile);
    EXPECT_TRUE(append);
}

TEST_F(LogTest, CreatedFileHasMode0664) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "node creates files without the process's umask";
#endif
    // With the umask at 0 the mode is exactly what the logger asks for; the old mask is put back
    // before stat.
    const mode_t oldMask = umask(0);
    LogOpen(false, true, false, "prog.log");
    LogWrite("x");
    umask(oldMask);
    struct stat info {};
    ASSERT_EQ(stat("prog.log", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0664u);
}

TEST_F(LogTest, UnwritableFileLosesOnlyThatMessage) {
    SKIP_WITHOUT_STDERR_CAPTURE();
    // The folder does not exist, so opening the file fails; the debugger still gets the text, and
    // the three file calls report false.
    LogOpen(true, true, false, "missing/prog.log");
    testing::internal::CaptureStderr();
    LogWrite("lost\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lost\n");
    EXPECT_FALSE(LogFileReset());
    EXPECT_FALSE(LogFileAppend("x"));
    EXPECT_FALSE(LogWriteTimestamp());

    // The reset was tried once at the first write; later writes only append.
    fs::create_directory("missing");
    WriteFileBytes("missing/prog.log", "kept\n");
    LogOpen(false, true, false, "missing/prog.log");
    LogWrite("next\n");
    EXPECT_EQ(ReadFileBytes("missing/prog.log"), "kept\nnext\n");
}

TEST_F(LogTest, NameIsUsedWithBackslashesAsFolderSeparators) {
    fs::create_directory("logs");
    // The backslash in the name is taken as a folder separator.
    LogOpen(false, true, false, "logs\\prog.log");
    LogWrite("in folder\n");
    EXPECT_EQ(ReadFileBytes("logs/prog.log"), "in folder\n");
}

// Builds a relative path of exactly the given length inside nested folders, which it creates.
std::string NestedPathOfLength(std::size_t length) {
    // Folders of 10 characters are added until 40 or fewer characters remain. For 259: after 19
    // folders the path has 209 characters, 50 remain, so one more folder is added; at 220
    // characters, 39 remain and a 39-character file name ends the path.
    const std::string folder = "dddddddddd"; // 10 characters, 11 with the separator
    std::string path;
    while (length - path.size() > 40) {
        path += folder;
        fs::create_directory(path);
        path += '/';
    }
    return path + std::string(length - path.size(), 'f');
}

TEST_F(LogTest, OverlongNamesAreCutTo259Characters) {
    // kept has the longest length a name keeps.
    const std::string kept = NestedPathOfLength(kLogFileNameSize - 1);
    for (const std::size_t extra :
         {std::size_t{0}, std::size_t{1}, std::size_t{41}, std::size_t{5000}}) {
        SCOPED_TRACE(extra);
        // The file is removed first, so the read shows this round's write.
        fs::remove(kept);
        const std::string name = kept + std::string(extra, 'x');
        LogOpen(false, true, true, name.c_str());
        LogWrite("stored\n");
        EXPECT_EQ(ReadFileBytes(kept), "stored\n");
        // The cut name wrote to the kept path, and the folder holds only that one file, so no file
        // with a longer name was made.
        EXPECT_EQ(CountEntries(fs::path(kept).parent_path()), 1u);
    }
}

TEST_F(LogTest, TimestampHasDateSlashTimeColonBlank) {
    char stamp[64];
    ASSERT_TRUE(LogFormatTimestamp(stamp, sizeof stamp));
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}-\d{2}-\d{2} / \d{2}:\d{2} : )")))
        << stamp;
}

TEST_F(LogTest, TimestampIsCutToSizeMinusOneAndTerminated) {
    struct Case {
        int size;
        std::size_t length;
    };
    // A size s gives min(s - 1, 21) characters, 21 being the full stamp's length.
    constexpr Case kCases[] = {{10, 9}, {1, 0}, {2, 1}, {21, 20}, {22, 21}, {23, 21}, {30, 21}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.size);
        char full[64];
        char buffer[64];
        // The buffer is filled with '#' so that any byte written at or past the given size is
        // caught.
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_TRUE(LogFormatTimestamp(full, sizeof full));
        ASSERT_TRUE(LogFormatTimestamp(buffer, c.size));
        EXPECT_EQ(std::strlen(buffer), c.length);
        EXPECT_EQ(std::string(buffer), std::string(full).substr(0, c.length));
        for (int i = c.size; i < static_cast<int>(sizeof buffer); ++i) {
            ASSERT_EQ(buffer[i], '#') << "wrote at " << i;
        }
    }
}

TEST_F(LogTest, TimestampRefusesBuffersWithoutRoom) {
    char buffer[4] = {'#', '#', '#', '#'};
    // A zero or negative size and a null buffer are all refused, and nothing is written.
    EXPECT_FALSE(LogFormatTimestamp(buffer, 0));
    EXPECT_FALSE(LogFormatTimestamp(buffer, -1));
    EXPECT_FALSE(LogFormatTimestamp(nullptr, 10));
    EXPECT_EQ(std::string(buffer, 4), "####");
}

TEST_F(LogTest, WriteTimestampIgnoresSwitchesAndFirstWriteStillEmpties) {
    WriteFileBytes("prog.log", "old run\n");
    LogOpen(false, false, false, "prog.log");
    // The stamp is written even with both switches off. It appends after the old content and is
    // not the first write: the later LogWrite still empties the file.
    ASSERT_TRUE(LogWriteTimestamp());
    const std::optional<std::string> afterStamp = ReadFileBytes("prog.log");
    ASSERT_TRUE(afterStamp.has_value());
    EXPECT_EQ(afterStamp->rfind("old run\n", 0), 0u) << "the stamp must not empty the file";
    // substr(8) skips the 8 characters of "old run\n".
    EXPECT_TRUE(std::regex_match(afterStamp->substr(8), std::regex(R"(\S+ / \S+ : )")))
        << *afterStamp;

    LogOpen(false, true, false, "prog.log");
    LogWrite("first\n");
    EXPECT_EQ(ReadFileBytes("prog.log"), "first\n");
}

} // namespace
