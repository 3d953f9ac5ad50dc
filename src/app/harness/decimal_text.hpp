#pragma once
// Decimal numbers to and from text, in the same form in every build (the web build's standard
// library has no floating-point from_chars or to_chars).
#include <string>
#include <string_view>

// Reads a whole word such as "12", "-0.5", ".25" or "1e-3" (no sign '+', no spaces, no hex,
// no inf or nan). False when the word is anything else or out of range.
bool ParseDecimal(std::string_view text, double& out);

// The value with at most `decimals` digits after the point, trailing zeros left out:
// 1.5 -> "1.5", 2.0 -> "2", -0.0004 with 3 decimals -> "0".
std::string FormatDecimal(double value, int decimals);
