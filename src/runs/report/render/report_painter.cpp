#include "runs/report/render/report_painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/file_ops.h"

namespace vel::report {

namespace {

// Sizes are kept in 1/20 pt for the cache and the metrics' font.
constexpr double kMeasureScale = 20.0;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

QFont ReportFont(double sizePt, bool bold) {
  QFont f(QStringLiteral("Tahoma"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(sizePt);
  f.setBold(bold);
  return f;
}

const QFontMetricsF& QtReportTextMetrics::Metrics(double sizePt, bool bold) const {
  const int key = static_cast<int>(std::lround(sizePt * kMeasureScale));
  auto& slot = metrics_[{key, bold}];
  if (!slot) {
    // A font of kMeasureScale pixels per point: widths in pixels / scale are
    // points, independent of the screen's resolution.
    QFont f = ReportFont(sizePt, bold);
    f.setPixelSize(std::max(1, key));
    slot = std::make_unique<QFontMetricsF>(f);
  }
  return *slot;
}

double QtReportTextMetrics::WidthPt(std::string_view utf8, double sizePt, bool bold) const {
  if (utf8.empty()) return 0.0;
  return Metrics(sizePt, bold).horizontalAdvance(Q(utf8)) / kMeasureScale;
}

void PaintReportPage(QPainter& painter, const ReportPage& page, double k) {
  painter.save();
  painter.setPen(QPen(Qt::black, std::max(1.0, 0.5 * k)));
  for (const ReportLine& l : page.lines)
    painter.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
  double currentSize = -1;
  bool currentBold = false;
  std::optional<QFontMetricsF> metrics;
  for (const ReportText& t : page.texts) {
    if (t.text.empty()) continue;
    if (t.sizePt != currentSize || t.bold != currentBold) {
      painter.setFont(ReportFont(t.sizePt, t.bold));
      metrics.emplace(painter.font(), painter.device());
      currentSize = t.sizePt;
      currentBold = t.bold;
    }
    const QString text = Q(t.text);
    const QFontMetricsF& fm = *metrics;
    double x = t.x * k;
    if (t.align != TextAlign::Left && t.width > 0) {
      const double w = fm.horizontalAdvance(text);
      const double box = t.width * k;
      x += t.align == TextAlign::Center ? (box - w) / 2 : box - w;
    }
    // Vertically centred in the line's box.
    const double baseline = t.y * k + (t.height * k + fm.ascent() - fm.descent()) / 2;
    painter.drawText(QPointF(x, baseline), text);
  }
  painter.restore();
}

bool PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, const ReportProgress& progress) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double k = device.logicalDpiX() / 72.0;
  const int count = layout.PageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !device.newPage()) return false;
    PaintReportPage(painter, layout.Page(i), k);
    if (progress && !progress(i + 1, count)) {
      painter.end();
      return false;
    }
  }
  return painter.end();
}

bool WriteReportPdf(const ReportLayout& layout, const std::string& path, const ReportProgress& progress) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    // The layout's paper (A4 portrait unless set up otherwise), whole.
    const double w = layout.PageWidthPt(), h = layout.PageHeightPt();
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Point),
                                  w > h ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Point));
    pdf.setResolution(1200);
    pdf.setTitle(Q(layout.Experiment().SimExpName));
    pdf.setCreator(QStringLiteral("Zirivo"));
    if (!PaintReport(layout, pdf, progress)) return false;
  }
  buffer.close();
  WriteFileAtomically(path,
                      std::string_view(buffer.data().constData(), static_cast<std::size_t>(buffer.size())));
  return true;
}

}  // namespace vel::report
