/*
 * Turns a recorded display list into the bytes of an Enhanced Metafile, built in one growing
 * string. Write checks the scale, writes a header with placeholder counts and three fixed state
 * records, then zero or more records per display item, releases the created objects, writes the
 * end-of-file record and patches total bytes, record count and handle count into the header. Every
 * record passes through Begin and End, which pad it to four bytes and fill in its size. State
 * items only update the pen, brush and font fields; primitives then select matching objects
 * through Select, which skips a repeated selection, reuses freed handle slots and deletes what it
 * replaces.
 */
#include "graphics/output/emf_writer.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "graphics/output/emf_records.h"
#include "graphics/text_metrics.h"
#include "platform/checked.h"
#include "platform/errors.h"

namespace vel::graphics {

namespace {

using namespace emf;

// A created GDI object as the metafile describes it; two specs that compare
// equal draw the same.
struct PenSpec {
  std::uint32_t style = kPsSolid;
  std::int32_t width = 1;
  // SelectPen clears the top byte before storing, so specs that differ only there compare equal
  // and share one object.
  TColor color = 0;
  bool operator==(const PenSpec&) const = default;
};
struct BrushSpec {
  std::uint32_t style = kBsSolid;
  TColor color = 0;
  bool operator==(const BrushSpec&) const = default;
};

// What is selected for one kind of object: a stock object or a created one
// in a slot of the handle table.
template <class Spec>
struct Selected {
  std::optional<Spec> spec;  // created object's description (none: stock)
  std::uint32_t stock = 0;   // the stock object when spec is empty
  std::uint32_t handle = 0;  // slot of the created object
  bool known = false;        // nothing selected yet
};

// Smallest inclusive rectangle around the points, seeded from the first point, so the list must
// not be empty; for (10,200), (60,150), (110,210) it gives {10, 150, 110, 210}.
PixelRect PointBounds(const std::vector<PixelPoint>& points) {
  PixelRect b{points[0].X, points[0].Y, points[0].X, points[0].Y};
  for (const PixelPoint& p : points) {
    b.Left = std::min(b.Left, p.X);
    b.Top = std::min(b.Top, p.Y);
    b.Right = std::max(b.Right, p.X);
    b.Bottom = std::max(b.Bottom, p.Y);
  }
  return b;
}

// True when every coordinate lies in -32768..32767; an empty list counts as fitting, and a single
// x of 40000 makes it false.
bool FitsInt16(const std::vector<PixelPoint>& points) {
  constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
  constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
  return std::all_of(points.begin(), points.end(),
                     [](const PixelPoint& p) { return p.X >= lo && p.X <= hi && p.Y >= lo && p.Y <= hi; });
}

// The cell of a text turned about its top-left corner, inclusive.
PixelRect TextBounds(PixelPoint p, TextSize size, std::int32_t tenths) {
  // A turned cell is used as it stands; an unturned one loses one from its right and bottom, so
  // {240, 200, 340, 214} becomes {240, 200, 339, 213}.
  const PixelRect r = TurnedTextCell(p, size, tenths);
  if (tenths != 0) return r;
  return {r.Left, r.Top, r.Right - 1, r.Bottom - 1};
}

// Keeps references to the picture and the metrics, which must outlive it; Write moves the buffer
// out, so each Writer yields one file.
class Writer {
 public:
  Writer(const DisplayList& picture, const TextMetrics& metrics, const MetafileScale& scale)
      : picture_(picture), metrics_(metrics), scale_(scale) {}

  std::string Write() {
    if (scale_.DotsPerInchX <= 0 || scale_.DotsPerInchY <= 0 || scale_.Zesileni <= 0)
      throw RangeError("metafile scale must be positive");
    // Only a size hint: 4 KB plus 32 bytes per item.
    out_.reserve(4096 + picture_.Items.size() * 32);
    Header();
    // Text map mode makes a logical unit one device pixel with y downwards, top-left alignment
    // matches how Text items give their position, and alternate filling applies to polygons.
    Record(kSetMapMode, {kMmText});
    Record(kSetTextAlign, {kTaTopLeft});
    Record(kSetPolyFillMode, {kAlternate});
    for (const DisplayItem& item : picture_.Items) std::visit([this](const auto& i) { Item(i); }, item);
    // Runs before Eof so that every created object is deleted while records are still being
    // written.
    ReleaseObjects();
    Eof();
    // Bytes 48, 52 and 56 of the header record hold the file size, the record count and the handle
    // count; the count already includes the end-of-file record, since End incremented it.
    Patch(48, static_cast<std::uint32_t>(out_.size()));
    Patch(52, records_);
    // Handle 0 is never handed out (slots start at 1), so the table needs one more entry than
    // there are slots.
    Patch16(56, static_cast<std::uint16_t>(slots_.size() + 1));
    return std::move(out_);
  }

 private:
  // ---- Bytes
  void U32(std::uint32_t v) {
    // Little-endian byte order, whatever the host.
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out_.append(b, 4);
  }
  // Writes the two's-complement bit pattern of the value.
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void U16(std::uint16_t v) {
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out_.append(b, 2);
  }
  // Copies the IEEE bit pattern of the float without converting it.
  void F32(float f) {
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void Rect(const PixelRect& r) {
    I32(r.Left);
    I32(r.Top);
    I32(r.Right);
    I32(r.Bottom);
  }
  void Pad() {
    while (out_.size() % 4 != 0) out_.push_back('\0');
  }
  // Overwrites four bytes already written; at plus 3 must lie inside the buffer.
  void Patch(std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out_[at + k] = static_cast<char>(v >> (8 * k));
  }
  void Patch16(std::size_t at, std::uint16_t v) {
    out_[at] = static_cast<char>(v);
    out_[at + 1] = static_cast<char>(v >> 8);
  }
  // Starts a record; End() pads it to 4 bytes and writes its size.
  std::size_t Begin(std::uint32_t type) {
    const std::size_t at = out_.size();
    U32(type);
    // Size placeholder, filled in by End.
    U32(0);
    return at;
  }
  void End(std::size_t at) {
    Pad();
    // The size covers the type, the size field itself and the padding; a record of one value is 12
    // bytes.
    Patch(at + 4, static_cast<std::uint32_t>(out_.size() - at));
    ++records_;
  }
  // For records made only of 32-bit values, such as Record(kSetMapMode, {kMmText}), which is 12
  // bytes.
  void Record(std::uint32_t type, std::initializer_list<std::uint32_t> values) {
    const std::size_t at = Begin(type);
    for (std::uint32_t v : values) U32(v);
    End(at);
  }

  // ---- Header and end
  std::int32_t FrameLength(std::int32_t pixels, std::int32_t dpi, double unitsPerInch) const {
    // For the test scale of 600 dpi and 5 dots, 400 pixels at 2540 units per inch are 400 * 5 *
    // 2540 / 600 = 8466.67, rounded to 8467.
    return RoundHalfEven(static_cast<double>(pixels) * scale_.Zesileni * unitsPerInch / dpi);
  }

  void Header() {
    // At least 1, so an empty picture still gets the bounds {0, 0, 0, 0}.
    const std::int32_t w = std::max(1, picture_.Width), h = std::max(1, picture_.Height);
    const std::int32_t frameW = FrameLength(w, scale_.DotsPerInchX, 2540.0);  // 0.01 mm
    const std::int32_t frameH = FrameLength(h, scale_.DotsPerInchY, 2540.0);
    // Two NUL-terminated strings followed by one more NUL: 17 UTF-16 units.
    const std::u16string description =
        u"Velmarot" + std::u16string(1, u'\0') + u"Grafik" + std::u16string(2, u'\0');
    const std::size_t at = Begin(kHeader);
    // A width of 400 gives a right edge of 399.
    Rect({0, 0, w - 1, h - 1});            // bounds, device pixels, inclusive
    Rect({0, 0, frameW - 1, frameH - 1});  // frame, 0.01 mm, inclusive
    U32(kSignature);
    U32(kVersion);
    U32(0);  // bytes, patched
    U32(0);  // records, patched
    U16(0);  // handles, patched
    U16(0);
    U32(static_cast<std::uint32_t>(description.size()));
    // The description starts right after the fixed fields, which take 108 bytes of this record, so
    // this offset must match that.
    U32(kHeaderSize);
    U32(0);  // palette entries
    I32(w);  // reference device in pixels ...
    I32(h);
    // 8467 hundredths of a millimetre round to 85 millimetres; the minimum of 1 covers tiny
    // pictures.
    I32(std::max(1, RoundHalfEven(frameW / 100.0)));  // ... and in millimetres
    I32(std::max(1, RoundHalfEven(frameH / 100.0)));
    U32(0);  // no pixel format
    U32(0);
    U32(0);                                             // no OpenGL
    // 400 * 5 * 25400 / 600 = 84666.67, rounded to 84667 micrometres.
    I32(FrameLength(w, scale_.DotsPerInchX, 25400.0));  // micrometres
    I32(FrameLength(h, scale_.DotsPerInchY, 25400.0));
    // 17 units are 34 bytes, so End pads the record from 142 to 144 bytes.
    for (char16_t c : description) U16(c);
    End(at);
  }

  // Twenty bytes: type, size, palette count, palette offset within the record and the record's
  // size repeated at its end.
  void Eof() {
    const std::size_t at = Begin(kEof);
    U32(0);   // palette entries
    U32(16);  // offset of the (empty) palette
    U32(20);  // size of this record
    End(at);
  }

  // ---- Objects
  std::uint32_t NewSlot() {
    // Takes the lowest free slot first; with slots {used, free} it returns handle 2, so freed
    // handles are reused.
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (!slots_[i]) {
        slots_[i] = true;
        return static_cast<std::uint32_t>(i + 1);
      }
    slots_.push_back(true);
    return static_cast<std::uint32_t>(slots_.size());
  }
  void Delete(std::uint32_t handle) {
    Record(kDeleteObject, {handle});
    // The handle must come from NewSlot, since it indexes the slot table at handle - 1.
    slots_[handle - 1] = false;
  }

  // Selects the stock object, or creates and selects an object of spec,
  // deleting what it replaces.
  template <class Spec, class Create>
  void Select(Selected<Spec>& current, std::optional<Spec> spec, std::uint32_t stock, Create create) {
    // A created object is kept when its spec is equal; a stock object only when no spec is given
    // and the stock id is the same, so switching from the white to the black stock brush still
    // selects.
    if (current.known && current.spec == spec && (spec || current.stock == stock)) return;
    // The old handle is kept until the end: the replacement takes a new slot and is selected
    // first, so the old object is deleted only when no longer selected and never shares a slot
    // with its replacement.
    const std::uint32_t old = current.spec ? current.handle : 0;  // 0: a stock object
    if (spec) {
      const std::uint32_t handle = NewSlot();
      create(handle, *spec);
      Record(kSelectObject, {handle});
      current.handle = handle;
    } else {
      Record(kSelectObject, {stock});
      current.stock = stock;
    }
    current.spec = spec;
    current.known = true;
    if (old != 0) Delete(old);
  }

  // insideFrame: the outline of a rectangle, which the canvas draws inside
  // the rectangle also with a wide pen (lines and other figures centre it).
  void SelectPen(const Pen& pen, bool insideFrame = false) {
    // A clear pen selects the stock null pen and creates nothing.
    if (pen.Style == PenStyle::Clear) {
      Select(pen_, std::optional<PenSpec>(), kNullPen, [](std::uint32_t, const PenSpec&) {});
      return;
    }
    PenSpec spec;
    // Width 0 or less is written as 1.
    spec.width = std::max(1, pen.Width);
    // Wide pens are solid, or inside-frame for rectangle outlines; dash and dot styles apply only
    // at width 1, so a 3-wide navy rectangle pen becomes kPsInsideFrame and a 1-wide dash kPsDash.
    spec.style = spec.width > 1 && insideFrame    ? kPsInsideFrame
                 : spec.width > 1                 ? kPsSolid
                 : pen.Style == PenStyle::Dash    ? kPsDash
                 : pen.Style == PenStyle::Dot     ? kPsDot
                 : pen.Style == PenStyle::DashDot ? kPsDashDot
                                                  : kPsSolid;
    spec.color = pen.Color & 0xFFFFFF;
    Select(pen_, std::optional(spec), 0, [this](std::uint32_t handle, const PenSpec& s) {
      const std::size_t at = Begin(kCreatePen);
      U32(handle);
      U32(s.style);
      I32(s.width);
      // The width is stored as a point whose second coordinate is zero.
      I32(0);
      U32(s.color);
      End(at);
    });
  }

  void SelectBrush(BrushStyle style, TColor color) {
    color &= 0xFFFFFF;
    if (style == BrushStyle::Clear) {
      Select(brush_, std::optional<BrushSpec>(), kNullBrush, [](std::uint32_t, const BrushSpec&) {});
    } else if (color == colours::kWhite || color == colours::kBlack) {
      Select(brush_, std::optional<BrushSpec>(), color == colours::kWhite ? kWhiteBrush : kBlackBrush,
             [](std::uint32_t, const BrushSpec&) {});
    } else {
      // The stock id 0 is not used when a spec is given.
      Select(brush_, std::optional(BrushSpec{kBsSolid, color}), 0,
             [this](std::uint32_t handle, const BrushSpec& s) {
               const std::size_t at = Begin(kCreateBrushIndirect);
               U32(handle);
               U32(s.style);
               U32(s.color);
               U32(0);  // hatch
               End(at);
             });
    }
  }

  void SelectFont(const Font& font) {
    Font face = font;
    // Fonts that differ only in colour then compare equal and share one object; the colour goes
    // out through the text colour record.
    face.Color = 0;  // the colour is the text colour, not part of the object
    Select(font_, std::optional(face), 0, [this](std::uint32_t handle, const Font& f) {
      const std::size_t at = Begin(kExtCreateFontIndirectW);
      U32(handle);
      I32(-f.Height);  // negative: the em height
      I32(0);
      // Escapement and orientation both get the font's escapement, in tenths of a degree.
      I32(f.Escapement);
      I32(f.Escapement);
      I32(f.Bold ? kFwBold : kFwNormal);
      out_.append({'\0', '\0', '\0', '\1', '\0', '\0', '\0', '\0'});  // charset: default
      // At most 31 units, so the 32-unit face name field always ends in a zero.
      const QString name = ToQString(f.Face).left(31);
      for (int i = 0; i < 32; ++i) U16(i < name.size() ? name.at(i).unicode() : 0);
      for (int i = 0; i < 64; ++i) U16(i < name.size() ? name.at(i).unicode() : 0);  // full name
      for (int i = 0; i < 32; ++i) U16(0);                                           // style
      // Zero-fills the remaining fields up to kFontRecordSize, which must not be smaller than what
      // has been written so far.
      out_.append(kFontRecordSize - (out_.size() - at), '\0');                       // version .. PANOSE
      End(at);
    });
  }

  // Each kind that still has a created object gets its stock object selected, which makes Select
  // delete the created one; kinds already on a stock object get no record.
  void ReleaseObjects() {
    if (pen_.spec) Select(pen_, std::optional<PenSpec>(), kBlackPen, [](std::uint32_t, const PenSpec&) {});
    if (brush_.spec)
      Select(brush_, std::optional<BrushSpec>(), kWhiteBrush, [](std::uint32_t, const BrushSpec&) {});
    if (font_.spec) Select(font_, std::optional<Font>(), kSystemFont, [](std::uint32_t, const Font&) {});
  }

  // ---- Items
  void Item(const display::SetPen& i) { pen = i.pen; }
  // State items write nothing; the primitive that uses the state selects the objects, so changes
  // no primitive uses never reach the file.
  void Item(const display::SetBrush& i) { brush = i.brush; }
  void Item(const display::SetFont& i) { font = i.font; }
  // Moving needs no pen; U passes negative coordinates through as their bit patterns.
  void Item(const display::MoveTo& i) { Record(kMoveToEx, {U(i.p.X), U(i.p.Y)}); }
  void Item(const display::LineTo& i) {
    SelectPen(pen);
    Record(kLineTo, {U(i.p.X), U(i.p.Y)});
  }
  void Item(const display::Polyline& i) {
    SelectPen(pen);
    Poly(i.points, kPolyline16, kPolyline);
  }
  void Item(const display::Polygon& i) {
    SelectPen(pen);
    SelectBrush(brush.Style, brush.Color);
    Poly(i.points, kPolygon16, kPolygon);
  }
  void Item(const display::Rectangle& i) {
    SelectPen(pen, true);
    SelectBrush(brush.Style, brush.Color);
    // Normalized so that left <= right and top <= bottom.
    Box(kRectangle, i.r.Normalized());
  }
  void Item(const display::Ellipse& i) {
    SelectPen(pen);
    SelectBrush(brush.Style, brush.Color);
    Box(kEllipse, i.r.Normalized());
  }
  // A rectangle outlined in the brush colour covers exactly the filled area.
  void Item(const display::FillRect& i) {
    const PixelRect r = i.r.Normalized();
    // An empty rectangle writes nothing and changes no selection.
    if (r.IsEmpty()) return;
    // The metafile selection changes, but the pen field does not, so the next primitive reselects
    // from the picture's pen through the spec comparison.
    SelectPen(Pen{brush.Color, 1, PenStyle::Solid, PenMode::Copy});
    // Solid whatever the brush style, since a fill always covers its area.
    SelectBrush(BrushStyle::Solid, brush.Color);
    Box(kRectangle, r);
  }
  void Item(const display::Text& i) {
    SelectFont(font);
    // The optional starts empty, so the first text always sets its colour; later texts only when
    // it changes.
    if (textColor_ != (font.Color & 0xFFFFFF)) {
      textColor_ = font.Color & 0xFFFFFF;
      Record(kSetTextColor, {*textColor_});
    }
    // A solid brush gives an opaque background in the brush colour; any other style draws the text
    // on a transparent background.
    const std::uint32_t mode = brush.Style == BrushStyle::Solid ? kOpaque : kTransparent;
    if (bkMode_ != mode) {
      bkMode_ = mode;
      Record(kSetBkMode, {mode});
    }
    if (mode == kOpaque && bkColor_ != (brush.Color & 0xFFFFFF)) {
      bkColor_ = brush.Color & 0xFFFFFF;
      Record(kSetBkColor, {*bkColor_});
    }
    TextOut(i);
  }
  void Item(const display::Image& i) { Bitmap(i.dest, i.image); }

  static std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

  void Box(std::uint32_t type, const PixelRect& r) {
    const std::size_t at = Begin(type);
    Rect(r);
    End(at);
  }

  void Poly(const std::vector<PixelPoint>& points, std::uint32_t type16, std::uint32_t type32) {
    // One coordinate out of the 16-bit range switches the whole list to 32-bit points.
    const bool small = FitsInt16(points);
    const std::size_t at = Begin(small ? type16 : type32);
    Rect(PointBounds(points));
    U32(static_cast<std::uint32_t>(points.size()));
    for (const PixelPoint& p : points) {
      if (small) {
        U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(p.X)));
        U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(p.Y)));
      } else {
        I32(p.X);
        I32(p.Y);
      }
    }
    End(at);
  }

  // The advance of every UTF-16 unit: the growth of the measured width of
  // the text up to it, so that the advances add up to the text's extent.
  std::vector<std::int32_t> Advances(const QString& text) const {
    // Zero-filled, so a high surrogate that is skipped keeps an advance of 0.
    std::vector<std::int32_t> dx(static_cast<std::size_t>(text.size()), 0);
    std::int32_t before = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
      // A high surrogate that ends the text gets measured as it stands.
      if (text.at(k).isHighSurrogate() && k + 1 < text.size())
        continue;  // the pair's width on its second unit
      // Measures the prefix in the picture's current font, so for prefix widths 7 and 15 of "AB"
      // the advances are 7 and 8, and their sum is the width of the whole text.
      const std::int32_t upTo = metrics_.Extent(font, text.left(k + 1).toStdString()).Width;
      dx[static_cast<std::size_t>(k)] = upTo - before;
      before = upTo;
    }
    return dx;
  }

  void TextOut(const display::Text& i) {
    const QString text = ToQString(i.text);
    const std::vector<std::int32_t> dx = Advances(text);
    const auto n = static_cast<std::uint32_t>(text.size());
    // Type, size, bounds, graphics mode, two scales, reference point, count, offset, options and
    // clipping rectangle take 76 bytes, so the string starts there.
    const std::uint32_t offString = 76;
    // The string is padded to four bytes: 17 units are 34 bytes, padded to 36, giving 112.
    const std::uint32_t offDx = offString + ((2 * n + 3) / 4) * 4;
    const std::size_t at = Begin(kExtTextOutW);
    Rect(TextBounds(i.p, i.extent, font.Escapement));
    U32(kGmCompatible);
    // With 600 dpi and 5 dots a pixel is 2540 * 5 / 600 = 21.17 hundredths of a millimetre.
    F32(static_cast<float>(2540.0 * scale_.Zesileni / scale_.DotsPerInchX));  // 0.01 mm per pixel
    F32(static_cast<float>(2540.0 * scale_.Zesileni / scale_.DotsPerInchY));
    I32(i.p.X);
    I32(i.p.Y);
    U32(n);
    U32(offString);
    U32(0);  // options
    Rect({0, 0, -1, -1});
    U32(offDx);
    for (qsizetype k = 0; k < text.size(); ++k) U16(text.at(k).unicode());
    // Every record starts on a four-byte boundary, so padding the buffer also aligns the advances
    // at offDx within the record.
    Pad();
    for (std::int32_t d : dx) I32(d);
    End(at);
  }

  void Bitmap(PixelPoint dest, const QImage& source) {
    // RGB32 gives every row four bytes per pixel, matching the 32-bit header written below.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::int32_t w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) return;
    // Four bytes per pixel with an overflow-checked product; a 6 x 4 tile needs 96 bytes.
    const std::uint32_t bits = static_cast<std::uint32_t>(CheckedMul<std::int64_t>(std::int64_t{w} * 4, h));
    const std::size_t at = Begin(kStretchDiBits);
    Rect({dest.X, dest.Y, dest.X + w - 1, dest.Y + h - 1});
    // Destination corner, then source origin and source size.
    I32(dest.X);
    I32(dest.Y);
    I32(0);
    I32(0);
    I32(w);
    I32(h);
    // The fixed fields end at byte 80, where the 40-byte bitmap header starts, so the pixels start
    // at 120.
    U32(80);  // bitmap header
    U32(40);
    U32(120);  // bits
    U32(bits);
    U32(0);  // RGB colours
    U32(kSrcCopy);
    // The destination size equals the source size, so the bitmap is not stretched.
    I32(w);
    I32(h);
    // BITMAPINFOHEADER: 32 bits per pixel, bottom-up rows.
    U32(40);
    I32(w);
    I32(h);
    U16(1);
    U16(32);
    // No compression; the resolution and colour-count fields that follow are zero.
    U32(0);
    U32(bits);
    I32(0);
    I32(0);
    U32(0);
    U32(0);
    // A positive height means bottom-up rows, so the last scan line is written first.
    for (std::int32_t y = h - 1; y >= 0; --y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      // The alpha byte is cleared, leaving blue, green, red and a zero byte in memory order.
      for (std::int32_t x = 0; x < w; ++x) U32(row[x] & 0x00FFFFFF);  // blue, green, red, 0
    }
    End(at);
  }

  const DisplayList& picture_;
  const TextMetrics& metrics_;
  MetafileScale scale_;
  std::string out_;
  std::uint32_t records_ = 0;
  // Index i stands for handle i + 1; true means the handle holds an object not yet deleted.
  std::vector<bool> slots_;  // handle table slots 1..n in use
  // The picture's drawing state, as the list set it.
  Pen pen;
  Brush brush;
  Font font;
  // What the metafile has selected and set.
  Selected<PenSpec> pen_;
  // Each holds what the metafile has selected, so Select can tell whether a new selection is
  // needed.
  Selected<BrushSpec> brush_;
  Selected<Font> font_;
  // Empty until the first text sets them, so the first text always writes each one it needs.
  std::optional<std::uint32_t> textColor_, bkMode_, bkColor_;
};

}  // namespace

// Builds a Writer for one call and returns its bytes; RangeError comes from Write for a scale that
// is not positive.
std::string WriteEnhancedMetafile(const DisplayList& picture, const TextMetrics& metrics,
                                  const MetafileScale& scale) {
  return Writer(picture, metrics, scale).Write();
}

}  // namespace vel::graphics
