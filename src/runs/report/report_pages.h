// The printed report of one stored experiment as pages: up to five kinds of
// pages (overall protocol, step table with events, step table with the air
// values, retarder table, input data), each kind starting on a page of its
// own, every page with the same header band ("SIMEXPERIMENT:", "DATUM:  ",
// "ZEIT:  ", "SEITE:" followed by their values in bold).
//
// The layout is A4 portrait with 10 mm margins, in points (1/72 inch) with
// the origin at the page's top-left corner and y downwards. Table rows come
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

// Widths of texts in the report's font (a sans-serif face; bold or not).
class ReportTextMetrics {
 public:
  virtual ~ReportTextMetrics() = default;
  virtual double WidthPt(std::string_view utf8, double sizePt, bool bold) const = 0;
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
};

struct ReportLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

enum class PageKind { Gesamt, Tracing, TracingWind, BKINA, Eingabedaten };

struct ReportPage {
  int number = 0;  // "SEITE:", counted through the whole report from 1
  PageKind kind = PageKind::Gesamt;
  std::vector<ReportText> texts;
  std::vector<ReportLine> lines;
};

class ReportLayout {
 public:
  // The pages chosen by `setting` (ApplyReportSetting: pages 1 to 5 by
  // GesamteAusgabe, Resultate, ResultateWind, ResultateBKINA, EingabeDaten;
  // on page 5 the nine sections by their flags). Numbers in the display
  // formats with the separators of `settings`. The metrics must outlive
  // the layout.
  ReportLayout(StoredExperiment experiment, const TReportSetting& setting, const ReportTextMetrics& metrics,
               FormatSettings settings = CurrentFormatSettings());
  ~ReportLayout();
  ReportLayout(const ReportLayout&) = delete;
  ReportLayout& operator=(const ReportLayout&) = delete;

  int PageCount() const;
  // Page `index` (0-based) with all its items. Raises RangeError for an
  // index outside 0..PageCount()-1.
  ReportPage Page(int index) const;
  const StoredExperiment& Experiment() const;

  double PageWidthPt() const { return kA4WidthPt; }
  double PageHeightPt() const { return kA4HeightPt; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace vel::report
