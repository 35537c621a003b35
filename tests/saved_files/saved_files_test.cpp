// Tests "speed.cfg", "sound.cfg" and the progress file in a fresh temporary folder per test.
#include "game/puzzle/rules/game_variables.h"
#include "game/shell/saved_files.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The exact text that follows the number in speed.cfg, checked byte for byte after each write.
constexpr char kSpeedComment[] = "\n\n//Use a Number between 175 and 1279";

class SavedFilesTest : public ::testing::Test {
  protected:
    // Tests change the shared gameSpeed and highestLevel globals, so SetUp saves them and TearDown
    // puts them back for later tests.
    void SetUp() override {
        // The progress file lives in levels/, and without that folder progress writes are skipped.
        fs::create_directory("levels");
        oldSpeed_ = gameSpeed;
        oldLevel_ = highestLevel;
    }
    void TearDown() override {
        gameSpeed = oldSpeed_;
        highestLevel = oldLevel_;
    }

    // Every entry of the folder in name order, to show that no temporary file was left behind.
    static std::string Listing(const fs::path& folder) {
        // std::set sorts the names, so the listing does not depend on directory order.
        std::set<std::string> sorted;
        for (const auto& entry : fs::directory_iterator(folder)) {
            sorted.insert(entry.path().filename().string());
        }
        std::string names;
        for (const std::string& name : sorted) {
            names += name + ";";
        }
        return names;
    }
    static std::string ProgressBytes(std::int32_t level) {
        highestLevel = level;
        WriteProgressFile();
        // value_or gives an empty string when the file could not be read, which the size checks
        // then catch.
        return ReadFileBytes("levels/00.lvl").value_or("");
    }
    static std::int32_t ReadProgress(const std::string& bytes) {
        WriteFileBytes("levels/00.lvl", bytes);
        // -99 is never a valid result, so a read that did not set the level would show.
        highestLevel = -99;
        ReadProgressFile();
        return highestLevel;
    }

  private:
    TempFolder folder_{"plonka_saved_"};
    std::uint32_t oldSpeed_ = 0;
    std::int32_t oldLevel_ = 0;
};

// Values below 175 rise to 175 and values above 1279 fall to 1279. The input is unsigned, so
// 0xFFFFFFFF counts as large, not as -1.
TEST(SavedFilesClamp, MatchesTheOptionsScreen) {
    struct Case {
        std::uint32_t in;
        std::uint32_t out;
    };
    constexpr Case kCases[] = {
        {0, 175},           {1, 175},     {174, 175}, {175, 175},   {500, 500},
        {1279, 1279},       {1280, 1279}, {40, 175},  {1414, 1279}, {0x7FFFFFFFu, 1279},
        {0xFFFFFFFFu, 1279}};
    for (const Case& c : kCases) {
        EXPECT_EQ(ClampGameSpeed(c.in), c.out) << c.in;
    }
}

TEST_F(SavedFilesTest, ReadSpeedTakesTheLeadingNumberWithinRange) {
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        std::uint32_t speed;
    };
    // Only a leading number counts. Files that are missing, empty or lack digits give the default
    // 500, and text after the number is ignored. Negative or overflowing numbers give 1279, not
    // 175.
    constexpr Case kCases[] = {
        {"missing", nullptr, 500},
        {"empty", "", 500},
        {"letters", "fast\n", 500},
        {"sign_only", "-\n", 500},
        {"as_written", "800\n\n//Use a Number between 175 and 1279", 800},
        {"trailing_text", "800 whatever follows\nmore", 800},
        {"leading_white_space", " \t\r\n 640", 640},
        {"plus_sign", "+600", 600},
        {"leading_zeros", "0000000000000000000000000000000000000000000700", 700},
        {"zero", "0", 175},
        {"below_range", "174", 175},
        {"lowest", "175", 175},
        {"highest", "1279", 1279},
        {"above_range", "1300", 1279},
        {"negative", "-1", 1279},
        {"most_negative", "-2147483648", 1279},
        {"beyond_int", "99999999999999999999999", 1279},
        {"beyond_negative_int", "-99999999999999999999999", 1279},
    };
    for (const Case& c : kCases) {
        fs::remove("speed.cfg");
        if (c.content != nullptr) {
            WriteFileBytes("speed.cfg", c.content);
        }
        // 12345 lies outside the range, so each case shows the read set the speed, even to the
        // default.
        gameSpeed = 12345;
        ReadSpeedFile();
        EXPECT_EQ(gameSpeed, c.speed) << c.name;
    }
}

TEST_F(SavedFilesTest, WriteSpeedWritesExactlyTheFormatAndReadsBack) {
    for (const std::uint32_t speed : {175u, 500u, 691u, 1279u}) {
        gameSpeed = speed;
        WriteSpeedFile();
        EXPECT_EQ(ReadFileBytes("speed.cfg"), std::to_string(speed) + kSpeedComment);
        gameSpeed = 0;
        ReadSpeedFile();
        EXPECT_EQ(gameSpeed, speed);
    }
    // Whatever the game holds is stored as it stands; only reading brings it into range.
    gameSpeed = 0xFFFFFFFFu;
    WriteSpeedFile();
    // 0xFFFFFFFF is written as the signed text -1, which a later read turns into 1279.
    EXPECT_EQ(ReadFileBytes("speed.cfg"), std::string("-1") + kSpeedComment);
    // Only the target remains; the save leaves no temporary file beside it.
    EXPECT_EQ(Listing("."), "levels;speed.cfg;");
}

TEST_F(SavedFilesTest, ReadSoundTakesTheVolumeWithinRangeAndTheSwitch) {
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        int volume;
        bool on;
    };
    // Defaults are volume 80 and on. The word off must stand alone, so offish and of leave the
    // sound on, and the volume is held to 0..100.
    constexpr Case kCases[] = {
        {"missing", nullptr, 80, true},
        {"empty", "", 80, true},
        {"letters", "loud off\n", 80, true},
        {"as_written_on", "55 on\n\n//Volume 0..100, then on or off", 55, true},
        {"as_written_off", "55 off\n\n//Volume 0..100, then on or off", 55, false},
        {"volume_only", "30", 30, true},
        {"off_across_lines", " 0\n\toff", 0, false},
        {"longer_word", "40 offish", 40, true},
        {"off_cut_short", "40 of", 40, true},
        {"above_range", "250 off", 100, false},
        {"negative", "-5 on", 0, true},
        {"beyond_int", "99999999999999999999999 off", 100, false},
    };
    for (const Case& c : kCases) {
        fs::remove("sound.cfg");
        if (c.content != nullptr) {
            WriteFileBytes("sound.cfg", c.content);
        }
        const SoundSettings settings = ReadSoundFile();
        EXPECT_EQ(settings.volume, c.volume) << c.name;
        EXPECT_EQ(settings.on, c.on) << c.name;
    }
}

TEST_F(SavedFilesTest, WriteSoundWritesTheFormatAndReadsBack) {
    for (const SoundSettings settings :
         {SoundSettings{0, false}, SoundSettings{80, true}, SoundSettings{100, false}}) {
        WriteSoundFile(settings);
        EXPECT_EQ(ReadFileBytes("sound.cfg"), std::to_string(settings.volume) +
                                                  (settings.on ? " on" : " off") +
                                                  "\n\n//Volume 0..100, then on or off");
        const SoundSettings read = ReadSoundFile();
        EXPECT_EQ(read.volume, settings.volume);
        EXPECT_EQ(read.on, settings.on);
    }
    WriteSoundFile({1000, true});
    // Reading 1000 back yields 100.
    EXPECT_EQ(ReadSoundFile().volume, 100);
    // No temporary file is left beside sound.cfg.
    EXPECT_EQ(Listing("."), "levels;sound.cfg;");
}

TEST_F(SavedFilesTest, ProgressRoundTripsEveryLevel) {
    for (std::int32_t level = kFirstLevel; level <= kLastLevel; ++level) {
        const std::string bytes = ProgressBytes(level);
        // Every valid level is saved as exactly three bytes.
        ASSERT_EQ(bytes.size(), 3u) << level;
        EXPECT_EQ(ReadProgress(bytes), level);
    }
}

// Bytes 10, 13 and 26 are line feed, carriage return and Ctrl-Z. None of the three saved bytes may
// be one of them, for any level from 0 to 99.
TEST_F(SavedFilesTest, NoLevelUpTo99EncodesToATextControlByte) {
    for (std::int32_t level = 0; level <= 99; ++level) {
        const std::string bytes = ProgressBytes(level);
        ASSERT_EQ(bytes.size(), 3u) << level;
        for (const char byte : bytes) {
            const auto value = static_cast<unsigned char>(byte);
            EXPECT_NE(value, 10) << "level " << level;
            EXPECT_NE(value, 13) << "level " << level;
            EXPECT_NE(value, 26) << "level " << level;
        }
        // The copies are transformed differently, so a file of three equal bytes is rejected.
        EXPECT_FALSE(bytes[0] == bytes[1] && bytes[1] == bytes[2]) << "level " << level;
    }
}

// All 255 other values at each of the three positions are tried, and each such change must fall
// back to level 1.
TEST_F(SavedFilesTest, AnyChangedByteGivesLevelOne) {
    const std::string good = ProgressBytes(5);
    ASSERT_EQ(ReadProgress(good), 5);
    for (std::size_t position = 0; position < good.size(); ++position) {
        for (int delta = 1; delta < 256; ++delta) {
            std::string changed = good;
            changed[position] =
                static_cast<char>((static_cast<unsigned char>(good[position]) + delta) & 0xFF);
            ASSERT_EQ(ReadProgress(changed), 1) << "byte " << position << " + " << delta;
        }
    }
}

TEST_F(SavedFilesTest, ShortMissingOrOutOfRangeProgressGivesLevelOne) {
    const std::string level5 = ProgressBytes(5);
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t level;
    };
    // Three bytes that agree but give a level outside 1..70 also fall back to 1, and bytes after
    // the third are ignored.
    const Case kCases[] = {
        {"empty", "", 1},
        {"one_byte", level5.substr(0, 1), 1},
        {"two_bytes", level5.substr(0, 2), 1},
        {"extra_bytes_ignored", level5 + "xyz", 5},
        {"agreed_zero", ProgressBytes(0), 1},
        {"agreed_71", ProgressBytes(71), 1},
        {"agreed_99", ProgressBytes(99), 1},
        {"agreed_200", ProgressBytes(200), 1},
        {"agreed_negative", ProgressBytes(-5), 1},
        {"agreed_huge", ProgressBytes(INT32_MAX), 1},
        {"highest", ProgressBytes(70), 70},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ReadProgress(c.bytes), c.level) << c.name;
    }
    // With no file at all the level becomes 1 too, replacing 42.
    fs::remove("levels/00.lvl");
    highestLevel = 42;
    ReadProgressFile();
    EXPECT_EQ(highestLevel, 1);
}

TEST_F(SavedFilesTest, ProgressWithoutLevelsFolderIsSkippedSilently) {
    fs::remove("levels");
    highestLevel = 9;
    WriteProgressFile();
    // Even the levels folder is not recreated, so the listing is empty.
    EXPECT_EQ(Listing("."), "");
}

TEST_F(SavedFilesTest, TargetThatCannotBeReplacedStaysAsItWas) {
    // Directories in place of both targets make the replacement fail; both must stay, with no
    // temporary file left.
    fs::create_directory("speed.cfg");
    fs::create_directory("levels/00.lvl");
    gameSpeed = 500;
    WriteSpeedFile();
    highestLevel = 9;
    WriteProgressFile();
    EXPECT_TRUE(fs::is_directory("speed.cfg"));
    EXPECT_TRUE(fs::is_directory("levels/00.lvl"));
    EXPECT_EQ(Listing("."), "levels;speed.cfg;");
    EXPECT_EQ(Listing("levels"), "00.lvl;");
}

// Makes the disk look full: writes past the given number of bytes fail, as they do for root too.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored so a write past the limit fails with an error instead of ending the test
    // process. Then the soft file-size limit is lowered to the given byte count.
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Not copyable, so the old limit and handler are restored only once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Restores the limit first and the signal handler second, the reverse of the setup order.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SavedFilesTest, FullDiskKeepsTheOldFilesWhole) {
    gameSpeed = 800;
    WriteSpeedFile();
    highestLevel = 12;
    WriteProgressFile();
    const std::optional<std::string> oldSpeed = ReadFileBytes("speed.cfg");
    const std::optional<std::string> oldProgress = ReadFileBytes("levels/00.lvl");
    {
        // Two bytes is less than either save's content, so both writes fail partway.
        const FileSizeLimit full(2);
        gameSpeed = 1000;
        WriteSpeedFile();
        highestLevel = 13;
        WriteProgressFile();
    }
    EXPECT_EQ(ReadFileBytes("speed.cfg"), oldSpeed);
    EXPECT_EQ(ReadFileBytes("levels/00.lvl"), oldProgress);
    EXPECT_EQ(Listing("."), "levels;speed.cfg;");
    EXPECT_EQ(Listing("levels"), "00.lvl;");
    // The progress read still finds the old level 12.
    ReadProgressFile();
    EXPECT_EQ(highestLevel, 12);
}

TEST_F(SavedFilesTest, SymbolicLinkIsWrittenThroughAndModeKept) {
    fs::create_directory("real");
    WriteFileBytes("real/speed.cfg", "800");
    fs::permissions("real/speed.cfg",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // speed.cfg is a link into real/. The save must write the file it points to, keep the link and
    // the file's mode, and leave no temporary file in real/.
    fs::create_symlink("real/speed.cfg", "speed.cfg");
    gameSpeed = 900;
    WriteSpeedFile();
    EXPECT_TRUE(fs::is_symlink("speed.cfg"));
    EXPECT_EQ(ReadFileBytes("real/speed.cfg"), std::string("900") + kSpeedComment);
    EXPECT_EQ(fs::status("real/speed.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing("real"), "speed.cfg;");
}

TEST_F(SavedFilesTest, WriteProtectedFilesStayAndTheFailureIsSaidOnce) {
    WriteFileBytes("speed.cfg", "800");
    highestLevel = 7;
    WriteProgressFile();
    const std::optional<std::string> oldProgress = ReadFileBytes("levels/00.lvl");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions("speed.cfg", readOnly);
    fs::permissions("levels/00.lvl", readOnly);
    ::testing::internal::CaptureStderr();
    // Three rounds of both saves, yet each file may be reported only once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        gameSpeed = 1000;
        WriteSpeedFile();
        highestLevel = 9;
        WriteProgressFile();
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFileBytes("speed.cfg"), "800");
    EXPECT_EQ(ReadFileBytes("levels/00.lvl"), oldProgress);
    EXPECT_EQ(fs::status("speed.cfg").permissions(), readOnly);
    EXPECT_EQ(Listing("."), "levels;speed.cfg;");
    EXPECT_EQ(Listing("levels"), "00.lvl;");
    // One line per file, however often the save is tried.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find("could not save speed.cfg"), std::string::npos) << said;
    EXPECT_NE(said.find("could not save levels/00.lvl"), std::string::npos) << said;
}

TEST_F(SavedFilesTest, StaleTemporariesOfEndedRunsAreRemoved) {
    // The parent of the test process runs as long as the test does, so its number marks a live
    // run.
    const std::string running = std::to_string(::getppid());
    // Above any process number the system hands out, so no process has it.
    const std::string ended = "2147483646";
    // Names follow target.number.tmp; only the two with the ended number should be removed.
    for (const std::string& name :
         {"speed.cfg." + ended + ".tmp", "levels/00.lvl." + ended + ".tmp",
          "speed.cfg." + running + ".tmp", std::string("speed.cfg.x1.tmp"),
          std::string("speed.cfg.-1.tmp"), std::string("speed.cfg.tmp"),
          "other." + ended + ".tmp"}) {
        WriteFileBytes(name, "partial");
    }
    RemoveStaleSaveFiles();
    // Only names of this game's saves with a positive process number count.
    EXPECT_EQ(Listing("."), "levels;other." + ended + ".tmp;speed.cfg.-1.tmp;speed.cfg." + running +
                                ".tmp;speed.cfg.tmp;speed.cfg.x1.tmp;");
    // The stale temporary in levels/ is removed as well.
    EXPECT_EQ(Listing("levels"), "");
}

} // namespace
