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
#include <mutex>
#include <string>
#include <thread>
#include <tuple>

#include "runs/report/report_pages.h"

class QPainter;
class QPagedPaintDevice;

namespace vel::report {

// The report font at a size in points.
QFont ReportFont(double sizePt, bool bold);

// The report font's widths; may be asked from several threads at once (the
// pages of a report are built on several threads while it is painted).
class QtReportTextMetrics : public ReportTextMetrics {
 public:
  double WidthPt(std::string_view utf8, double sizePt, bool bold) const override;

 private:
  const QFontMetricsF& Metrics(double sizePt, bool bold) const;
  mutable std::mutex mutex_;
  // Per thread, size in 1/20 pt and boldness.
  mutable std::map<std::tuple<std::thread::id, int, bool>, std::unique_ptr<QFontMetricsF>> metrics_;
};

// Paints one page with the painter's device standing on the paper's
// top-left corner; `pixelsPerPoint` is the device's resolution / 72.
void PaintReportPage(QPainter& painter, const ReportPage& page, double pixelsPerPoint);

// Called after each page with the number of pages done and their count;
// returning false stops the output (the file is then not written).
using ReportProgress = std::function<bool(int done, int count)>;

// Paints every page onto a paged device (printer, PDF writer) whose page
// layout the caller has set to the layout's paper, whole (no margins). The
// pages are built and their texts measured on several threads a batch ahead
// of the painting; only the calling thread paints. False when the progress
// callback stopped it or the device could not be painted on.
bool PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, const ReportProgress& progress = {});

// Writes the report as a PDF file of pages of the layout's paper (A4: 595 x
// 842 pt), so that a
// failure leaves an existing file untouched. False when stopped by the
// progress callback; raises std::runtime_error when the file cannot be
// written.
bool WriteReportPdf(const ReportLayout& layout, const std::string& path, const ReportProgress& progress = {});

}  // namespace vel::report
