// Lower case of UTF-8 texts for comparisons that ignore case (the help's
// search, the report's find).
#pragma once

#include <string>
#include <string_view>

namespace vel {

// ASCII and the letters of Latin-1 and Latin Extended-A (German and Slovak:
// Ä -> ä, Č -> č, Ľ -> ľ, Ÿ -> ÿ, ...) in lower case; every other character,
// and every byte that is not part of a UTF-8 character, unchanged. A letter
// is folded only where its lower case has as many bytes (not İ), so the
// result is exactly as long as the text: a position in one is the same
// position in the other.
std::string FoldCase(std::string_view utf8);

}  // namespace vel
