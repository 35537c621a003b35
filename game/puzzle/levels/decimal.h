// Reading unsigned decimal numbers from the front of a text, as the level sources write them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads at most maxDigits (capped at 9, so no value overflows) decimal digits from the front of
// text into value and removes them from text. False when text does not start with a digit.
bool TakeDecimal(std::string_view& text, std::size_t maxDigits, std::int32_t& value);
