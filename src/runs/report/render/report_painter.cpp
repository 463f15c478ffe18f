#include "runs/report/render/report_painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/file_ops.h"
#include "platform/qt/qt_string.h"
#include "platform/text_widths.h"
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

// One page ready to paint: its items and, for every text, the text as Qt
// holds it, where it starts and where its baseline lies, in device pixels.
struct PaintablePage {
  ReportPage page;
  std::vector<QString> texts;    // per text of page.texts (empty for empty texts)
  std::vector<QPointF> origins;  // per text of page.texts (unused for empty texts)
};

// Widths of numbers without shaping them: in a font where no two of a
// number's characters kern or combine, as checked once for every pair, the
// shaped width of a text of those characters is the sum of their shaped
// widths alone, in the same 1/64 pixel steps the shaping adds up.
class AdditiveWidths {
 public:
  explicit AdditiveWidths(const QFontMetricsF& m) {
    advance_.fill(-1);
    const std::string_view candidates = "0123456789,.-+ %/:()";
    auto width = [&](QString s) { return m.horizontalAdvance(s); };
    std::string taken;
    for (const char c : candidates) {
      const double w = width(QString(QLatin1Char(c)));
      bool adds = width(QString(2, QLatin1Char(c))) == 2 * w;
      for (std::size_t j = 0; adds && j < taken.size(); ++j) {
        const QLatin1Char t(taken[j]);
        const double wt = advance_[static_cast<unsigned char>(taken[j])];
        adds = width(QString(t) + QLatin1Char(c)) == wt + w && width(QString(QLatin1Char(c)) + t) == w + wt;
      }
      if (!adds) continue;
      advance_[static_cast<unsigned char>(c)] = w;
      taken += c;
    }
  }

  // The width of `text` when all its characters are ones whose widths add.
  std::optional<double> Of(std::string_view text) const {
    double sum = 0;
    for (const char c : text) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u >= advance_.size() || advance_[u] < 0) return std::nullopt;
      sum += advance_[u];
    }
    return sum;
  }

 private:
  std::array<double, 128> advance_;  // device pixels; < 0: not one that adds
};

// The report font at one size as the painter sets it on the device: its
// metrics and the widths of the texts set in it, in device pixels. The
// numbers' table is made only for a font asked for many widths (a cell set
// smaller to fit has a size of its own and few texts).
struct DeviceFont {
  static constexpr int kShapedBeforeTable = 64;

  explicit DeviceFont(const QFontMetricsF& m) : metrics(m), ascentLessDescent(m.ascent() - m.descent()) {}

  double Width(std::string_view utf8, const QString& text) {
    if (!numbers && ++asked > kShapedBeforeTable) numbers.emplace(metrics);
    if (numbers)
      if (const std::optional<double> w = numbers->Of(utf8)) return *w;
    return widths.Of(utf8, [&] { return metrics.horizontalAdvance(text); });
  }

  QFontMetricsF metrics;
  double ascentLessDescent;
  int asked = 0;
  std::optional<AdditiveWidths> numbers;
  TextWidths<double> widths;
};

// The device's fonts by size in points and boldness, made on first use.
class DeviceFonts {
 public:
  using Make = std::function<QFontMetricsF(double sizePt, bool bold)>;
  explicit DeviceFonts(Make make) : make_(std::move(make)) {}

  DeviceFont& At(double sizePt, bool bold) {
    std::unique_ptr<DeviceFont>& slot = fonts_[{sizePt, bold}];
    if (!slot) slot = std::make_unique<DeviceFont>(make_(sizePt, bold));
    return *slot;
  }

 private:
  Make make_;
  std::map<std::pair<double, bool>, std::unique_ptr<DeviceFont>> fonts_;
};

// Where every text of `page` starts and where its baseline lies, in device
// pixels: aligned texts are placed by their width in the device's font.
PaintablePage PlaceTexts(ReportPage page, PixelsPerPoint k, DeviceFonts& fonts) {
  PaintablePage out{std::move(page), {}, {}};
  out.texts.resize(out.page.texts.size());
  out.origins.resize(out.page.texts.size());
  double currentSize = -1;
  bool currentBold = false;
  DeviceFont* font = nullptr;
  for (std::size_t i = 0; i < out.page.texts.size(); ++i) {
    const ReportText& t = out.page.texts[i];
    if (t.text.empty()) continue;
    if (!font || t.sizePt != currentSize || t.bold != currentBold) {
      font = &fonts.At(t.sizePt, t.bold);
      currentSize = t.sizePt;
      currentBold = t.bold;
    }
    const QString& text = out.texts[i] = Q(t.text);
    double x = t.x * k.x;
    if (t.align != TextAlign::Left && t.width > 0) {
      const double w = font->Width(t.text, text);
      const double box = t.width * k.x;
      x += t.align == TextAlign::Center ? (box - w) / 2 : box - w;
    }
    // Vertically centred in the line's box.
    out.origins[i] = QPointF(x, t.y * k.y + (t.height * k.y + font->ascentLessDescent) / 2);
  }
  return out;
}

// Builds pages of a layout and places their texts for a device, on any
// thread and on several at once: each worker has fonts of its own, made on
// its thread for a stand-in of the device's resolution, and the widths of
// the page model come from the metrics of that worker.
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

  // What one worker keeps from page to page; made and used on its thread.
  class Worker {
   public:
    explicit Worker(const PagePlacer& placer)
        : device_(placer.dpiX_, placer.dpiY_),
          base_(placer.deviceFont_),
          fonts_([this](double sizePt, bool bold) {
            return QFontMetricsF(ReportFont(sizePt, bold).resolve(base_), &device_);
          }) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

   private:
    friend class PagePlacer;
    const ResolutionDevice device_;
    const QFont base_;  // this thread's copy
    DeviceFonts fonts_;
    QtReportTextMetrics metrics_;
  };

  PaintablePage Place(int index, Worker& worker) const {
    return PlaceTexts(layout_.Page(index, worker.metrics_), k_, worker.fonts_);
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
// Without `ahead` (one processor: nothing to overlap) each batch is placed
// on the painter's thread when it asks for it, without switching threads.
class PlacedPages {
 public:
  PlacedPages(const PagePlacer& placer, int count, int helpers, bool ahead)
      : placer_(placer),
        count_(count),
        workers_(helpers),
        perWorker_(static_cast<std::size_t>(workers_.Workers())) {
    if (ahead) feeder_ = std::thread([this] { Feed(); });
  }
  ~PlacedPages() {
    if (!feeder_.joinable()) return;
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
    if (!feeder_.joinable()) {
      PlacedBatch batch = Place(nextFirst_);
      nextFirst_ += kPagesPerBatch;
      return batch;
    }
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
        std::unique_ptr<PagePlacer::Worker>& mine = perWorker_[static_cast<std::size_t>(worker)];
        if (!mine) mine = std::make_unique<PagePlacer::Worker>(placer_);
        pages[i] = placer_.Place(first + static_cast<int>(i), *mine);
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
  WorkThreads workers_;  // Run only from the feeder
  // Per worker, made on the worker's thread at its first page.
  std::vector<std::unique_ptr<PagePlacer::Worker>> perWorker_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<PlacedBatch> ready_;
  std::exception_ptr error_;
  bool stop_ = false;
  int nextFirst_ = 0;  // without a feeder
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
    painter.drawText(placed.origins[i], placed.texts[i]);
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
  DeviceFonts fonts([&](double sizePt, bool bold) {
    painter.setFont(ReportFont(sizePt, bold));
    return QFontMetricsF(painter.font(), painter.device());
  });
  const PaintablePage placed = PlaceTexts(page, k, fonts);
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
  const int processors = UsableProcessors(8);
  PlacedPages placed(placer, count, std::max(0, processors - 2), processors > 1);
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
