#include "runs/report/render/report_painter.h"

#include <QBuffer>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QTextLayout>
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

// The characters of the numbers that a PDF of the report sets from their
// glyphs, placed by their widths alone, instead of shaping each number again
// (see AdditiveWidths and GlyphSetter).
constexpr std::string_view kGlyphCharacters = "0123456789,.-+";

// One page ready to paint: its items and, for every text, the text as Qt
// holds it, where it starts and where its baseline lies, in device pixels.
// A text set from its glyphs has no QString; its characters' positions from
// its origin follow one another in `glyphPositions`.
struct PaintablePage {
  static constexpr int kShaped = -1;

  ReportPage page;
  std::vector<QString> texts;           // per text of page.texts (empty for empty texts)
  std::vector<QPointF> origins;         // per text of page.texts (unused for empty texts)
  std::vector<int> firstGlyph;          // per text of page.texts: kShaped, or its first glyph position
  std::vector<QPointF> glyphPositions;  // device pixels from the text's origin
};

// Widths of numbers without shaping them: in a font where no two of a
// number's characters kern or combine, as checked once for every pair, the
// shaped width of a text of those characters is the sum of their shaped
// widths alone, in the same 1/64 pixel steps the shaping adds up. Given the
// font to shape in, it also finds the characters of kGlyphCharacters that
// shape to their own glyph alone and in every pair among them (no
// substitution), whose texts may be set from their glyphs.
class AdditiveWidths {
 public:
  explicit AdditiveWidths(const QFontMetricsF& m, const QFont* shapeIn = nullptr,
                          const QPaintDevice* device = nullptr) {
    glyph_.fill(0);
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
    if (shapeIn) FindGlyphs(*shapeIn, device);
  }

  // Whether every character of `text` is one of kGlyphCharacters whose
  // widths add and that shapes to its own glyph (the text's glyphs then are
  // its characters' glyphs, standing at the sums of their widths).
  bool SetsAsGlyphs(std::string_view text) const {
    for (const char c : text) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u >= glyph_.size() || glyph_[u] == 0) return false;
    }
    return true;
  }
  // Of a character for which SetsAsGlyphs holds, device pixels.
  double Advance(char c) const { return advance_[static_cast<unsigned char>(c)]; }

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
  void FindGlyphs(const QFont& font, const QPaintDevice* device) {
    const QRawFont raw = QRawFont::fromFont(font);
    auto shaped = [&](char a, char b) {
      QString text{QLatin1Char(a)};
      if (b) text += QLatin1Char(b);
      QTextLayout layout(text, font, device);
      layout.beginLayout();
      layout.createLine();
      layout.endLayout();
      QList<quint32> ids;
      for (const QGlyphRun& run : layout.glyphRuns()) ids += run.glyphIndexes();
      return ids;
    };
    std::string taken;
    for (const char c : kGlyphCharacters) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (advance_[u] < 0) continue;
      const quint32 g = raw.glyphIndexesForString(QString(QLatin1Char(c))).value(0);
      bool own = g != 0 && shaped(c, 0) == QList<quint32>{g} && shaped(c, c) == QList<quint32>{g, g};
      for (std::size_t j = 0; own && j < taken.size(); ++j) {
        const char t = taken[j];
        const quint32 gt = glyph_[static_cast<unsigned char>(t)];
        own = shaped(t, c) == QList<quint32>{gt, g} && shaped(c, t) == QList<quint32>{g, gt};
      }
      if (!own) continue;
      glyph_[u] = g;
      taken += c;
    }
  }

  std::array<double, 128> advance_;  // device pixels; < 0: not one that adds
  std::array<quint32, 128> glyph_;   // the font's glyph; 0: not set from glyphs
};

// The report font at one size as the painter sets it on the device: its
// metrics and the widths of the texts set in it, in device pixels. The
// numbers' table is made only for a font asked for many widths (a cell set
// smaller to fit has a size of its own and few texts).
struct DeviceFont {
  static constexpr int kShapedBeforeTable = 64;

  // `glyphs`: the numbers' table also finds the characters set from glyphs.
  DeviceFont(const QFont& f, const QPaintDevice* d, bool glyphs)
      : font(f),
        device(d),
        glyphs(glyphs),
        metrics(f, d),
        ascentLessDescent(metrics.ascent() - metrics.descent()) {}

  // The numbers' table once this font has been asked often enough.
  const AdditiveWidths* Numbers() {
    if (!numbers && ++asked > kShapedBeforeTable) numbers.emplace(metrics, glyphs ? &font : nullptr, device);
    return numbers ? &*numbers : nullptr;
  }

  // `text` may be left empty when the numbers' table gives the width.
  double Width(std::string_view utf8, const QString& text) {
    if (const AdditiveWidths* n = Numbers())
      if (const std::optional<double> w = n->Of(utf8)) return *w;
    return widths.Of(utf8, [&] { return metrics.horizontalAdvance(text); });
  }

  const QFont font;
  const QPaintDevice* const device;
  const bool glyphs;
  QFontMetricsF metrics;
  double ascentLessDescent;
  int asked = 0;
  std::optional<AdditiveWidths> numbers;
  TextWidths<double> widths;
};

// The device's fonts by size in points and boldness, made on first use.
class DeviceFonts {
 public:
  // The font as set on `device`.
  using Make = std::function<QFont(double sizePt, bool bold)>;
  // `glyphs`: the fonts find the characters set from glyphs (PlaceTexts).
  DeviceFonts(Make make, const QPaintDevice* device, bool glyphs)
      : make_(std::move(make)), device_(device), glyphs_(glyphs) {}

  DeviceFont& At(double sizePt, bool bold) {
    std::unique_ptr<DeviceFont>& slot = fonts_[{sizePt, bold}];
    if (!slot) slot = std::make_unique<DeviceFont>(make_(sizePt, bold), device_, glyphs_);
    return *slot;
  }

 private:
  Make make_;
  const QPaintDevice* device_;
  bool glyphs_;
  std::map<std::pair<double, bool>, std::unique_ptr<DeviceFont>> fonts_;
};

// Where every text of `page` starts and where its baseline lies, in device
// pixels: aligned texts are placed by their width in the device's font. With
// `glyphs`, numbers whose characters' widths add get their glyph positions
// instead of a QString.
PaintablePage PlaceTexts(ReportPage page, PixelsPerPoint k, DeviceFonts& fonts, bool glyphs) {
  PaintablePage out{std::move(page), {}, {}, {}, {}};
  out.texts.resize(out.page.texts.size());
  out.origins.resize(out.page.texts.size());
  out.firstGlyph.assign(out.page.texts.size(), PaintablePage::kShaped);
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
    const AdditiveWidths* numbers = glyphs ? font->Numbers() : nullptr;
    if (numbers && numbers->SetsAsGlyphs(t.text)) {
      out.firstGlyph[i] = static_cast<int>(out.glyphPositions.size());
      double at = 0;
      for (const char c : t.text) {
        out.glyphPositions.emplace_back(at, 0.0);
        at += numbers->Advance(c);
      }
    } else {
      out.texts[i] = Q(t.text);
    }
    double x = t.x * k.x;
    if (t.align != TextAlign::Left && t.width > 0) {
      const double w = font->Width(t.text, out.texts[i]);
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
  // `glyphs`: numbers are set from their glyphs (PlaceTexts).
  PagePlacer(const ReportLayout& layout, const QFont& deviceFont, const QPaintDevice& device, bool glyphs)
      : layout_(layout),
        deviceFont_(deviceFont),
        dpiX_(device.logicalDpiX()),
        dpiY_(device.logicalDpiY()),
        k_(PixelsPerPoint::Of(device)),
        glyphs_(glyphs) {}

  // What one worker keeps from page to page; made and used on its thread.
  class Worker {
   public:
    explicit Worker(const PagePlacer& placer)
        : device_(placer.dpiX_, placer.dpiY_),
          base_(placer.deviceFont_),
          fonts_([this](double sizePt, bool bold) { return ReportFont(sizePt, bold).resolve(base_); },
                 &device_, placer.glyphs_) {}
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
    return PlaceTexts(layout_.Page(index, worker.metrics_), k_, worker.fonts_, glyphs_);
  }

 private:
  const ReportLayout& layout_;
  const QFont deviceFont_;
  const int dpiX_, dpiY_;
  const PixelsPerPoint k_;
  const bool glyphs_;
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

// Draws numbers from the glyphs of the painter's font, at the positions the
// placing gave their characters: what drawText would put into the file after
// shaping them, without the shaping. Used on the painter's thread only.
class GlyphSetter {
 public:
  // Right after the painter's font was set to the report font of `sizePt`.
  void FontSet(double sizePt, bool bold) {
    sizePt_ = sizePt;
    bold_ = bold;
    font_ = nullptr;
  }

  // Draws `text` (characters of kGlyphCharacters) at `origin` with its
  // characters at `positions` from there; false, drawing nothing, when the
  // font lacks a glyph of one of them (the painter's fallback font would).
  bool Draw(QPainter& painter, QPointF origin, std::string_view text, const QPointF* positions) {
    if (!font_) Take(painter);
    ids_.clear();
    for (const char c : text) {
      const quint32 id = font_->glyph[static_cast<unsigned char>(c)];
      if (id == 0) return false;
      ids_.push_back(id);
    }
    run_.setRawData(ids_.data(), positions, static_cast<int>(ids_.size()));
    // The text painter keeps the origin in 1/64 pixels, cut toward zero, and
    // adds the advances to that; the positions (sums of 1/64 pixel advances)
    // added to the same cut origin give each glyph the same place.
    painter.drawGlyphRun(QPointF(std::trunc(origin.x() * 64) / 64, origin.y()), run_);
    return true;
  }

 private:
  struct Font {
    QRawFont raw;
    std::array<quint32, 128> glyph{};  // by character; 0: none in the font
  };

  void Take(QPainter& painter) {
    std::unique_ptr<Font>& slot = fonts_[{sizePt_, bold_}];
    if (!slot) {
      slot = std::make_unique<Font>();
      slot->raw = QRawFont::fromFont(painter.font());
      const QList<quint32> ids = slot->raw.glyphIndexesForString(QString::fromLatin1(kGlyphCharacters));
      for (std::size_t i = 0; i < kGlyphCharacters.size() && i < static_cast<std::size_t>(ids.size()); ++i)
        slot->glyph[static_cast<unsigned char>(kGlyphCharacters[i])] = ids[static_cast<qsizetype>(i)];
    }
    font_ = slot.get();
    run_.setRawFont(font_->raw);
  }

  std::map<std::pair<double, bool>, std::unique_ptr<Font>> fonts_;
  double sizePt_ = -1;
  bool bold_ = false;
  Font* font_ = nullptr;  // of the painter's current font, once asked
  QGlyphRun run_;
  std::vector<quint32> ids_;
};

// `glyphs`: where the placing gave a text glyph positions (not for a page
// placed without them).
void PaintPlaced(QPainter& painter, const PaintablePage& placed, PixelsPerPoint k,
                 GlyphSetter* glyphs = nullptr) {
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
      if (glyphs) glyphs->FontSet(t.sizePt, t.bold);
    }
    const int first = placed.firstGlyph[i];
    if (first == PaintablePage::kShaped)
      painter.drawText(placed.origins[i], placed.texts[i]);
    else if (!glyphs || !glyphs->Draw(painter, placed.origins[i], t.text,
                                      &placed.glyphPositions[static_cast<std::size_t>(first)]))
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
  DeviceFonts fonts(
      [&](double sizePt, bool bold) {
        painter.setFont(ReportFont(sizePt, bold));
        return painter.font();
      },
      painter.device(), false);
  const PaintablePage placed = PlaceTexts(page, k, fonts, false);
  painter.restore();
  PaintPlaced(painter, placed, k);
}

namespace {

// PaintReport; with `glyphs` numbers are set from their glyphs (for a device
// that keeps glyphs, not the texts, as a PDF writer does).
bool PaintPages(const ReportLayout& layout, QPagedPaintDevice& device, const ReportProgress& progress,
                bool glyphs) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const PixelsPerPoint k = PixelsPerPoint::Of(device);
  const int count = layout.PageCount();
  // The pages are built and measured on other threads a batch ahead of the
  // painting, which alone uses the device, page after page.
  const PagePlacer placer(layout, painter.font(), device, glyphs);
  GlyphSetter setter;
  const int processors = UsableProcessors(8);
  PlacedPages placed(placer, count, std::max(0, processors - 2), processors > 1);
  for (int first = 0; first < count; first += kPagesPerBatch) {
    const PlacedBatch batch = placed.Next();
    for (std::size_t j = 0; j < batch.size(); ++j) {
      const int i = first + static_cast<int>(j);
      if (i > 0 && !device.newPage()) return false;
      PaintPlaced(painter, batch[j], k, glyphs ? &setter : nullptr);
      if (progress && !progress(i + 1, count)) {
        painter.end();
        return false;
      }
    }
  }
  return painter.end();
}

}  // namespace

bool PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, const ReportProgress& progress) {
  return PaintPages(layout, device, progress, false);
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
    // The file holds glyphs and their places, so numbers may skip the shaping.
    if (!PaintPages(layout, pdf, progress, true)) return false;
  }
  buffer.close();
  WriteFileAtomically(path,
                      std::string_view(buffer.data().constData(), static_cast<std::size_t>(buffer.size())));
  return true;
}

}  // namespace vel::report
