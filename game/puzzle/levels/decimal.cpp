// Reading unsigned decimal numbers from the front of a text.
#include "game/puzzle/levels/decimal.h"

#include <algorithm>

// The cap of nine digits keeps value below 10^9, inside int32; reading stops at the first
// non-digit, so "42x" gives 42 and leaves "x".
bool TakeDecimal(std::string_view& text, std::size_t maxDigits, std::int32_t& value) {
    constexpr std::size_t kMostDigits = 9;
    const std::size_t limit = std::min({maxDigits, kMostDigits, text.size()});
    std::size_t digits = 0;
    value = 0;
    while (digits < limit && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    text.remove_prefix(digits);
    return digits > 0;
}
