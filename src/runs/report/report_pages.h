// The printed report of one stored experiment as pages: up to five kinds of
// pages (overall protocol, step table with events, step table with the air
// values, retarder table, input data), each kind starting on a page of its
// own, every page with the same header band ("SIMEXPERIMENT:", "DATUM:  ",
// "ZEIT:  ", "SEITE:" followed by their values in bold).
//
// The band's labels, the pages' titles and the tables' column captions are
// in the interface language (Translate, context "ReportPages"; the German
// texts without a translator), translated when the layout is made. Units,
// names and values from the data, and the stored protocol texts of the
// overall and input pages, stand as stored.
//
// The layout is A4 portrait with 10 mm margins unless another paper is given,
// in points (1/72 inch) with the origin at the page's top-left corner and y
// downwards. On other paper the tables' columns and the header band are
// scaled to the width of its body and the pages hold as many rows and lines
// as its height gives room for. Table rows come
// one per stored row, ordered by Schritt, with the values in the display
// formats of the database's columns; the protocol texts are laid out from
// their RTF: one line per paragraph (and line break), text placed on the
// paragraph's tab stops with their alignment, so text widths come from a
// ReportTextMetrics. A table cell whose text is wider than its column is
// set in a smaller font.
//
// ReportLayout paginates once when made and builds a page's items only when
// asked for it, so a report of tens of thousands of steps keeps no item per
// row. It holds its own copy of the experiment.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/number_text.h"
#include "runs/report/report_setting.h"
#include "runs/report/stored_experiment.h"

namespace vel::report {

inline constexpr double kA4WidthPt = 595.2756;   // 210 mm
inline constexpr double kA4HeightPt = 841.8898;  // 297 mm
inline constexpr double kMarginPt = 28.3465;     // 10 mm
inline constexpr double kHeaderFontPt = 9.75;    // 13 pixels at 96 dpi
inline constexpr double kTableFontPt = 8.25;     // 11 pixels at 96 dpi

// The most of one stored protocol text that the pages show: its first
// kMostLinesOfOneText lines (some 100 pages of A4), read from no more than its
// first kMostRtfBytesOfOneText bytes, so that a huge text neither takes minutes
// nor gigabytes to lay out. A text cut short ends with the line
// TruncatedTextNote(); the stored text itself stays whole.
inline constexpr int kMostLinesOfOneText = 8000;
inline constexpr std::size_t kMostRtfBytesOfOneText = std::size_t{4} << 20;
// The note, in the interface language, with the number of lines shown.
std::string TruncatedTextNote(int linesShown);

// Widths of texts in the report's font (a sans-serif face; bold or not).
// One object is asked from one thread at a time: the painter builds pages on
// several threads, each with metrics of its own (ReportLayout::Page).
class ReportTextMetrics {
 public:
  virtual ~ReportTextMetrics() = default;
  virtual double WidthPt(std::string_view utf8, double sizePt, bool bold) const = 0;
};

// The paper of the pages and its margins, pt.
struct ReportPaper {
  double widthPt = kA4WidthPt, heightPt = kA4HeightPt;
  double leftPt = kMarginPt, topPt = kMarginPt, rightPt = kMarginPt, bottomPt = kMarginPt;
  static ReportPaper A4();
  bool operator==(const ReportPaper&) const = default;
};

enum class TextAlign { Left, Center, Right };

// One piece of text: drawn in the box (x, y, width, height) with its
// alignment, vertically centred; a Left text with width 0 starts at x.
struct ReportText {
  double x = 0, y = 0, width = 0, height = 0;
  std::string text;
  double sizePt = kTableFontPt;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  // On a protocol line: the tab stop the text stands at (x on the paper,
  // pt), the same for every text of one tab's fragment; -1 for a text
  // before the line's first tab and for every text that is no protocol text.
  double tabPt = -1;
};

struct ReportLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class PageKind { Gesamt, Tracing, TracingWind, BKINA, Eingabedaten };
// The German title a kind of page shows under its header band ("" for
// Gesamt); the page shows its translation.
const char* PageTitle(PageKind kind);

struct ReportPage {
  int number = 0;  // "SEITE:", counted through the whole report from 1
  PageKind kind = PageKind::Gesamt;
  // texts holds first the header band (bandTexts items: label and value of
  // the experiment, the date, the time and last the page number), then the page's
  // title and column headers (up to headerTexts items), then the body.
  std::vector<ReportText> texts;
  std::vector<ReportLine> lines;
  int bandTexts = 0;
  int headerTexts = 0;
};

// Where one chosen input section of the "Eingabe Daten" pages stands: its
// index 0..8 (Wagengruppe ... Wirkzonen), its first and last page
// (0-based) and the top of its first line on its first page (pt from the
// paper's top edge). A section without lines stands on the page where it
// would begin, at the place where it would begin.
struct InputSectionPages {
  int section = 0;
  int firstPage = 0;
  int lastPage = 0;
  double topPt = 0;
  bool operator==(const InputSectionPages&) const = default;
};

class ReportLayout {
 public:
  // The pages chosen by `setting` (ApplyReportSetting: pages 1 to 5 by
  // GesamteAusgabe, Resultate, ResultateWind, ResultateBKINA, EingabeDaten;
  // on page 5 the nine sections by their flags). Numbers in the display
  // formats with the separators of `settings`. The metrics must outlive
  // the layout. Raises RangeError for a paper whose margins leave less than
  // 50 pt of body either way.
  ReportLayout(StoredExperiment experiment, const TReportSetting& setting, const ReportTextMetrics& metrics,
               FormatSettings settings = CurrentFormatSettings(), const ReportPaper& paper = {});
  ~ReportLayout();
  ReportLayout(const ReportLayout&) = delete;
  ReportLayout& operator=(const ReportLayout&) = delete;

  int PageCount() const;
  // Page `index` (0-based) with all its items. Raises RangeError for an
  // index outside 0..PageCount()-1.
  ReportPage Page(int index) const;
  // The same page measured with `metrics` in place of the layout's own, which
  // must give the same widths: for building pages on a thread of its own with
  // metrics that thread owns.
  ReportPage Page(int index, const ReportTextMetrics& metrics) const;
  // The same page without measuring its table cells: every text as Page
  // gives it, in the same order and place, but the cells in the table font
  // even where Page sets them smaller. For searching and the text export.
  ReportPage PageTexts(int index) const;
  // The kind of page `index` without building it; RangeError as Page.
  PageKind KindOf(int index) const;
  // The chosen input sections in the order they are printed, one entry per
  // ResVstup row and section.
  std::vector<InputSectionPages> InputSections() const;
  const StoredExperiment& Experiment() const;

  const ReportPaper& Paper() const;
  // What the layout was made from, to lay the same report out again.
  const TReportSetting& Setting() const;
  const FormatSettings& Format() const;
  double PageWidthPt() const { return Paper().widthPt; }
  double PageHeightPt() const { return Paper().heightPt; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vel::report
