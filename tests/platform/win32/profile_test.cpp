// Tests GetPrivateProfileStringA and OpenFile on small files written into a temporary folder.
#include "platform/win32/profile.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh temporary folder and restores the working directory afterwards.
class ProfileTest : public ::testing::Test {
  protected:
    // Read checks that the returned count equals the length of the text left in the buffer, so the
    // count excludes the terminator. The 1024-byte buffer caps any value at 1023 characters, which
    // the long-line test relies on.
    static std::string Read(const char* section, const char* key, const char* defaultText,
                            const char* file = "test.ini") {
        char buffer[1024] = "untouched";
        const DWORD copied =
            GetPrivateProfileStringA(section, key, defaultText, buffer, sizeof buffer, file);
        EXPECT_EQ(copied, std::string(buffer).size());
        return buffer;
    }

  private:
    // Each TEST_F builds its own fixture, so relative names such as test.ini refer to a folder no
    // other test has used.
    TempFolder folder_{"plonka_profile_"};
};

struct LookupCase {
    const char* name;
    std::string_view content;
    const char* section;
    const char* key;
    const char* expected;
};

// Section and key names match case-insensitively, with blanks around them trimmed. One pair of the
// same quote kind is stripped from the value. Within one section the first matching key wins, but
// a repeated header is searched again. In repeated_section, the first XSprite block lacks Frames,
// so the later XSPRITE block gives 2. Keys before any header, unclosed headers, lines without '=',
// and a null section or key all fall back to the default.
constexpr LookupCase kLookupCases[] = {
    {"plain", "[XSprite]\nFrames=10\n", "XSprite", "Frames", "10"},
    {"case_insensitive", "[xsprite]\nFRAMES=10\n", "XSprite", "Frames", "10"},
    {"blanks_trimmed", "  [ XSprite ]  \n \t Frames \t =  10 \t \n", "XSprite", "Frames", "10"},
    {"crlf", "[XSprite]\r\nFrames=10\r\nFrameWidth=64\r\n", "XSprite", "FrameWidth", "64"},
    {"byte_order_mark", "\xEF\xBB\xBF[XSprite]\nFrames=10\n", "XSprite", "Frames", "10"},
    {"no_final_newline", "[XSprite]\nFrames=10", "XSprite", "Frames", "10"},
    {"double_quotes", "[XFont]\nSubstitutionString=\" AB \"\n", "XFont", "SubstitutionString",
     " AB "},
    {"single_quotes", "[XFont]\nSubstitutionString='x'\n", "XFont", "SubstitutionString", "x"},
    {"one_pair_only", "[XFont]\nSubstitutionString=\"\"x\"\"\n", "XFont", "SubstitutionString",
     "\"x\""},
    {"mismatched_quotes", "[XFont]\nSubstitutionString=\"x'\n", "XFont", "SubstitutionString",
     "\"x'"},
    {"lone_quote", "[XFont]\nSubstitutionString=\"\n", "XFont", "SubstitutionString", "\""},
    {"empty_value_is_empty", "[XSprite]\nFrames=\n", "XSprite", "Frames", ""},
    {"equals_in_value", "[XSprite]\nSpriteBitmap=a=b\n", "XSprite", "SpriteBitmap", "a=b"},
    {"comment_line", "[XSprite]\n;Frames=3\n  ; [Other]\nFrames=4\n", "XSprite", "Frames", "4"},
    {"first_key_wins", "[XSprite]\nFrames=1\nFrames=2\n", "XSprite", "Frames", "1"},
    {"repeated_section", "[XSprite]\nA=1\n[Other]\nFrames=9\n[XSPRITE]\nFrames=2\n", "XSprite",
     "Frames", "2"},
    {"missing_key", "[XSprite]\nFrame=10\n", "XSprite", "Frames", "dflt"},
    {"missing_section", "[XFont]\nFrames=10\n", "XSprite", "Frames", "dflt"},
    {"key_in_other_section", "[XSprite]\n[Other]\nFrames=10\n", "XSprite", "Frames", "dflt"},
    {"key_before_any_section", "Frames=10\n[XSprite]\n", "XSprite", "Frames", "dflt"},
    {"unclosed_section_header", "[XSprite\nFrames=10\n", "XSprite", "Frames", "dflt"},
    {"line_without_equals", "[XSprite]\nFrames\n", "XSprite", "Frames", "dflt"},
    {"null_section", "[XSprite]\nFrames=10\n", nullptr, "Frames", "dflt"},
    {"null_key", "[XSprite]\nFrames=10\n", "XSprite", nullptr, "dflt"},
};

TEST_F(ProfileTest, LooksUpValues) {
    for (const LookupCase& c : kLookupCases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites test.ini, so one case never sees another's content.
        WriteFileBytes("test.ini", c.content);
        EXPECT_EQ(Read(c.section, c.key, "dflt"), c.expected);
    }
}

// A missing file, a null file name and a directory named like a file all give the default. A null
// default gives an empty string.
TEST_F(ProfileTest, MissingFileGivesDefaultOrEmpty) {
    EXPECT_EQ(Read("XSprite", "Frames", "dflt", "nothing.ini"), "dflt");
    EXPECT_EQ(Read("XSprite", "Frames", nullptr, "nothing.ini"), "");
    EXPECT_EQ(Read("XSprite", "Frames", "dflt", nullptr), "dflt");
    fs::create_directory("folder.ini");
    EXPECT_EQ(Read("XSprite", "Frames", "dflt", "folder.ini"), "dflt");
}

TEST_F(ProfileTest, BackslashPathsReachSubfolders) {
    fs::create_directory("gfx");
    WriteFileBytes("gfx/cursor.spr", "[XSprite]\nFrames=7\n");
    // The C literal "gfx\\cursor.spr" is gfx\cursor.spr, which must reach gfx/cursor.spr on the
    // host.
    EXPECT_EQ(Read("XSprite", "Frames", "", "gfx\\cursor.spr"), "7");
}

TEST_F(ProfileTest, CutsToBufferSizeAndAlwaysTerminates) {
    WriteFileBytes("test.ini", "[S]\nK=abcdef\n");
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // A size of 4 holds three characters plus the terminator, so "abcdef" becomes "abc" with a
    // count of 3, and buffer[4] keeps its 'x'. A default is cut the same way, so a size of 5 gives
    // "0123".
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buffer, 4, "test.ini"), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(buffer[4], 'x');

    EXPECT_EQ(GetPrivateProfileStringA("S", "none", "0123456789", buffer, 5, "test.ini"), 4u);
    EXPECT_STREQ(buffer, "0123");

    // A size of 1 leaves room for only the terminator, so the result is 0 with an empty string. A
    // size of 0 or a null buffer writes nothing at all.
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buffer, 1, "test.ini"), 0u);
    EXPECT_STREQ(buffer, "");

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", buffer, 0, "test.ini"), 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(GetPrivateProfileStringA("S", "K", "", nullptr, 8, "test.ini"), 0u);
}

TEST_F(ProfileTest, VeryLongLinesAreCutAndDoNotHideLaterKeys) {
    const std::string longValue(1 << 20, 'w');
    // The 1 MiB value is cut to 1023 characters, the buffer less the terminator. The
    // 70000-character comment line after it must still be skipped whole, so that Kernings below it
    // is found.
    WriteFileBytes("test.ini", "[XFont]\nWidths=" + longValue + "\n" + std::string(70000, ';') +
                                   "\nKernings=5\n");
    const std::string widths = Read("XFont", "Widths", "");
    EXPECT_EQ(widths, longValue.substr(0, 1023));
    EXPECT_EQ(Read("XFont", "Kernings", ""), "5");
}

TEST_F(ProfileTest, OpenFileTestsExistence) {
    WriteFileBytes("here.spr", "[XSprite]\n");
    fs::create_directory("gfx");
    WriteFileBytes("gfx/a.spr", "");

    OFSTRUCT info{};
    // On success with OF_EXIST the call returns 1 and fills the structure with its own size, error
    // 0 and the name as given. A null structure is accepted.
    EXPECT_EQ(OpenFile("here.spr", &info, OF_EXIST), 1);
    EXPECT_EQ(info.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(info.nErrCode, 0);
    EXPECT_STREQ(info.szPathName, "here.spr");

    EXPECT_EQ(OpenFile("gfx\\a.spr", nullptr, OF_EXIST), 1);

    // A missing file gives ERROR_FILE_NOT_FOUND. A directory, a null name, or flags without
    // OF_EXIST give HFILE_ERROR.
    EXPECT_EQ(OpenFile("absent.spr", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenFile("gfx", &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile(nullptr, &info, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(OpenFile("here.spr", &info, 0), HFILE_ERROR);

    const std::string longName(300, 'n');
    EXPECT_EQ(OpenFile(longName.c_str(), &info, OF_EXIST), HFILE_ERROR);
    // Even when the call fails, szPathName gets the first OFS_MAXPATHNAME - 1 characters of a
    // too-long name plus a terminator.
    EXPECT_EQ(std::string(info.szPathName), longName.substr(0, OFS_MAXPATHNAME - 1));
}

} // namespace
