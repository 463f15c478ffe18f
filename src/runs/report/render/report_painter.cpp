#include "runs/report/render/report_painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/file_ops.h"
#include "platform/qt/qt_string.h"
#include "platform/work_threads.h"

namespace vel::report {

namespace {

// Sizes are kept in 1/20 pt for the cache and the metrics' font.
constexpr double kMeasureScale = 20.0;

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
PaintablePage PlaceTexts(ReportPage page, PixelsPerPoint k, const DeviceMetrics& metricsFor) {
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
    double x = t.x * k.x;
    if (t.align != TextAlign::Left && t.width > 0) {
      const double w = fm.horizontalAdvance(Q(t.text));
      const double box = t.width * k.x;
      x += t.align == TextAlign::Center ? (box - w) / 2 : box - w;
    }
    // Vertically centred in the line's box.
    out.origins[i] = QPointF(x, t.y * k.y + (t.height * k.y + fm.ascent() - fm.descent()) / 2);
  }
  return out;
}

// Builds pages of a layout and places their texts for a device, on any
// thread and on several at once: the fonts are made on the measuring thread
// for a stand-in of the device's resolution, and the widths of the page
// model come from the metrics of the thread's worker.
class PagePlacer {
 public:
  // `deviceFont`: the painter's font right after begin (the attributes the
  // report font leaves open come from it, as when the painter sets a font).
  PagePlacer(const ReportLayout& layout, const QFont& deviceFont, const QPaintDevice& device)
      : layout_(layout),
        deviceFont_(deviceFont),
        dpiX_(device.logicalDpiX()),
        dpiY_(device.logicalDpiY()),
        k_(PixelsPerPoint::Of(device)) {}

  PaintablePage Place(int index, const ReportTextMetrics& metrics) const {
    const ResolutionDevice device(dpiX_, dpiY_);
    const QFont base = deviceFont_;  // this thread's copy
    return PlaceTexts(layout_.Page(index, metrics), k_, [&](double sizePt, bool bold) {
      return QFontMetricsF(ReportFont(sizePt, bold).resolve(base), &device);
    });
  }

 private:
  const ReportLayout& layout_;
  const QFont deviceFont_;
  const int dpiX_, dpiY_;
  const PixelsPerPoint k_;
};

using PlacedBatch = std::vector<PaintablePage>;

// The pages of a layout placed a batch ahead of the painter: one thread
// places batch after batch with the workers of one pool, all made once, each
// worker with text metrics of its own, and hands each batch over when the
// painter has taken the one before. An error of placing reaches the painter
// at the batch it stopped. Ending it early waits for the batch being placed.
class PlacedPages {
 public:
  PlacedPages(const PagePlacer& placer, int count, int helpers)
      : placer_(placer),
        count_(count),
        workers_(helpers),
        metrics_(static_cast<std::size_t>(workers_.Workers())) {
    feeder_ = std::thread([this] { Feed(); });
  }
  ~PlacedPages() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    feeder_.join();
  }
  PlacedPages(const PlacedPages&) = delete;
  PlacedPages& operator=(const PlacedPages&) = delete;

  // The next batch, in page order; raises the error that stopped placing.
  PlacedBatch Next() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return ready_ || error_; });
    if (!ready_) std::rethrow_exception(error_);
    PlacedBatch batch = std::move(*ready_);
    ready_.reset();
    changed_.notify_all();
    return batch;
  }

 private:
  PlacedBatch Place(int first) {
    const int n = std::min(kPagesPerBatch, count_ - first);
    std::vector<std::optional<PaintablePage>> pages(static_cast<std::size_t>(n));
    std::vector<std::exception_ptr> errors(static_cast<std::size_t>(n));
    workers_.Run(static_cast<std::size_t>(n), [&](std::size_t i, int worker) {
      try {
        pages[i] = placer_.Place(first + static_cast<int>(i), metrics_[static_cast<std::size_t>(worker)]);
      } catch (...) {
        errors[i] = std::current_exception();
      }
    });
    for (const std::exception_ptr& e : errors)
      if (e) std::rethrow_exception(e);
    PlacedBatch batch;
    batch.reserve(pages.size());
    for (std::optional<PaintablePage>& p : pages) batch.push_back(std::move(*p));
    return batch;
  }

  void Feed() {
    for (int first = 0; first < count_; first += kPagesPerBatch) {
      std::optional<PlacedBatch> batch;
      std::exception_ptr error;
      try {
        batch = Place(first);
      } catch (...) {
        error = std::current_exception();
      }
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [&] { return stop_ || !ready_; });
      if (stop_) return;
      if (error) {
        error_ = error;
        changed_.notify_all();
        return;
      }
      ready_ = std::move(batch);
      changed_.notify_all();
    }
  }

  const PagePlacer& placer_;
  const int count_;
  WorkThreads workers_;                       // Run only from the feeder
  std::vector<QtReportTextMetrics> metrics_;  // per worker
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<PlacedBatch> ready_;
  std::exception_ptr error_;
  bool stop_ = false;
  std::thread feeder_;
};

void PaintPlaced(QPainter& painter, const PaintablePage& placed, PixelsPerPoint k) {
  const ReportPage& page = placed.page;
  painter.save();
  painter.setPen(QPen(Qt::black, std::max(1.0, 0.5 * std::min(k.x, k.y))));
  for (const ReportLine& l : page.lines)
    painter.drawLine(QPointF(l.x1 * k.x, l.y1 * k.y), QPointF(l.x2 * k.x, l.y2 * k.y));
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

PixelsPerPoint PixelsPerPoint::Of(const QPaintDevice& device) {
  return {device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0};
}

void PaintReportPage(QPainter& painter, const ReportPage& page, double pixelsPerPoint) {
  const PixelsPerPoint k{pixelsPerPoint, pixelsPerPoint};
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
  const PixelsPerPoint k = PixelsPerPoint::Of(device);
  const int count = layout.PageCount();
  // The pages are built and measured on other threads a batch ahead of the
  // painting, which alone uses the device, page after page.
  const PagePlacer placer(layout, painter.font(), device);
  PlacedPages placed(placer, count, std::max(0, UsableProcessors(8) - 2));
  for (int first = 0; first < count; first += kPagesPerBatch) {
    const PlacedBatch batch = placed.Next();
    for (std::size_t j = 0; j < batch.size(); ++j) {
      const int i = first + static_cast<int>(j);
      if (i > 0 && !device.newPage()) return false;
      PaintPlaced(painter, batch[j], k);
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
