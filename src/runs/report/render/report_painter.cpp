#include "runs/report/render/report_painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/file_ops.h"
#include "platform/work_threads.h"

namespace vel::report {

namespace {

// Sizes are kept in 1/20 pt for the cache and the metrics' font.
constexpr double kMeasureScale = 20.0;

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Pages built ahead of the painter at a time, on several threads.
constexpr int kPagesPerBatch = 24;

// A paint device that only tells its resolution: fonts measured for it measure
// as on the device whose resolution it repeats, on any thread, without
// touching that device.
class ResolutionDevice final : public QPaintDevice {
 public:
  ResolutionDevice(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return dpiX_;
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return dpiY_;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  int dpiX_, dpiY_;
};

// One page ready to paint: its items and, for every text, where it starts
// and where its baseline lies, in device pixels.
struct PaintablePage {
  ReportPage page;
  std::vector<QPointF> origins;  // per text of page.texts (unused for empty texts)
};

// The metrics of the report font at a size, as the painter sets it on the device.
using DeviceMetrics = std::function<QFontMetricsF(double sizePt, bool bold)>;

// Where every text of `page` starts and where its baseline lies, in device
// pixels: aligned texts are placed by their width in the device's font.
PaintablePage PlaceTexts(ReportPage page, double k, const DeviceMetrics& metricsFor) {
  PaintablePage out{std::move(page), {}};
  out.origins.resize(out.page.texts.size());
  double currentSize = -1;
  bool currentBold = false;
  std::optional<QFontMetricsF> metrics;
  for (std::size_t i = 0; i < out.page.texts.size(); ++i) {
    const ReportText& t = out.page.texts[i];
    if (t.text.empty()) continue;
    if (t.sizePt != currentSize || t.bold != currentBold) {
      metrics.emplace(metricsFor(t.sizePt, t.bold));
      currentSize = t.sizePt;
      currentBold = t.bold;
    }
    const QFontMetricsF& fm = *metrics;
    double x = t.x * k;
    if (t.align != TextAlign::Left && t.width > 0) {
      const double w = fm.horizontalAdvance(Q(t.text));
      const double box = t.width * k;
      x += t.align == TextAlign::Center ? (box - w) / 2 : box - w;
    }
    // Vertically centred in the line's box.
    out.origins[i] = QPointF(x, t.y * k + (t.height * k + fm.ascent() - fm.descent()) / 2);
  }
  return out;
}

// Builds pages of a layout and places their texts for a device, on any
// thread and on several at once: the fonts are made on the measuring thread
// for a stand-in of the device's resolution.
class PagePlacer {
 public:
  // `deviceFont`: the painter's font right after begin (the attributes the
  // report font leaves open come from it, as when the painter sets a font).
  PagePlacer(const ReportLayout& layout, const QFont& deviceFont, int dpiX, int dpiY, double k)
      : layout_(layout), deviceFont_(deviceFont), dpiX_(dpiX), dpiY_(dpiY), k_(k) {}

  PaintablePage Place(int index) const {
    const ResolutionDevice device(dpiX_, dpiY_);
    const QFont base = deviceFont_;  // this thread's copy
    return PlaceTexts(layout_.Page(index), k_, [&](double sizePt, bool bold) {
      return QFontMetricsF(ReportFont(sizePt, bold).resolve(base), &device);
    });
  }

 private:
  const ReportLayout& layout_;
  const QFont deviceFont_;
  const int dpiX_, dpiY_;
  const double k_;
};

void PaintPlaced(QPainter& painter, const PaintablePage& placed, double k) {
  const ReportPage& page = placed.page;
  painter.save();
  painter.setPen(QPen(Qt::black, std::max(1.0, 0.5 * k)));
  for (const ReportLine& l : page.lines)
    painter.drawLine(QPointF(l.x1 * k, l.y1 * k), QPointF(l.x2 * k, l.y2 * k));
  double currentSize = -1;
  bool currentBold = false;
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    const ReportText& t = page.texts[i];
    if (t.text.empty()) continue;
    if (t.sizePt != currentSize || t.bold != currentBold) {
      painter.setFont(ReportFont(t.sizePt, t.bold));
      currentSize = t.sizePt;
      currentBold = t.bold;
    }
    painter.drawText(placed.origins[i], Q(t.text));
  }
  painter.restore();
}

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
  // A font measures on the thread that made it: every thread has its own.
  const std::lock_guard<std::mutex> lock(mutex_);
  auto& slot = metrics_[{std::this_thread::get_id(), key, bold}];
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
  const PaintablePage placed = PlaceTexts(page, k, [&](double sizePt, bool bold) {
    painter.setFont(ReportFont(sizePt, bold));
    return QFontMetricsF(painter.font(), painter.device());
  });
  painter.restore();
  PaintPlaced(painter, placed, k);
}

bool PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, const ReportProgress& progress) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double k = device.logicalDpiX() / 72.0;
  const int count = layout.PageCount();
  // The pages are built and measured on several threads a batch ahead of the
  // painting, which alone uses the device, page after page.
  const PagePlacer placer(layout, painter.font(), device.logicalDpiX(), device.logicalDpiY(), k);
  WorkThreads helpers(std::max(0, UsableProcessors(8) - 2));
  auto placeBatch = [&](int first) {
    const int n = std::min(kPagesPerBatch, count - first);
    std::vector<std::optional<PaintablePage>> batch(static_cast<std::size_t>(n));
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(n));
    helpers.Run(static_cast<std::size_t>(n), [&](std::size_t i) {
      try {
        batch[i] = placer.Place(first + static_cast<int>(i));
      } catch (...) {
        errors[i] = std::current_exception();
      }
    });
    for (const std::exception_ptr& e : errors)
      if (e) std::rethrow_exception(e);
    return batch;
  };
  std::future<std::vector<std::optional<PaintablePage>>> next;
  if (count > 0) next = std::async(std::launch::async, placeBatch, 0);
  for (int first = 0; first < count; first += kPagesPerBatch) {
    std::vector<std::optional<PaintablePage>> batch = next.get();
    if (first + kPagesPerBatch < count)
      next = std::async(std::launch::async, placeBatch, first + kPagesPerBatch);
    for (std::size_t j = 0; j < batch.size(); ++j) {
      const int i = first + static_cast<int>(j);
      if (i > 0 && !device.newPage()) return false;
      PaintPlaced(painter, *batch[j], k);
      if (progress && !progress(i + 1, count)) {
        painter.end();
        return false;
      }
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
                                  w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0), QPageLayout::Point));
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
