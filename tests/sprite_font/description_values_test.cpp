// Tests the description-value parsing shared by sprites and fonts: numbers, lists, colour keys.
#include "kit/sprite.h"
#include "tests/sprite_font/kit_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct NumberCase {
    const char* token;
    std::int32_t expected;
};

// The cases describe the parse: one optional sign, then digits up to the first non-digit, with no
// leading blanks allowed. Results saturate at the int32 limits. So "+-3" and " 5" give 0, and
// "2147483648" gives kMax.
TEST(DescriptionNumber, ReadsLeadingSignAndDigits) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const NumberCase cases[] = {
        {"10", 10},
        {"+7", 7},
        {"-12", -12},
        {"007", 7},
        {"12abc", 12},
        {"3.9", 3},
        {"64px", 64},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-3", 0},
        {" 5", 0},
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"99999999999999999999999", kMax},
        {"-2147483648", kMin},
        {"-99999999999999999999999", kMin},
    };
    for (const NumberCase& c : cases) {
        // The token is printed in quotes so that a failing empty token can still be seen.
        EXPECT_EQ(ParseDescriptionNumber(c.token), c.expected) << '"' << c.token << '"';
    }
}

struct ListCase {
    const char* value;
    std::int32_t expected[3];
};

// Commas, spaces and tabs all separate entries, and a run of them counts as one separator, so
// ",,10,, 12" yields two entries. Entries past the count are dropped. Each token is read as a
// description number: "x" gives 0 and "-4y" gives -4.
TEST(DescriptionList, SplitsAtCommasAndBlanks) {
    const ListCase cases[] = {
        {"10,12,8", {10, 12, 8}},   {"10 12 8", {10, 12, 8}},    {"10, 12 ,8", {10, 12, 8}},
        {"10\t12\t8", {10, 12, 8}}, {",,10,, 12", {10, 12, -1}}, {"10", {10, -1, -1}},
        {"1,2,3,4,5", {1, 2, 3}},   {"x,-4y,+5", {0, -4, 5}},
    };
    for (const ListCase& c : cases) {
        // All four slots start at -1 so that slots left unwritten can be seen, while the count of
        // 3 must keep slot 3 untouched.
        std::int32_t entries[4] = {-1, -1, -1, -1};
        ParseDescriptionList(c.value, entries, 3);
        EXPECT_EQ(entries[0], c.expected[0]) << c.value;
        EXPECT_EQ(entries[1], c.expected[1]) << c.value;
        EXPECT_EQ(entries[2], c.expected[2]) << c.value;
        EXPECT_EQ(entries[3], -1) << c.value << ": no entry beyond count is written";
    }
}

using ColorKeyTest = KitTest;

struct ColorKeyCase {
    const char* value;
    DWORD red;
    DWORD green;
    DWORD blue;
};

// Missing tokens count as 0, and tokens after the third are ignored. The expected components are
// the parsed numbers reduced to 16 bits: 65536 gives 0, 65791 gives 255 and -1 gives 65535. Both
// ends of the key range must equal the packed colour.
TEST_F(ColorKeyTest, PacksTheFirstThreeTokens) {
    const ColorKeyCase cases[] = {
        {"255,0,255", 255, 0, 255}, {"255 0 255", 255, 0, 255}, {"255, 0, 255", 255, 0, 255},
        {"255", 255, 0, 0},         {"1,2,3,4", 1, 2, 3},       {"65536,65791,-65536", 0, 255, 0},
        {"-1", 65535, 0, 0},
    };
    for (const ColorKeyCase& c : cases) {
        const DDCOLORKEY key = ParseColorKey(c.value);
        const DWORD packed = PackColor(c.red, c.green, c.blue);
        EXPECT_EQ(key.dwColorSpaceLowValue, packed) << c.value;
        EXPECT_EQ(key.dwColorSpaceHighValue, packed) << c.value;
    }
    // This fixes one packed value apart from PackColor, so a PackColor that agreed with a wrong
    // ParseColorKey would still fail here.
    EXPECT_EQ(ParseColorKey("255,0,255").dwColorSpaceLowValue, 0xFF00FFu);
}

} // namespace
