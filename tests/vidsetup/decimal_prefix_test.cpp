// Tests the decimal-prefix reader behind vidsetup's command-line depth.
#include "vidsetup/decimal_prefix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Leading whitespace is skipped, and the digits, an optional fraction and an optional exponent are
// read. Reading stops at the first character that cannot extend the number, so "1e+" gives 1. Hex,
// infinity and nan forms are not read, and text with no readable digits gives 0.
TEST(DecimalPrefixTest, ReadsTheLongestDecimalPrefix) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"16", 16.0},       {"+7", 7.0},    {"-3", -3.0},    {".5", 0.5},
        {"-.5", -0.5},      {"5.", 5.0},    {"16.9", 16.9},  {"1e3", 1000.0},
        {"1E+2", 100.0},    {"25e-1", 2.5}, {" 24x", 24.0},  {"\t\n\v\f\r 8", 8.0},
        {"32bits", 32.0},   {"1e", 1.0},    {"1e+", 1.0},    {"2ex", 2.0},
        {"3.5.1", 3.5},     {"0x10", 0.0},  {"0X1p4", 0.0},  {"inf", 0.0},
        {"-infinity", 0.0}, {"nan", 0.0},   {"nan(1)", 0.0}, {"", 0.0},
        {" ", 0.0},         {".", 0.0},     {"+", 0.0},      {"-.e1", 0.0},
        {"e5", 0.0},        {"+-1", 0.0},   {"abc", 0.0},    {"1 2", 1.0},
        {"000123", 123.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(DecimalPrefix(c.text), c.value) << '"' << c.text << '"';
    }
    // A null pointer also gives 0 and must not be dereferenced.
    EXPECT_EQ(DecimalPrefix(nullptr), 0.0);
}

// Overflow gives HUGE_VAL with the number's sign, and underflow gives 0.
TEST(DecimalPrefixTest, ValuesBeyondTheRangeSaturate) {
    EXPECT_EQ(DecimalPrefix("1e999"), HUGE_VAL);
    EXPECT_EQ(DecimalPrefix("-1e999"), -HUGE_VAL);
    EXPECT_EQ(DecimalPrefix("1e-999"), 0.0);
    // Five thousand nines exceed the largest double, so the result saturates as well.
    const std::string longDigits(5000, '9');
    EXPECT_EQ(DecimalPrefix(longDigits.c_str()), HUGE_VAL);
}

} // namespace
