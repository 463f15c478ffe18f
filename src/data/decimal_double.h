// Reading the decimal texts of "r8" values without std::from_chars.
//
// The packet holds millions of numbers like "-25.23129578238892" (16
// significant digits, as the writer writes them). ReadDecimalDouble reads the
// plain forms of such a text: an optional "-", digits, optionally a point and
// digits, optionally "e" or "E", a sign and digits; at most 19 significant
// digits (leading zeros do not count), so that the value is w * 10^q for the
// digits w read as one integer, and q (the exponent less the digits after
// the point) from -27 to 55. Its result is then correctly rounded (to nearest,
// ties to even), bit for bit what std::from_chars gives for the same text.
// Any other text (more digits, other forms, "inf", anything malformed, a
// value beyond those bounds) gives false, and the caller asks from_chars.
#pragma once

namespace vel::data {

// Reads [b, e) as described above into `out`; false (out unchanged) when the
// text is not of that form.
bool ReadDecimalDouble(const char* b, const char* e, double& out);

// The same for the number that [b, e) starts with, for a caller that learns
// where it ends from what follows it: reads as far as the text keeps to the
// form above and returns the end of what it read, or nullptr when the text
// there turns into no number of that form (a point or an "e" without digits
// after it, more digits, a value beyond the bounds). A text ending at the
// returned q makes [b, q) a text that ReadDecimalDouble reads to `out`.
const char* ReadDecimalPrefix(const char* b, const char* e, double& out);

}  // namespace vel::data
