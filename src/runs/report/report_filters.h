// The report's pages written by the preview's export filters other than the
// PDF: as RTF that looks like the pages, and as semicolon-separated text.
// Both read the same page model the painter draws (the texts as drawn) and
// group each page's texts into lines: the texts of one top edge, left to
// right. Texts that follow each other without a gap (the runs of one
// protocol fragment) form one cell.
//
// RTF: one RTF page per report page (a page break before each but the
// first), the paper and margins of the layout, every line a paragraph of
// exact height at its place on the page, every cell on a tab stop at its
// place (left, centred or right as the text stands in its box), in the
// report's font (Tahoma) at the sizes and weights of the page model. The
// rules are not written. Code page 1252; other characters as \uN escapes.
//
// Text: one line per line of the report, the cells separated by ";". The
// header band (without the page number) stands once at the top; the title
// and the column headers of a kind of page once before its first page.
// The cells of a table line stand in the columns of the table (an empty
// cell where a column has no text); on the protocol pages, each run of lines
// set on tab stops stands likewise in the columns of its stops, so a
// heading of several lines keeps its cells under each other; blanks
// around a cell are dropped, as are
// empty cells at a line's end. A cell with ";" or '"' is quoted, '"'
// doubled. The ANSI code page of the interface language: 1252, or 1250
// (Central European) for a Slovak interface, whose captions need it; a
// character the code page lacks as "?", no control characters, no page
// breaks; lines end CR LF.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runs/report/report_pages.h"

namespace vel::report {

// Called after each page with the number of pages done and their count;
// returning false stops the filter (the result is then empty).
using FilterProgress = std::function<bool(int done, int count)>;

std::string ReportRtfFile(const ReportLayout& layout, const ReportTextMetrics& metrics,
                          const FilterProgress& progress = {});
enum class TextCodePage { Cp1252, Cp1250 };
std::string ReportTextFile(const ReportLayout& layout, const ReportTextMetrics& metrics,
                           const FilterProgress& progress = {}, TextCodePage codePage = TextCodePage::Cp1252);

// The kinds of file the preview writes; the file's extension decides.
enum class ReportFileKind { Pdf, Rtf, Text };
// ".pdf", ".rtf", ".csv" or ".txt" in any case; nullopt for any other.
std::optional<ReportFileKind> ReportFileKindOf(std::string_view path);
// ".pdf", ".rtf", ".csv".
const char* ExtensionOf(ReportFileKind kind);

}  // namespace vel::report
