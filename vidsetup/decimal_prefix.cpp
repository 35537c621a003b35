// Reads the number at the start of a text the way atof does, but decimal only.
#include "vidsetup/decimal_prefix.h"

#include <cstdlib>
#include <string>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Moves past the digits at text[at] and returns how many there were.
std::size_t SkipDigits(const char* text, std::size_t& at) {
    const std::size_t start = at;
    while (IsDigit(text[at])) {
        ++at;
    }
    return at - start;
}

} // namespace

double DecimalPrefix(const char* text) {
    if (text == nullptr) {
        return 0.0;
    }
    while (IsSpace(*text)) {
        ++text;
    }
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') {
        ++at;
    }
    std::size_t digits = SkipDigits(text, at);
    if (text[at] == '.') {
        ++at;
        digits += SkipDigits(text, at);
    }
    if (digits == 0) {
        return 0.0;
    }
    std::size_t end = at;
    if (text[at] == 'e' || text[at] == 'E') {
        ++at;
        if (text[at] == '+' || text[at] == '-') {
            ++at;
        }
        if (SkipDigits(text, at) > 0) {
            end = at;
        }
    }
    // The prefix is plain decimal now, which strtod reads exactly, rounding and range included.
    const std::string prefix(text, end);
    return std::strtod(prefix.c_str(), nullptr);
}
