// Finding a text in the report's pages as they are drawn: the texts of the
// page model (numbers in their display formats, the header band, the column
// headers), each text searched on its own, so a hit never spans two cells.
// Without case sensitivity letters compare folded to lower case (FoldCase:
// ASCII and the Latin letters of the report's code pages; the folding keeps
// every text's length in bytes).
//
// The finder builds each page's texts once, when a search first reaches the
// page, and keeps them for later searches; the layout must outlive it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runs/report/report_pages.h"

namespace vel::report {

// A place in the report: page (0-based), index of the text in the page's
// texts, byte offset in that text. text -1 stands before the page's first
// text; kEndOfPage after its last.
struct ReportPosition {
  int page = 0;
  int text = -1;
  int offset = 0;
};
inline constexpr int kEndOfPage = 1 << 30;

struct ReportHit {
  int page = 0;
  int text = 0;
  int offset = 0;  // bytes into the text
  int length = 0;  // bytes
  bool operator==(const ReportHit&) const = default;
  ReportPosition Position() const { return {page, text, offset}; }
};

struct FindOptions {
  bool caseSensitive = false;
};

class ReportFinder {
 public:
  explicit ReportFinder(const ReportLayout& layout);

  // The first hit after `from` in reading order (pages, then the texts of a
  // page in their order), going on from the first page after the last;
  // nullopt when the report has none (or the text is empty).
  std::optional<ReportHit> Next(std::string_view text, const ReportPosition& from, FindOptions options = {});
  // The last hit before `from`, going on from the last page before the
  // first.
  std::optional<ReportHit> Previous(std::string_view text, const ReportPosition& from,
                                    FindOptions options = {});

 private:
  struct PageText {
    bool built = false;
    std::string raw, folded;  // the texts joined by '\0'
    std::vector<int> starts;  // byte offset of each text
  };
  const PageText& Text(int page);
  // The text as the pages are searched for it (folded unless case counts);
  // none for a text no page can hold.
  static std::optional<std::string> Needle(std::string_view text, FindOptions options);
  // Offset in the joined text of a position on its page.
  static std::size_t Joined(const PageText& p, const ReportPosition& at);
  ReportHit HitAt(int page, const PageText& p, std::size_t at, std::size_t length) const;

  const ReportLayout& layout_;
  std::vector<PageText> pages_;
};

// The box of a hit on its page in points, as the painter sets the text with
// these metrics (alignment in its box, the hit's part of the text only).
struct HitBox {
  double x = 0, y = 0, width = 0, height = 0;
};
HitBox BoxOfHit(const ReportPage& page, const ReportHit& hit, const ReportTextMetrics& metrics);

}  // namespace vel::report
