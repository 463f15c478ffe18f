/*
 * Parses an Enhanced Metafile in two stages. ReadEnhancedMetafile walks the bytes record by
 * record, checking record sizes, the single leading header and the closing end record, then
 * cross-checks the header's signature and counts against the file. EmfPicture replays every record
 * between header and end record through PictureReader to rebuild a DisplayList. PictureReader
 * keeps the state a metafile player keeps: created pens, brushes and fonts by handle, the selected
 * ones, the text and background colours, and the last pen, brush and font written to the list, so
 * that a change is emitted only when it differs. Every field is read through Cursor, which is
 * bounded to one record, and every failed check throws EmfFormatError through Fail.
 */
#include "graphics/output/emf_reader.h"

#include <QString>
#include <map>
#include <optional>
#include <variant>

#include "graphics/output/emf_records.h"

namespace vel::graphics {

namespace {

using namespace emf;

// Every check in this file ends here, and the thrown message carries the "metafile: " prefix
// before the detail.
[[noreturn]] void Fail(const std::string& what) { throw EmfFormatError("metafile: " + what); }

// Reads little-endian values of one record, never beyond its end.
class Cursor {
 public:
  // Views only the record's own bytes, so every offset below is relative to the record start and
  // cannot reach a neighbouring record. The caller must already have checked that Offset + Size
  // lies within the file, because substr would silently shorten a record that runs past the end.
  Cursor(std::string_view bytes, const EmfRecord& r) : bytes_(bytes.substr(r.Offset, r.Size)) {}

  std::uint32_t U32(std::size_t at) const {
    Need(at, 4);
    std::uint32_t v = 0;
    // Assembles the value from the highest byte down: the bytes 01 02 00 00 give 0x201 = 513.
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(bytes_[at + k]);
    return v;
  }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  std::uint16_t U16(std::size_t at) const {
    Need(at, 2);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[at]) |
                                      (static_cast<unsigned char>(bytes_[at + 1]) << 8));
  }
  std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  PixelRect Rect(std::size_t at) const { return {I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
  std::size_t Size() const { return bytes_.size(); }
  std::string_view Bytes(std::size_t at, std::size_t n) const {
    Need(at, n);
    return bytes_.substr(at, n);
  }

 private:
  void Need(std::size_t at, std::size_t n) const {
    // Tests at against the size first so that size - at cannot wrap around; a zero-length read
    // that starts exactly at the end passes.
    if (at > bytes_.size() || n > bytes_.size() - at) Fail("record too short for its fields");
  }
  std::string_view bytes_;
};

}  // namespace

EmfFile ReadEnhancedMetafile(std::string_view bytes) {
  // A header of kHeaderSize bytes plus the 20-byte end record is the smallest file that can pass
  // every later check.
  if (bytes.size() < kHeaderSize + 20) Fail("too short for a header and an end record");
  EmfFile file;
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Fewer than 8 bytes cannot hold the type and the size that every record begins with.
    if (bytes.size() - at < 8) Fail("a record header is cut off at byte " + std::to_string(at));
    EmfRecord r;
    r.Offset = static_cast<std::uint32_t>(at);
    // A temporary 8-byte record lets Cursor read the type and the size before the real size is
    // known.
    Cursor head(bytes, {0, r.Offset, 8});
    r.Type = head.U32(0);
    r.Size = head.U32(4);
    // A size below 8 would not cover the record's own type and size, and a size of 0 would loop
    // forever on the same offset.
    if (r.Size < 8 || r.Size % 4 != 0)
      Fail("record " + std::to_string(file.Records.size()) + " has size " + std::to_string(r.Size) +
           ", not a multiple of 4 of at least 8");
    // Compared as a difference, so a huge size cannot overflow at + Size.
    if (r.Size > bytes.size() - at)
      Fail("record " + std::to_string(file.Records.size()) + " reaches beyond the file");
    if (file.Records.empty() && r.Type != kHeader) Fail("the first record is not a header");
    if (!file.Records.empty() && r.Type == kHeader) Fail("a second header");
    file.Records.push_back(r);
    at += r.Size;
    // Stops at the first end record; any bytes after it fail the byte check below instead of being
    // read as records.
    if (r.Type == kEof) break;
  }
  // Records cannot be empty here: the length check guarantees that the loop runs, and its first
  // pass either pushes a record or throws.
  if (file.Records.back().Type != kEof) Fail("no end-of-file record");
  if (at != bytes.size()) Fail("bytes after the end-of-file record");

  // The offsets below follow the fixed EMF header layout: bounds at 8, frame at 24, signature at
  // 40, then version, byte and record counts, handle count, the description's length and offset,
  // the reference device from 72 to 87, and the micrometre extension at 100.
  const Cursor h(bytes, file.Records.front());
  if (h.Size() < kHeaderSize) Fail("header shorter than its extensions");
  if (h.U32(40) != kSignature) Fail("no EMF signature");
  if (h.U32(44) != kVersion) Fail("unknown version");
  EmfHeader& hd = file.Header;
  hd.Bounds = h.Rect(8);
  hd.Frame = h.Rect(24);
  hd.Bytes = h.U32(48);
  hd.Records = h.U32(52);
  hd.Handles = h.U16(56);
  const std::uint32_t nDescription = h.U32(60), offDescription = h.U32(64);
  hd.DeviceWidth = h.I32(72);
  hd.DeviceHeight = h.I32(76);
  hd.DeviceWidthMm = h.I32(80);
  hd.DeviceHeightMm = h.I32(84);
  hd.MicrometersX = h.I32(100);
  hd.MicrometersY = h.I32(104);
  if (hd.Bytes != bytes.size())
    Fail("the header counts " + std::to_string(hd.Bytes) + " bytes, the file has " +
         std::to_string(bytes.size()));
  if (hd.Records != file.Records.size())
    Fail("the header counts " + std::to_string(hd.Records) + " records, the file has " +
         std::to_string(file.Records.size()));
  // The UTF-16 description may lie anywhere in the header record past its fixed fields. Each U16
  // read is bounded by that record, so a length that runs past it throws.
  if (nDescription > 0) {
    if (offDescription < kHeaderSize) Fail("description inside the header fields");
    for (std::uint32_t i = 0; i < nDescription; ++i)
      hd.Description += static_cast<char16_t>(h.U16(offDescription + 2 * i));
  }
  const Cursor eof(bytes, file.Records.back());
  // The field at byte 16 of the end record must repeat the record's own size; for a 20-byte end
  // record that value is 20.
  if (eof.U32(16) != file.Records.back().Size) Fail("the end record does not give its own size");
  return file;
}

namespace {

using GdiObject = std::variant<Pen, Brush, Font>;

// Replays the drawing records in file order against player-like state and appends DisplayList
// items. One instance reads only once, because Read moves its list out.
class PictureReader {
 public:
  PictureReader(std::string_view bytes, const EmfFile& file) : bytes_(bytes), file_(file) {
    // Bounds are inclusive, so bounds running from 0 to 99 give a width of 100.
    list_.Width = file.Header.Bounds.Right - file.Header.Bounds.Left + 1;
    list_.Height = file.Header.Bounds.Bottom - file.Header.Bounds.Top + 1;
  }

  DisplayList Read() {
    // Skips index 0, the header, and the last index, the end record; ReadEnhancedMetafile has
    // already validated both.
    for (std::size_t i = 1; i + 1 < file_.Records.size(); ++i)
      Record(Cursor(bytes_, file_.Records[i]), file_.Records[i]);
    return std::move(list_);
  }

  // Text fills this as a side effect of Read, with one vector per text record; EmfTextAdvances
  // takes it once reading is done.
  std::vector<std::vector<std::int32_t>> advances;

 private:
  void Record(const Cursor& c, const EmfRecord& r) {
    // Each record's parameters start at byte 8, after its type and size. The mode records only
    // require the single value this reader can reproduce, and they add no item.
    switch (r.Type) {
      case kSetMapMode:
        if (c.U32(8) != kMmText) Fail("map mode other than text");
        break;
      case kSetTextAlign:
        if (c.U32(8) != kTaTopLeft) Fail("text alignment other than top-left");
        break;
      case kSetPolyFillMode:
        if (c.U32(8) != kAlternate) Fail("fill mode other than alternate");
        break;
      case kSetTextColor:
        // Masks off the top byte of the colour value, leaving the 24-bit colour.
        textColor_ = c.U32(8) & 0xFFFFFF;
        break;
      case kSetBkColor:
        bkColor_ = c.U32(8) & 0xFFFFFF;
        break;
      case kSetBkMode:
        if (c.U32(8) != kOpaque && c.U32(8) != kTransparent) Fail("unknown background mode");
        opaque_ = c.U32(8) == kOpaque;
        break;
      case kCreatePen: {
        // Fields follow the logical pen: style at 12, the x of the width at 16, colour at 24.
        // Inside-frame pens are drawn like solid ones. Any other style throws through the comma
        // expression, whose PenStyle operand only gives the conditional its type.
        const std::uint32_t style = c.U32(12);
        Pen p;
        p.Color = c.U32(24) & 0xFFFFFF;
        p.Width = c.I32(16);
        p.Style = style == kPsSolid || style == kPsInsideFrame ? PenStyle::Solid
                  : style == kPsDash                           ? PenStyle::Dash
                  : style == kPsDot                            ? PenStyle::Dot
                  : style == kPsDashDot                        ? PenStyle::DashDot
                  : style == kPsNull                           ? PenStyle::Clear
                                                               : (Fail("unknown pen style"), PenStyle::Solid);
        Create(c.U32(8), p);
        break;
      }
      case kCreateBrushIndirect: {
        const std::uint32_t style = c.U32(12);
        if (style != kBsSolid && style != kBsNull) Fail("unknown brush style");
        Create(c.U32(8),
               Brush{c.U32(16) & 0xFFFFFF, style == kBsSolid ? BrushStyle::Solid : BrushStyle::Clear});
        break;
      }
      case kExtCreateFontIndirectW: {
        // Only the full extended font record is accepted. The height is stored negated because a
        // negative logical height denotes the em height, so a positive or zero stored value fails
        // the check below.
        if (r.Size != kFontRecordSize) Fail("font record of unexpected size");
        Font f;
        f.Height = -c.I32(12);
        f.Escapement = c.I32(20);
        f.Bold = c.I32(28) >= kFwBold;
        if (f.Height <= 0) Fail("font without an em height");
        QString face;
        // The face name is read as at most 32 UTF-16 units from byte 40, stopping at the first
        // zero.
        for (int i = 0; i < 32 && c.U16(40 + 2 * i) != 0; ++i) face += QChar(c.U16(40 + 2 * i));
        f.Face = face.toStdString();
        Create(c.U32(8), f);
        break;
      }
      case kSelectObject:
        Select(c.U32(8));
        break;
      case kDeleteObject: {
        // Stock selections reset the selected handle to 0, which Create never accepts. Selecting a
        // stock object therefore frees a created one for deletion.
        const std::uint32_t h = c.U32(8);
        if (objects_.erase(h) == 0) Fail("deleting handle " + std::to_string(h) + " that does not exist");
        if (h == penHandle_ || h == brushHandle_ || h == fontHandle_)
          Fail("deleting handle " + std::to_string(h) + " while it is selected");
        break;
      }
      case kMoveToEx:
        // Moves emit no pen change, which is why the move item comes before the pen item in the
        // reader test.
        list_.Items.emplace_back(display::MoveTo{{c.I32(8), c.I32(12)}});
        break;
      case kLineTo:
        NeedPen();
        list_.Items.emplace_back(display::LineTo{{c.I32(8), c.I32(12)}});
        break;
      case kPolyline16:
      case kPolyline:
        NeedPen();
        // The 16-bit and 32-bit variants become the same item; only the width of each stored point
        // differs.
        list_.Items.emplace_back(display::Polyline{Points(c, r.Type == kPolyline16)});
        break;
      case kPolygon16:
      case kPolygon:
        NeedPen();
        NeedBrush(brush_);
        list_.Items.emplace_back(display::Polygon{Points(c, r.Type == kPolygon16)});
        break;
      case kRectangle:
        NeedPen();
        NeedBrush(brush_);
        list_.Items.emplace_back(display::Rectangle{c.Rect(8)});
        break;
      case kEllipse:
        NeedPen();
        NeedBrush(brush_);
        list_.Items.emplace_back(display::Ellipse{c.Rect(8)});
        break;
      case kExtTextOutW:
        Text(c);
        break;
      case kStretchDiBits:
        Bitmap(c);
        break;
      default:
        // Any record type not listed above makes the file invalid.
        Fail("unknown record type " + std::to_string(r.Type));
    }
  }

  void Create(std::uint32_t handle, GdiObject object) {
    // Handle 0 is reserved and the header's Handles count includes that slot, so valid handles run
    // from 1 to Handles - 1. With Handles = 3, only handles 1 and 2 are accepted.
    if (handle == 0 || handle >= file_.Header.Handles)
      Fail("handle " + std::to_string(handle) + " outside the table");
    if (!objects_.emplace(handle, std::move(object)).second)
      Fail("handle " + std::to_string(handle) + " created twice");
  }

  void Select(std::uint32_t h) {
    // A stock handle carries the high bit. Selecting one replaces the current object of its kind
    // and sets that kind's handle to 0, so no created handle stays selected.
    if (h & kStockFlag) {
      switch (h) {
        case kWhiteBrush:
          brush_ = {colours::kWhite, BrushStyle::Solid};
          brushHandle_ = 0;
          return;
        case kBlackBrush:
          brush_ = {colours::kBlack, BrushStyle::Solid};
          brushHandle_ = 0;
          return;
        case kNullBrush:
          brush_ = {colours::kWhite, BrushStyle::Clear};
          brushHandle_ = 0;
          return;
        case kBlackPen:
          pen_ = Pen{};
          penHandle_ = 0;
          return;
        case kNullPen:
          pen_ = Pen{colours::kBlack, 1, PenStyle::Clear, PenMode::Copy};
          penHandle_ = 0;
          return;
        case kSystemFont:
          font_ = Font{};
          fontHandle_ = 0;
          return;
        default:
          Fail("unknown stock object " + std::to_string(h & ~kStockFlag));
      }
    }
    const auto it = objects_.find(h);
    if (it == objects_.end()) Fail("selecting handle " + std::to_string(h) + " that does not exist");
    // A created handle is selected as whatever kind it was created as; the last branch relies on
    // the variant holding a Font when it is neither a Pen nor a Brush.
    if (const Pen* p = std::get_if<Pen>(&it->second)) {
      pen_ = *p;
      penHandle_ = h;
    } else if (const Brush* b = std::get_if<Brush>(&it->second)) {
      brush_ = *b;
      brushHandle_ = h;
    } else {
      font_ = std::get<Font>(it->second);
      fontHandle_ = h;
    }
  }

  void NeedPen() {
    // listPen_ starts empty, so the first drawing record always emits a SetPen, even when the pen
    // equals the default.
    if (listPen_ == pen_) return;
    list_.Items.emplace_back(display::SetPen{pen_});
    listPen_ = pen_;
  }
  // Takes the brush as a parameter because text uses a brush derived from the background mode
  // rather than the selected brush.
  void NeedBrush(const Brush& b) {
    if (listBrush_ == b) return;
    list_.Items.emplace_back(display::SetBrush{b});
    listBrush_ = b;
  }

  std::vector<PixelPoint> Points(const Cursor& c, bool small) {
    // The layout is bounds at 8, the count at 24 and the points from 28: 4 bytes each for the
    // 16-bit variant, 8 for the 32-bit one. The count is checked against the room left in the
    // record before allocating, so an oversized count cannot allocate a huge vector.
    const std::uint32_t n = c.U32(24);
    const std::size_t each = small ? 4 : 8;
    if (n > (c.Size() - 28) / each) Fail("more points than the record holds");
    std::vector<PixelPoint> points(n);
    // Starts inverted so that the first point sets all four edges. The result must equal the
    // record's bounds exactly: points (1, 5) and (9, 2) need the bounds 1, 2, 9, 5.
    PixelRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::size_t at = 28 + i * each;
      points[i] = small ? PixelPoint{c.I16(at), c.I16(at + 2)} : PixelPoint{c.I32(at), c.I32(at + 4)};
      bounds = {std::min(bounds.Left, points[i].X), std::min(bounds.Top, points[i].Y),
                std::max(bounds.Right, points[i].X), std::max(bounds.Bottom, points[i].Y)};
    }
    if (n > 0 && !(bounds == c.Rect(8))) Fail("the bounds of a polyline do not enclose its points");
    return points;
  }

  void Text(const Cursor& c) {
    // Offsets follow the text record: graphics mode at 24, reference point at 36, character count
    // at 44, string offset at 48 and dx array offset at 72. The last two are counted from the
    // record start.
    const std::uint32_t n = c.U32(44), offString = c.U32(48), offDx = c.U32(72);
    if (c.U32(24) != kGmCompatible) Fail("text in an advanced graphics mode");
    QString text;
    for (std::uint32_t i = 0; i < n; ++i) text += QChar(c.U16(offString + 2 * i));
    std::vector<std::int32_t> dx(n);
    std::int32_t width = 0;
    // The width is the sum of the advances, so dx values of 7, 7 and 6 give 20.
    for (std::uint32_t i = 0; i < n; ++i) width += dx[i] = c.I32(offDx + 4 * i);
    advances.push_back(std::move(dx));
    // The font item carries the text colour, so a change of colour alone emits a new SetFont.
    Font f = font_;
    f.Color = textColor_;
    if (!(listFont_ == f)) {
      list_.Items.emplace_back(display::SetFont{f});
      listFont_ = f;
    }
    // An opaque background becomes a solid brush in the background colour, and a transparent one
    // becomes a clear brush; either is emitted only when it differs from the last brush written.
    NeedBrush(opaque_ ? Brush{bkColor_, BrushStyle::Solid} : Brush{colours::kWhite, BrushStyle::Clear});
    list_.Items.emplace_back(display::Text{{c.I32(36), c.I32(40)}, text.toStdString(), {width, 0}});
  }

  void Bitmap(const Cursor& c) {
    // The source size is at 40 and 44, the destination size at 72 and 76; equal sizes mean no
    // scaling.
    const std::int32_t w = c.I32(40), h = c.I32(44);
    const std::uint32_t offBmi = c.U32(48), offBits = c.U32(56);
    if (w <= 0 || h <= 0 || c.I32(72) != w || c.I32(76) != h) Fail("a stretched bitmap");
    // Requires a 40-byte info header giving the same width and a positive height, which marks rows
    // stored bottom-up, and 32 bits per pixel.
    if (c.U32(offBmi) != 40 || c.I32(offBmi + 4) != w || c.I32(offBmi + 8) != h || c.U16(offBmi + 14) != 32)
      Fail("bitmap other than 32 bits, bottom-up");
    QImage image(w, h, QImage::Format_RGB32);
    // Bytes checks that the whole pixel block lies inside the record before any row is touched.
    const std::string_view bits = c.Bytes(offBits, static_cast<std::size_t>(w) * h * 4);
    for (std::int32_t y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(h - 1 - y));
      for (std::int32_t x = 0; x < w; ++x) {
        const auto* p =
            reinterpret_cast<const unsigned char*>(bits.data()) + (static_cast<std::size_t>(y) * w + x) * 4;
        // Each pixel is stored as blue, green and red, followed by a fourth byte that is ignored.
        row[x] = qRgb(p[2], p[1], p[0]);
      }
    }
    list_.Items.emplace_back(display::Image{{c.I32(24), c.I32(28)}, image});
  }

  std::string_view bytes_;
  const EmfFile& file_;
  DisplayList list_;
  std::map<std::uint32_t, GdiObject> objects_;
  Pen pen_;
  Brush brush_;
  Font font_;
  std::uint32_t penHandle_ = 0, brushHandle_ = 0, fontHandle_ = 0;
  TColor textColor_ = colours::kBlack, bkColor_ = colours::kWhite;
  bool opaque_ = true;
  std::optional<Pen> listPen_;
  std::optional<Brush> listBrush_;
  std::optional<Font> listFont_;
};

}  // namespace

// The EmfFile must come from ReadEnhancedMetafile on the same bytes, since its record offsets
// index into them.
DisplayList EmfPicture(std::string_view bytes, const EmfFile& file) {
  return PictureReader(bytes, file).Read();
}

// Runs the full replay and discards the picture, so the same validity errors are thrown as by
// EmfPicture.
std::vector<std::vector<std::int32_t>> EmfTextAdvances(std::string_view bytes, const EmfFile& file) {
  PictureReader reader(bytes, file);
  reader.Read();
  return std::move(reader.advances);
}

}  // namespace vel::graphics
