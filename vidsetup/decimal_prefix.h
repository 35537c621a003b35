// Reads the number at the start of a text the way atof does, but decimal only.
#pragma once

// The value of the longest decimal prefix of text after leading white space: an optional sign,
// digits with an optional point and fraction (at least one digit in all), and an optional
// exponent (e or E, optional sign, digits). 0 when there is none. Hexadecimal, "inf" and "nan"
// are not numbers here. A prefix beyond the double range gives +-HUGE_VAL or 0, never a fault.
double DecimalPrefix(const char* text);
