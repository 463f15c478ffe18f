#include "graphics/painter_canvas.h"

#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "graphics/text_metrics.h"

namespace vel::graphics {

namespace {

QPolygon ToPolygon(std::span<const PixelPoint> points) {
  QPolygon polygon(static_cast<int>(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i)
    polygon.setPoint(static_cast<int>(i), points[i].X, points[i].Y);
  return polygon;
}

Qt::PenStyle ToQtStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid:
      return Qt::SolidLine;
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::Clear:
      return Qt::NoPen;
  }
  return Qt::SolidLine;
}

// What a text cell turned by `tenths` about its top-left corner (x, y) may
// touch: its bounding box, widened by a pixel for the rounding of a turned
// glyph.
PixelRect RotatedCellBounds(std::int32_t x, std::int32_t y, TextSize size, std::int32_t tenths) {
  const PixelRect r = TurnedTextCell({x, y}, size, tenths);
  if (tenths == 0) return r;
  return {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
}

// The one pixel that a one-pixel pen draws on the image for a line to a
// neighbouring pixel or to the pen position itself, in every dash style: the
// start pixel of a line of no length or of a step right or straight down,
// the end pixel of a step left or straight up (the raster engine draws a
// line from its end with the lesser coordinate along the line's main axis
// and leaves out the other end).
PixelPoint StepPixel(PixelPoint from, PixelPoint to) {
  return to.X < from.X || (to.X == from.X && to.Y < from.Y) ? to : from;
}

}  // namespace

QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

TColor FromQColor(const QColor& c) {
  return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
         (static_cast<TColor>(c.blue()) << 16);
}

PainterCanvas::PainterCanvas(QPainter& painter, const TextMetrics& metrics, bool rasterDevice)
    : Canvas(metrics), painter_(&painter), raster_(rasterDevice) {}

PainterCanvas::PainterCanvas(const TextMetrics& metrics, bool rasterDevice)
    : Canvas(metrics), raster_(rasterDevice), ownsPainter_(true) {}

void PainterCanvas::Attach(QPainter* painter) {
  painter_ = painter;
  ForgetState();
}

void PainterCanvas::ForgetState() {
  // Pixels held back for the device left behind are not drawn on the new one.
  points_.clear();
  BeginShape();
  appliedPen_.reset();
  appliedBrush_.reset();
  appliedMode_.reset();
  appliedFont_.reset();
}

void PainterCanvas::ApplyMode(PenMode mode) {
  if (!raster_) mode = PenMode::Copy;
  if (appliedMode_ == mode) return;
  switch (mode) {
    case PenMode::Copy:
      painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    case PenMode::Xor:
      painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      break;
    case PenMode::NotXor:
      painter_->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      break;
  }
  appliedMode_ = mode;
}

void PainterCanvas::ApplyPen(const Pen& pen) {
  ApplyMode(pen.Mode);
  if (appliedPen_ == pen) return;
  if (pen.Style == PenStyle::Clear) {
    painter_->setPen(Qt::NoPen);
  } else {
    QPen q(ToQColor(pen.Color));
    q.setStyle(ToQtStyle(pen.Style));
    if (pen.Width <= 1) {
      // One pixel: the end pixel of a line is left out (flat cap).
      q.setWidth(1);
      q.setCosmetic(raster_);
      q.setCapStyle(Qt::FlatCap);
      q.setJoinStyle(Qt::MiterJoin);
    } else {
      q.setWidth(pen.Width);
      q.setCapStyle(Qt::RoundCap);
      q.setJoinStyle(Qt::RoundJoin);
    }
    painter_->setPen(q);
  }
  appliedPen_ = pen;
}

void PainterCanvas::ApplyBrush(Fill fill) {
  const bool off = fill == Fill::None || brush.Style == BrushStyle::Clear;
  if (off) {
    if (!brushOff_ || !appliedBrush_) painter_->setBrush(Qt::NoBrush);
    brushOff_ = true;
    appliedBrush_ = brush;
    return;
  }
  if (!brushOff_ && appliedBrush_ == brush) return;
  painter_->setBrush(QBrush(ToQColor(brush.Color)));
  brushOff_ = false;
  appliedBrush_ = brush;
}

PixelRect PainterCanvas::LineBounds(std::span<const PixelPoint> points) const {
  PixelRect r;
  if (points.empty()) return r;
  std::int32_t l = points[0].X, t = points[0].Y, rr = l, b = t;
  for (const PixelPoint& p : points) {
    l = std::min(l, p.X);
    t = std::min(t, p.Y);
    rr = std::max(rr, p.X);
    b = std::max(b, p.Y);
  }
  const std::int32_t m = std::max(1, pen.Width);
  return {l - m, t - m, rr + m + 1, b + m + 1};
}

void PainterCanvas::DoLineTo(PixelPoint from, PixelPoint to) {
  filled_.reset();
  if (painter_ == nullptr || !painter_->isActive()) return;
  // Only on the screen image: an output device gets every line it is given.
  const bool copy = raster_ && pen.Mode == PenMode::Copy;
  if (copy && lastLine_ && lastLine_->from == from && lastLine_->to == to && lastLine_->pen == pen) return;
  if (ownsPainter_) {
    const std::int64_t dx = std::int64_t{to.X} - from.X, dy = std::int64_t{to.Y} - from.Y;
    if (dx == 0 && dy == 0 && (pen.Width > 1 || pen.Style == PenStyle::Clear)) return;  // draws nothing
    if (copy && pen.Width <= 1 && pen.Style != PenStyle::Clear && std::abs(dx) <= 1 && std::abs(dy) <= 1) {
      DeferPoint(StepPixel(from, to));
      RememberLine(from, to);
      return;
    }
  }
  // Pixels of one opaque copy pen come out alike in any order; a line of
  // another pen must come after the pixels held back before it, and a line
  // of an exclusive-or pen is not remembered.
  if (!copy)
    BeginShape();
  else if (!points_.empty() && pointsPen_ != pen)
    DrawDeferredPoints();
  // A row of a one-pixel solid pen the device may set itself.
  const bool row = ownsPainter_ && copy && from.Y == to.Y && pen.Width <= 1 && pen.Style == PenStyle::Solid;
  if (!row || !SetRow(from, to, pen.Color)) {
    ApplyPen(pen);
    painter_->drawLine(from.X, from.Y, to.X, to.Y);
  }
  const PixelPoint both[2] = {from, to};
  Touched(LineBounds(both));
  if (copy) RememberLine(from, to);
}

void PainterCanvas::DeferPoint(PixelPoint p) {
  if (!points_.empty() && pointsPen_ != pen) DrawDeferredPoints();
  if (points_.empty()) {
    pointsPen_ = pen;
    pointsArea_ = {p.X, p.Y, p.X, p.Y};
  }
  points_.emplace_back(p.X, p.Y);
  pointsArea_.Left = std::min(pointsArea_.Left, p.X);
  pointsArea_.Top = std::min(pointsArea_.Top, p.Y);
  pointsArea_.Right = std::max(pointsArea_.Right, p.X);
  pointsArea_.Bottom = std::max(pointsArea_.Bottom, p.Y);
}

void PainterCanvas::DrawDeferredPoints() {
  if (points_.empty()) return;
  if (painter_ != nullptr && painter_->isActive()) {
    if (!SetPixels(points_, pointsPen_.Color)) {
      ApplyPen(pointsPen_);
      painter_->drawPoints(points_.data(), static_cast<int>(points_.size()));
    }
    // The margin of a line's bounds (LineBounds) around the pixels.
    Touched({pointsArea_.Left - 1, pointsArea_.Top - 1, pointsArea_.Right + 2, pointsArea_.Bottom + 2});
  }
  points_.clear();
}

void PainterCanvas::RememberLine(PixelPoint from, PixelPoint to) {
  lastLine_ = DrawnLine{from, to, pen};
  if (from == to)
    RepeatIsShown(to);
  else
    ForgetShownRepeat();
}

void PainterCanvas::BeginShape() {
  filled_.reset();
  DrawDeferredPoints();
  lastLine_.reset();
  ForgetShownRepeat();
}

void PainterCanvas::Polyline(std::span<const PixelPoint> points) {
  BeginShape();
  if (painter_ == nullptr || !painter_->isActive() || points.size() < 2) return;
  ApplyPen(pen);
  painter_->drawPolyline(ToPolygon(points));
  Touched(LineBounds(points));
}

void PainterCanvas::Polygon(std::span<const PixelPoint> points) {
  BeginShape();
  if (painter_ == nullptr || !painter_->isActive() || points.size() < 2) return;
  ApplyPen(pen);
  ApplyBrush(Fill::Brush);
  painter_->drawPolygon(ToPolygon(points), Qt::OddEvenFill);
  Touched(LineBounds(points));
}

void PainterCanvas::Rectangle(const PixelRect& rect) {
  // What the last fill left, before BeginShape forgets it.
  const std::optional<Filled> filled = filled_;
  BeginShape();
  if (painter_ == nullptr || !painter_->isActive()) return;
  const PixelRect r = rect.Normalized();
  const std::int32_t w = r.Width(), h = r.Height();
  if (w == 0 || h == 0) return;
  ApplyPen(pen);
  const bool outline = pen.Style != PenStyle::Clear;
  if (!outline || pen.Width > 1) {
    ApplyBrush(Fill::Brush);
    if (!outline) {
      if (brush.Style == BrushStyle::Solid) painter_->fillRect(QRect(r.Left, r.Top, w, h), painter_->brush());
    } else {
      const double half = pen.Width / 2.0;
      painter_->drawRect(QRectF(r.Left + half, r.Top + half, w - pen.Width, h - pen.Width));
    }
  } else {
    // One-pixel outline on the outermost rows and columns, the brush inside.
    const PixelRect inside{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    const bool alreadyFilled = filled && pen.Mode == PenMode::Copy &&
                               filled->colour == ToQColor(brush.Color).rgb() &&
                               filled->area.Intersected(inside) == inside;
    if (brush.Style == BrushStyle::Solid && w > 2 && h > 2 && !alreadyFilled) {
      ApplyBrush(Fill::Brush);
      painter_->fillRect(QRect(r.Left + 1, r.Top + 1, w - 2, h - 2), painter_->brush());
    }
    ApplyBrush(Fill::None);
    if (w == 1 && h == 1) {
      painter_->drawPoint(r.Left, r.Top);
    } else if (w == 1) {
      painter_->drawLine(r.Left, r.Top, r.Left, r.Bottom);
    } else if (h == 1) {
      painter_->drawLine(r.Left, r.Top, r.Right, r.Top);
    } else {
      painter_->drawRect(QRect(r.Left, r.Top, w - 1, h - 1));
    }
  }
  Touched({r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1});
}

void PainterCanvas::Ellipse(const PixelRect& rect) {
  BeginShape();
  if (painter_ == nullptr || !painter_->isActive()) return;
  const PixelRect r = rect.Normalized();
  if (r.Width() == 0 || r.Height() == 0) return;
  ApplyPen(pen);
  ApplyBrush(Fill::Brush);
  if (pen.Style == PenStyle::Clear)
    painter_->drawEllipse(QRect(r.Left, r.Top, r.Width(), r.Height()));
  else
    painter_->drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
  const std::int32_t m = std::max(1, pen.Width);
  Touched({r.Left - m, r.Top - m, r.Right + m, r.Bottom + m});
}

void PainterCanvas::FillRect(const PixelRect& rect) {
  BeginShape();
  if (painter_ == nullptr || !painter_->isActive()) return;
  const PixelRect r = rect.Normalized();
  if (r.IsEmpty()) return;
  ApplyMode(PenMode::Copy);
  painter_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(brush.Color));
  Touched(r);
  if (ownsPainter_ && !painter_->hasClipping() && painter_->transform().isIdentity())
    filled_ = Filled{r, ToQColor(brush.Color).rgb()};
}

void PainterCanvas::TextOut(std::int32_t x, std::int32_t y, std::string_view text) {
  BeginShape();
  if (painter_ == nullptr || !painter_->isActive() || text.empty()) return;
  ApplyMode(PenMode::Copy);
  const Font face{font.Face, font.Height, font.Bold, colours::kBlack, 0};
  if (appliedFont_ != face) {
    painter_->setFont(Metrics().MakeQFont(face));
    appliedFont_ = face;
  }
  const TextSize size = Metrics().Extent(font, text);
  const std::int32_t ascent = Metrics().Ascent(font);
  const QString s = ToQString(text);
  painter_->setPen(QPen(ToQColor(font.Color)));
  appliedPen_.reset();
  const bool opaque = brush.Style == BrushStyle::Solid;
  if (font.Escapement == 0) {
    if (opaque) painter_->fillRect(QRect(x, y, size.Width, size.Height), ToQColor(brush.Color));
    painter_->drawText(QPoint(x, y + ascent), s);
  } else {
    painter_->save();
    painter_->translate(x, y);
    painter_->rotate(-font.Escapement / 10.0);
    if (opaque) painter_->fillRect(QRect(0, 0, size.Width, size.Height), ToQColor(brush.Color));
    painter_->drawText(QPoint(0, ascent), s);
    painter_->restore();
  }
  Touched(RotatedCellBounds(x, y, size, font.Escapement));
}

void PainterCanvas::CopyRect(PixelPoint dest, const QImage& source, const PixelRect& src) {
  BeginShape();
  if (painter_ == nullptr || !painter_->isActive()) return;
  const PixelRect r = src.Normalized();
  if (r.IsEmpty()) return;
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  appliedMode_.reset();
  painter_->drawImage(QPoint(dest.X, dest.Y), source, QRect(r.Left, r.Top, r.Width(), r.Height()));
  Touched({dest.X, dest.Y, dest.X + r.Width(), dest.Y + r.Height()});
}

// ---- ImageCanvas -------------------------------------------------------------

ImageCanvas::ImageCanvas(const TextMetrics& metrics, std::int32_t width, std::int32_t height)
    : PainterCanvas(metrics, true) {
  Resize(width, height);
}

ImageCanvas::~ImageCanvas() {
  if (painter_.isActive()) painter_.end();
}

const QImage& ImageCanvas::Image() const {
  // Drawing the pixels held back changes nothing a caller sees but the
  // pixels it asks for.
  const_cast<ImageCanvas*>(this)->DrawDeferredPoints();
  return image_;
}

void ImageCanvas::Begin() {
  if (image_.isNull()) {
    Attach(nullptr);
    return;
  }
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  Attach(&painter_);
}

void ImageCanvas::Resize(std::int32_t width, std::int32_t height) {
  if (painter_.isActive()) painter_.end();
  if (width > 0 && height > 0) {
    image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(Qt::white);
  } else {
    image_ = QImage();
  }
  changed_ = {};
  Begin();
}

void ImageCanvas::Touched(const PixelRect& area) { changed_ = changed_.United(area); }

bool ImageCanvas::SetPixels(std::span<const QPoint> points, TColor colour) {
  if (image_.format() != QImage::Format_RGB32) return false;
  // The buffer the painter draws into (constBits does not detach it).
  uchar* bits = const_cast<uchar*>(image_.constBits());
  const qsizetype stride = image_.bytesPerLine();
  const auto width = static_cast<unsigned>(image_.width()), height = static_cast<unsigned>(image_.height());
  const QRgb value = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
  for (const QPoint& p : points)
    if (static_cast<unsigned>(p.x()) < width && static_cast<unsigned>(p.y()) < height)
      reinterpret_cast<QRgb*>(bits + p.y() * stride)[p.x()] = value;
  return true;
}

bool ImageCanvas::SetRow(PixelPoint from, PixelPoint to, TColor colour) {
  if (image_.format() != QImage::Format_RGB32) return false;
  if (from.Y < 0 || from.Y >= image_.height()) return true;
  // Qt draws a row from its left end and leaves out its right end pixel,
  // whichever way the line runs.
  const std::int64_t first = std::max<std::int64_t>(std::min(from.X, to.X), 0);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{std::max(from.X, to.X)} - 1, image_.width() - 1);
  if (first > last) return true;
  uchar* bits = const_cast<uchar*>(image_.constBits());
  QRgb* line = reinterpret_cast<QRgb*>(bits + from.Y * image_.bytesPerLine());
  std::fill(line + first, line + last + 1, qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)));
  return true;
}

PixelRect ImageCanvas::TakeChangedArea() {
  DrawDeferredPoints();
  const PixelRect r = changed_.Intersected({0, 0, Width(), Height()});
  changed_ = {};
  return r;
}

}  // namespace vel::graphics
