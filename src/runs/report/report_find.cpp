/*
 * Searches the report's drawn texts for a string, page by page, wrapping round the ends. Each
 * page's texts are joined once, on first use, into one string with a zero byte after each text,
 * kept with the start offset of each text and a case-folded copy. Next and Previous run find or
 * rfind on one of these strings and map the byte offset back to a text and an offset through
 * HitAt. BoxOfHit turns such a hit into a box in points, using the given metrics and the text's
 * alignment in its box.
 */
#include "runs/report/report_find.h"

#include <algorithm>

#include "platform/fold_case.h"

namespace vel::report {

std::optional<std::string> ReportFinder::Needle(std::string_view text, FindOptions options) {
  // The page's texts are joined by zero characters: a text with one could
  // match across two of them.
  if (text.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
  // The needle is folded with the same FoldCase as the page's `folded` copy; because folding keeps
  // lengths, offsets in `folded` are also offsets in `raw` and in the texts.
  return options.caseSensitive ? std::string(text) : FoldCase(text);
}

ReportFinder::ReportFinder(const ReportLayout& layout)
    : layout_(layout), pages_(static_cast<std::size_t>(layout.PageCount())) {}

// Built on first use and cached; the returned reference stays valid because pages_ is sized once,
// in the constructor. Example: texts "ab" and "c" give raw "ab\0c\0" and starts {0, 3}.
const ReportFinder::PageText& ReportFinder::Text(int page) {
  PageText& p = pages_[static_cast<std::size_t>(page)];
  if (p.built) return p;
  const ReportPage drawn = layout_.PageTexts(page);
  p.starts.reserve(drawn.texts.size());
  for (const ReportText& t : drawn.texts) {
    p.starts.push_back(static_cast<int>(p.raw.size()));
    p.raw += t.text;
    // The separator keeps a needle, which never contains '\0', from matching across two texts.
    p.raw += '\0';
  }
  p.folded = FoldCase(p.raw);
  p.built = true;
  return p;
}

// Text -1 maps to 0 and any index past the last text (kEndOfPage) to the joined length; a negative
// offset counts as 0. Example: starts {0, 3}, text 1, offset 1 gives 4.
std::size_t ReportFinder::Joined(const PageText& p, const ReportPosition& at) {
  if (at.text < 0) return 0;
  if (at.text >= static_cast<int>(p.starts.size())) return p.raw.size();
  return static_cast<std::size_t>(p.starts[static_cast<std::size_t>(at.text)] + std::max(0, at.offset));
}

// upper_bound finds the first text starting after `at`; the one before it holds the hit. Example:
// starts {0, 3}, at 4 gives text 1, offset 1. Index 0 is never undershot, since starts[0] is 0
// whenever a hit exists.
ReportHit ReportFinder::HitAt(int page, const PageText& p, std::size_t at, std::size_t length) const {
  const auto it = std::upper_bound(p.starts.begin(), p.starts.end(), static_cast<int>(at));
  const int text = static_cast<int>(it - p.starts.begin()) - 1;
  return {page, text, static_cast<int>(at) - p.starts[static_cast<std::size_t>(text)],
          static_cast<int>(length)};
}

std::optional<ReportHit> ReportFinder::Next(std::string_view text, const ReportPosition& from,
                                            FindOptions options) {
  const int count = static_cast<int>(pages_.size());
  const std::optional<std::string> found = Needle(text, options);
  if (!found || count == 0) return std::nullopt;
  const std::string& needle = *found;
  const int start = std::clamp(from.page, 0, count - 1);
  // The page of `from` after it, the pages after it, from the first page
  // on, and the page of `from` before it last.
  for (int k = 0; k <= count; ++k) {
    const int page = (start + k) % count;
    const PageText& p = Text(page);
    const std::string& hay = options.caseSensitive ? p.raw : p.folded;
    std::size_t begin = 0;
    // Starting one byte past `from` skips the hit at `from` itself; a clamped page differs from
    // from.page and is searched whole.
    if (k == 0 && page == from.page) begin = from.text < 0 ? 0 : Joined(p, from) + 1;
    // From kEndOfPage the start lies past the joined text, so the search moves on to the next
    // page.
    if (begin > hay.size()) continue;
    const std::size_t at = hay.find(needle, begin);
    if (at != std::string::npos) return HitAt(page, p, at, needle.size());
  }
  return std::nullopt;
}

std::optional<ReportHit> ReportFinder::Previous(std::string_view text, const ReportPosition& from,
                                                FindOptions options) {
  const int count = static_cast<int>(pages_.size());
  const std::optional<std::string> found = Needle(text, options);
  if (!found || count == 0) return std::nullopt;
  const std::string& needle = *found;
  const int start = std::clamp(from.page, 0, count - 1);
  for (int k = 0; k <= count; ++k) {
    // Keeps the modulo non-negative: start 0, k 1, count 5 gives page 4.
    const int page = ((start - k) % count + count) % count;
    const PageText& p = Text(page);
    const std::string& hay = options.caseSensitive ? p.raw : p.folded;
    std::size_t at = std::string::npos;
    if (k == 0 && page == from.page) {
      const std::size_t end = Joined(p, from);  // a hit must start before it
      // Nothing can start before offset 0; the earlier pages are searched instead.
      if (end == 0) continue;
      // rfind from end - 1 accepts only hits that start strictly before `from`.
      at = hay.rfind(needle, end - 1);
    } else {
      at = hay.rfind(needle);
    }
    if (at != std::string::npos) return HitAt(page, p, at, needle.size());
  }
  return std::nullopt;
}

// An out-of-range text gives an empty box; offset and length are clamped to the text. Example:
// "abcdef", 24 pt wide, centred in a 60 pt box at 100, starts at 118, so a hit on "cd" lies at 126
// and is 8 pt wide. A box width of 0 means no shift for alignment.
HitBox BoxOfHit(const ReportPage& page, const ReportHit& hit, const ReportTextMetrics& metrics) {
  if (hit.text < 0 || hit.text >= static_cast<int>(page.texts.size())) return {};
  const ReportText& t = page.texts[static_cast<std::size_t>(hit.text)];
  const std::string_view text = t.text;
  const auto offset = std::min(text.size(), static_cast<std::size_t>(std::max(0, hit.offset)));
  const auto length = std::min(text.size() - offset, static_cast<std::size_t>(std::max(0, hit.length)));
  const double whole = metrics.WidthPt(text, t.sizePt, t.bold);
  double x = t.x;
  if (t.align != TextAlign::Left && t.width > 0)
    x += t.align == TextAlign::Center ? (t.width - whole) / 2 : t.width - whole;
  x += metrics.WidthPt(text.substr(0, offset), t.sizePt, t.bold);
  return {x, t.y, metrics.WidthPt(text.substr(offset, length), t.sizePt, t.bold), t.height};
}

}  // namespace vel::report
