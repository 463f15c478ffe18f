// The report's pages painted with QtGui: the same pages go to the preview,
// the printer and the PDF file. Text is set in the report font (Tahoma where
// installed, else the system's sans-serif face) at the sizes the page model
// gives; the text widths of the page model come from the same font
// (QtReportTextMetrics), so the layout matches what is painted.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "runs/report/report_pages.h"

class QPainter;
class QPagedPaintDevice;
class QPaintDevice;

namespace vel::report {

// The report font at a size in points.
QFont ReportFont(double sizePt, bool bold);

// The report font's widths. Asked from one thread only, the one that asks
// first: a font measures on the thread that made it, and the fonts made here
// are kept for the next question (the painter gives each of its threads
// metrics of its own).
class QtReportTextMetrics : public ReportTextMetrics {
 public:
  double WidthPt(std::string_view utf8, double sizePt, bool bold) const override;

 private:
  const QFontMetricsF& Metrics(double sizePt, bool bold) const;
  // By size in 1/20 pt and boldness.
  mutable std::map<std::pair<int, bool>, std::unique_ptr<QFontMetricsF>> metrics_;
};

// Device pixels per point across and down: the device's resolutions / 72
// (a printer may have two different ones).
struct PixelsPerPoint {
  double x = 1, y = 1;
  static PixelsPerPoint Of(const QPaintDevice& device);
};

// Paints one page with the painter's device standing on the paper's
// top-left corner; `pixelsPerPoint` is the device's resolution / 72, the same
// across and down (the screen).
void PaintReportPage(QPainter& painter, const ReportPage& page, double pixelsPerPoint);

// Called after each page with the number of pages done and their count;
// returning false stops the output (the file is then not written).
using ReportProgress = std::function<bool(int done, int count)>;

// Paints every page onto a paged device (printer, PDF writer) whose page
// layout the caller has set to the layout's paper, whole (no margins). The
// pages are built and their texts measured on several threads a batch ahead
// of the painting (with one processor, on the calling thread between the
// batches); only the calling thread paints. False when the progress
// callback stopped it or the device could not be painted on.
bool PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, const ReportProgress& progress = {});

// Writes the report as a PDF file of pages of the layout's paper (A4: 595 x
// 842 pt), so that a
// failure leaves an existing file untouched. False when stopped by the
// progress callback; raises std::runtime_error when the file cannot be
// written.
bool WriteReportPdf(const ReportLayout& layout, const std::string& path, const ReportProgress& progress = {});

}  // namespace vel::report
