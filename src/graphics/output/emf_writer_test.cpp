/*
 * Writes a sample picture at 600 dpi with 5 dots per pixel and reads it back with the project's
 * metafile reader to check the header arithmetic, the record kinds, the use of stock objects, a
 * pixel-exact round trip, the text advances, the 32-bit polyline and the refusal of a bad scale.
 * With VEL_EMF2SVG defined, an external converter also turns the file into SVG, which is drawn and
 * compared with the replayed picture.
 */
#include "graphics/output/emf_writer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <algorithm>
#include <set>

#include "graphics/output/emf_reader.h"
#include "graphics/output/emf_records.h"
#include "graphics/output/output_test_support.h"
#include "graphics/painter_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "testing/test_support.h"

#ifdef VEL_EMF2SVG
#include <QSvgRenderer>
#endif

namespace vel::graphics {
namespace {

// Provides the shared metrics, the scale, the sample picture and helpers for drawing a list and
// counting record types.
class EmfWriterTest : public testing::GuiTest {
 protected:
  // A picture with every primitive the diagrams use.
  DisplayList Sample() {
    // Covers every primitive, including text turned by 900 tenths, a non-ASCII character, a clear
    // brush under text and a bitmap.
    RecordingCanvas c(metrics, 400, 300);
    c.brush = {colours::kWhite, BrushStyle::Solid};
    c.FillRect({0, 0, 400, 300});
    c.pen = {colours::kRed, 1, PenStyle::Solid, PenMode::Copy};
    c.MoveTo(10, 10);
    c.LineTo(200, 40);
    c.LineTo(200, 120);
    c.pen = {colours::kBlue, 1, PenStyle::Dash, PenMode::Copy};
    const PixelPoint wave[] = {{10, 200}, {60, 150}, {110, 210}, {160, 140}, {210, 220}};
    c.Polyline(wave);
    c.pen = {colours::kBlack, 1, PenStyle::Solid, PenMode::Copy};
    c.brush = {colours::kGreen, BrushStyle::Solid};
    const PixelPoint triangle[] = {{250, 20}, {390, 20}, {320, 100}};
    c.Polygon(triangle);
    c.pen = {colours::kNavy, 3, PenStyle::Solid, PenMode::Copy};
    c.brush = {colours::kYellow, BrushStyle::Solid};
    c.Rectangle({240, 120, 380, 180});
    c.pen = {colours::kPurple, 1, PenStyle::Solid, PenMode::Copy};
    c.brush = {colours::kWhite, BrushStyle::Clear};
    c.Ellipse({20, 230, 120, 290});
    c.brush = {0xCBE4FE, BrushStyle::Solid};
    c.FillRect({150, 240, 230, 270});
    c.font.SetSize(10);
    c.brush = {colours::kWhite, BrushStyle::Solid};
    c.TextOut(240, 200, "Geschw = 3,25 m/s");
    c.font.Bold = true;
    c.font.Color = colours::kMaroon;
    c.font.Escapement = 900;
    c.brush.Style = BrushStyle::Clear;
    c.TextOut(380, 290, "\xCE\x94 Zeit");  // U+0394
    c.font.Escapement = 0;
    c.font.Bold = false;
    c.brush = {0xF2F2F2, BrushStyle::Solid};
    c.font.Color = colours::kBlue;
    c.TextOut(130, 60, "Distanz = 120,00 m");
    // A green tile with one red corner, so a flipped row order or swapped colour channels would
    // show.
    QImage tile(6, 4, QImage::Format_RGB32);
    tile.fill(QColor(10, 200, 30));
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    c.CopyRect({300, 250}, tile, {0, 0, 6, 4});
    return c.TakeList();
  }

  // Replays a display list onto an image canvas, so the original and the read-back picture are
  // drawn the same way.
  QImage Draw(const DisplayList& list) {
    ImageCanvas canvas(metrics, list.Width, list.Height);
    Replay(list, canvas);
    return canvas.Image();
  }

  // A multiset, so the number of records of each type can be counted.
  std::multiset<std::uint32_t> Types(const EmfFile& file) {
    std::multiset<std::uint32_t> types;
    for (const EmfRecord& r : file.Records) types.insert(r.Type);
    return types;
  }

  const TextMetrics metrics;
  // 600 dpi in both directions with 5 device dots per picture pixel.
  const MetafileScale scale{600, 600, 5};
};

TEST_F(EmfWriterTest, HeaderGivesBoundsAndTheFrameFromThePage) {
  const std::string bytes = WriteEnhancedMetafile(Sample(), metrics, scale);
  const EmfFile file = ReadEnhancedMetafile(bytes);
  const EmfHeader& h = file.Header;
  // Inclusive bounds: 400 x 300 pixels give 399 and 299.
  EXPECT_EQ(h.Bounds, (PixelRect{0, 0, 399, 299}));
  // 400 pixels of 5 dots at 600 dpi are 84.667 mm, 300 pixels 63.5 mm.
  EXPECT_EQ(h.Frame, (PixelRect{0, 0, 8466, 6349}));
  // 400 * 5 * 25400 / 600 = 84666.67 rounds to 84667; 300 pixels give exactly 63500.
  EXPECT_EQ(h.MicrometersX, 84667);
  EXPECT_EQ(h.MicrometersY, 63500);
  EXPECT_EQ(h.DeviceWidth, 400);
  // 8467 hundredths of a millimetre round to 85.
  EXPECT_EQ(h.DeviceWidthMm, 85);
  EXPECT_EQ(h.Bytes, bytes.size());
  EXPECT_EQ(h.Records, file.Records.size());
  // The reserved handle 0 plus at least one created object.
  EXPECT_GE(h.Handles, 2);
  EXPECT_EQ(h.Description.substr(0, 8), u"Velmarot");
  // Every record, and so the whole file, keeps four-byte alignment.
  EXPECT_EQ(bytes.size() % 4, 0u);
  for (const EmfRecord& r : file.Records) EXPECT_EQ(r.Offset % 4, 0u) << r.Type;
  EXPECT_EQ(file.Records.back().Type, emf::kEof);
}

TEST_F(EmfWriterTest, EveryPrimitiveBecomesItsRecord) {
  const std::string bytes = WriteEnhancedMetafile(Sample(), metrics, scale);
  const std::multiset<std::uint32_t> types = Types(ReadEnhancedMetafile(bytes));
  for (std::uint32_t t :
       {emf::kMoveToEx, emf::kLineTo, emf::kPolyline16, emf::kPolygon16, emf::kRectangle, emf::kEllipse,
        emf::kExtTextOutW, emf::kCreatePen, emf::kCreateBrushIndirect, emf::kExtCreateFontIndirectW,
        emf::kSelectObject, emf::kDeleteObject, emf::kStretchDiBits, emf::kSetBkMode, emf::kSetTextColor})
    EXPECT_GT(types.count(t), 0u) << "record type " << t;
  // Objects replaced are deleted; those still selected at the end are
  // deselected by stock objects and deleted too.
  EXPECT_EQ(types.count(emf::kDeleteObject), types.count(emf::kCreatePen) +
                                                 types.count(emf::kCreateBrushIndirect) +
                                                 types.count(emf::kExtCreateFontIndirectW));
}

TEST_F(EmfWriterTest, StockObjectsServeClearAndWhiteBrushesAndTheClearPen) {
  RecordingCanvas c(metrics, 50, 50);
  c.pen.Style = PenStyle::Clear;
  c.brush = {colours::kWhite, BrushStyle::Solid};
  c.Rectangle({0, 0, 10, 10});
  c.brush.Style = BrushStyle::Clear;
  c.Ellipse({0, 0, 10, 10});
  const std::string bytes = WriteEnhancedMetafile(c.List(), metrics, scale);
  const EmfFile file = ReadEnhancedMetafile(bytes);
  std::vector<std::uint32_t> selected;
  // Takes the lowest and the highest byte of the object field after the record's type and size,
  // enough to tell these stock objects apart.
  for (const EmfRecord& r : file.Records)
    if (r.Type == emf::kSelectObject)
      selected.push_back(
          static_cast<unsigned char>(bytes[r.Offset + 8]) |
          (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[r.Offset + 11])) << 24));
  // The rectangle selects the null pen and the white brush; the ellipse only the null brush, since
  // the null pen is still selected.
  EXPECT_EQ(selected, (std::vector<std::uint32_t>{emf::kNullPen, emf::kWhiteBrush, emf::kNullBrush}));
  EXPECT_EQ(Types(file).count(emf::kCreatePen), 0u);
}

TEST_F(EmfWriterTest, ThePictureReadBackDrawsTheSamePixels) {
  const DisplayList picture = Sample();
  const std::string bytes = WriteEnhancedMetafile(picture, metrics, scale);
  // Rebuilds a display list from the metafile's records.
  const DisplayList back = EmfPicture(bytes, ReadEnhancedMetafile(bytes));
  EXPECT_EQ(back.Width, picture.Width);
  EXPECT_EQ(back.Height, picture.Height);
  const QImage a = Draw(picture), b = Draw(back);
  EXPECT_EQ(testing::DifferentPixels(a, b), 0)
      << "differences in " << testing::DifferenceBox(a, b).Left << ',' << testing::DifferenceBox(a, b).Top;
}

TEST_F(EmfWriterTest, TextCarriesItsAdvancesAndItsEscapementInTheFont) {
  const DisplayList picture = Sample();
  const std::string bytes = WriteEnhancedMetafile(picture, metrics, scale);
  const EmfFile file = ReadEnhancedMetafile(bytes);
  const std::vector<std::vector<std::int32_t>> advances = EmfTextAdvances(bytes, file);
  std::vector<const display::Text*> texts;
  for (const DisplayItem& item : picture.Items)
    if (const auto* t = std::get_if<display::Text>(&item)) texts.push_back(t);
  ASSERT_EQ(advances.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // One advance per UTF-16 unit; the delta is a single unit.
    ASSERT_EQ(advances[i].size(), QString::fromStdString(texts[i]->text).size());
    std::int32_t sum = 0;
    for (std::int32_t d : advances[i]) {
      EXPECT_GE(d, 0);
      sum += d;
    }
    // The advances add up to the width measured for the whole text.
    EXPECT_EQ(sum, texts[i]->extent.Width) << texts[i]->text;
  }
  const DisplayList back = EmfPicture(bytes, file);
  bool rotated = false;
  for (const DisplayItem& item : back.Items)
    if (const auto* f = std::get_if<display::SetFont>(&item); f && f->font.Escapement == 900) {
      rotated = true;
      EXPECT_TRUE(f->font.Bold);
      EXPECT_EQ(f->font.Face, "Arial");
      // The colour comes back from the text colour record, since the font object is written
      // without a colour.
      EXPECT_EQ(f->font.Color, colours::kMaroon);
    }
  EXPECT_TRUE(rotated);
}

TEST_F(EmfWriterTest, CoordinatesBeyondSixteenBitsUseTheLongPolyline) {
  RecordingCanvas c(metrics, 50000, 100);
  // 40000 and 49999 lie beyond the 16-bit range.
  const PixelPoint far[] = {{0, 10}, {40000, 90}, {49999, 10}};
  c.Polyline(far);
  const std::string bytes = WriteEnhancedMetafile(c.List(), metrics, scale);
  const EmfFile file = ReadEnhancedMetafile(bytes);
  EXPECT_EQ(Types(file).count(emf::kPolyline16), 0u);
  EXPECT_EQ(Types(file).count(emf::kPolyline), 1u);
  // The 32-bit points read back to the same list.
  EXPECT_EQ(DisplayListText(EmfPicture(bytes, file)), DisplayListText(c.List()));
}

TEST_F(EmfWriterTest, AScaleThatIsNotPositiveIsRefused) {
  // A zero horizontal resolution and a zero dot count are both refused.
  EXPECT_THROW(WriteEnhancedMetafile(Sample(), metrics, {0, 600, 5}), RangeError);
  EXPECT_THROW(WriteEnhancedMetafile(Sample(), metrics, {600, 600, 0}), RangeError);
}

#ifdef VEL_EMF2SVG
TEST_F(EmfWriterTest, AnIndependentReaderDrawsTheSamePicture) {
  const DisplayList picture = Sample();
  vel::testing::TempDir dir;
  WriteFileAtomically(dir.File("sample.emf"), WriteEnhancedMetafile(picture, metrics, scale));
  QProcess convert;
  convert.start(VEL_EMF2SVG, {"-i", QString::fromStdString(dir.File("sample.emf")), "-o",
                              QString::fromStdString(dir.File("sample.svg"))});
  // Waits up to a minute for the converter.
  ASSERT_TRUE(convert.waitForFinished(60000));
  ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
  QSvgRenderer svg(QString::fromStdString(dir.File("sample.svg")));
  ASSERT_TRUE(svg.isValid());
  QImage drawn(picture.Width, picture.Height, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter p(&drawn);
    svg.render(&p, QRectF(0, 0, picture.Width, picture.Height));
  }
  const QImage replayed = Draw(picture);
  // Only agreement of the inked pixels above 95 % is required, since another renderer draws edges
  // and text differently.
  EXPECT_GT(testing::InkAgreement(replayed, drawn), 0.95);
  // The colours come through: the green triangle and the yellow box.
  EXPECT_EQ(drawn.pixel(320, 40), qRgb(0, 128, 0));
  EXPECT_EQ(drawn.pixel(310, 150), qRgb(255, 255, 0));
}
#endif

}  // namespace
}  // namespace vel::graphics
