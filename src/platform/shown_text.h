// A stored text as a window shows it on one line: a caption, a status panel,
// a list entry, a grid cell. Texts in a project database are bounded by the
// widths of their columns, but a memo is not, and a window must never ask the
// display for a line of megabytes (an X11 request has a size limit, and
// laying such a line out takes minutes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vel {

// Far above every text column of a project database (50 characters at most).
inline constexpr std::size_t kShownTextCharacters = 255;

// `text` (UTF-8) unchanged when it has at most `limit` characters (code
// points); otherwise its first `limit` - 1 characters followed by "…".
std::string ShownText(std::string_view text, std::size_t limit = kShownTextCharacters);

}  // namespace vel
