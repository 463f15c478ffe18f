/*
 * Tests the recording canvas by drawing one scene both directly and through a recorded list, and
 * by checking the list's text form. DrawScene uses each kind of primitive, with pen, brush and
 * font changes between them. The first test replays the recording into an image canvas and
 * compares pixels. The second spells out which state items come before each primitive and what
 * TakeList leaves behind. The others replay onto a PDF writer's painter and check that a copied
 * image region is kept and replays at its destination.
 */
#include "graphics/recording_canvas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>

#include "graphics/painter_canvas.h"
#include "graphics/testing/gui_test_support.h"
#include "graphics/text_metrics.h"

namespace vel::graphics {
namespace {

using testing::DifferentPixels;

class RecordingCanvasTest : public testing::GuiTest {
 protected:
  // One measurer is shared by every canvas in a test, so text extents recorded in the list agree
  // with what the replay target measures.
  TextMetrics metrics;
};

// Every kind of primitive, state changes between them included.
void DrawScene(Canvas& c) {
  c.brush = {colours::kWhite, BrushStyle::Solid};
  c.FillRect({0, 0, 160, 100});
  c.pen = {colours::kNavy, 1};
  c.Rectangle({2, 2, 158, 98});
  c.pen = {0x0000C0, 3};
  c.MoveTo(10, 80);
  c.LineTo(60, 40);
  c.LineTo(90, 45);
  const PixelPoint bar[] = {{20, 20}, {60, 24}, {60, 28}, {20, 24}};
  c.brush = {colours::kMaroon, BrushStyle::Solid};
  c.Polygon(bar);
  c.pen = {colours::kGreen, 1, PenStyle::Dot};
  const PixelPoint path[] = {{100, 10}, {140, 30}, {120, 60}};
  c.Polyline(path);
  c.brush = {colours::kYellow, BrushStyle::Solid};
  c.Ellipse({100, 60, 130, 90});
  c.font.Face = "Arial";
  c.font.Height = 11;
  c.font.Color = colours::kBlue;
  c.TextOut(12, 85, "Neig [‰]");
  // Only the brush style is cleared, so the second text is drawn without a background while the
  // brush colour stays yellow.
  c.brush.Style = BrushStyle::Clear;
  c.font.Bold = true;
  c.font.Escapement = 900;
  c.TextOut(140, 95, "62.00");
  // The NotXor rectangle comes last, so a faithful replay has to carry the pen mode; the first
  // test's pen comparison also checks this final pen.
  c.pen = {colours::kBlack, 1, PenStyle::Solid, PenMode::NotXor};
  c.Rectangle({30, 30, 90, 70});
}

TEST_F(RecordingCanvasTest, ReplayingTheListDrawsTheSamePixelsAsDrawingDirectly) {
  ImageCanvas direct(metrics, 160, 100);
  DrawScene(direct);
  RecordingCanvas recording(metrics, 160, 100);
  DrawScene(recording);
  ImageCanvas replayed(metrics, 160, 100);
  Replay(recording.List(), replayed);
  EXPECT_EQ(DifferentPixels(direct.Image(), replayed.Image()), 0);
  // Replay leaves the target's state as the list last set it, which is the NotXor pen from the end
  // of DrawScene.
  EXPECT_EQ(replayed.pen, direct.pen);
  EXPECT_EQ(recording.List().Width, 160);
}

TEST_F(RecordingCanvasTest, TheListSetsPenBrushAndFontOnlyWhereAPrimitiveNeedsThem) {
  RecordingCanvas c(metrics, 50, 40);
  c.pen = {colours::kRed, 2};
  c.brush = {colours::kGray, BrushStyle::Clear};
  c.MoveTo(1, 2);
  c.LineTo(10, 2);
  c.LineTo(10, 20);  // same pen: not set again
  c.font.Escapement = 900;
  c.font.Color = colours::kRed;
  c.TextOut(5, 30, "A\"b");
  c.brush.Style = BrushStyle::Solid;
  c.FillRect({0, 0, 5, 5});  // a fill needs the brush, not the pen
  c.pen.Width = 1;
  c.Rectangle({1, 1, 4, 4});
  // The move is recorded without a pen because a move draws nothing. The pen first appears before
  // the line that needs it. The text brings its font and then the brush for its background, which
  // is clear here. The solid brush and the one-pixel pen reappear only when a fill and a rectangle
  // need them. Colours print as $BBGGRR, so red is $0000FF.
  const std::string expected =
      "page 50 40\n"
      "move 1 2\n"
      "pen $0000FF 2 solid copy\n"
      "line 10 2\n"
      "line 10 20\n"
      "font \"Arial\" 11 normal $0000FF 900\n"
      "brush $808080 clear\n"
      "text 5 30 " +
      std::to_string(c.TextWidth("A\"b")) + " " + std::to_string(c.TextHeight("A\"b")) +
      " \"A\\\"b\"\n"
      "brush $808080 solid\n"
      "fill 0 0 5 5\n"
      "pen $0000FF 1 solid copy\n"
      "rect 1 1 4 4\n";
  EXPECT_EQ(DisplayListText(c.List()), expected);
  const DisplayList taken = c.TakeList();
  // The eleven items are the move, two pens, two lines, the font, two brushes, the text, the fill
  // and the rectangle.
  EXPECT_EQ(taken.Items.size(), 11u);
  EXPECT_TRUE(c.List().Items.empty());
  c.LineTo(3, 3);  // a fresh list sets its state and position again
  // The new list has no position yet, so a line from the canvas's current point (10, 20) records a
  // move first. The pen is set again because the last-set state went with the old list.
  EXPECT_EQ(DisplayListText(c.List()), "page 50 40\nmove 10 20\npen $0000FF 1 solid copy\nline 3 3\n");
}

// The page of a PDF writer is a vector device: the list replays onto it at
// one device pixel per page pixel.
TEST_F(RecordingCanvasTest, TheListReplaysOntoAPdfPage) {
  RecordingCanvas recording(metrics, 160, 100);
  DrawScene(recording);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(96);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 96 dots per inch a page of 160 by 100 pixels is 160 * 25.4 / 96 millimetres wide, so one
    // device unit is one page pixel.
    pdf.setPageSize(QPageSize(QSizeF(160 * 25.4 / 96, 100 * 25.4 / 96), QPageSize::Millimeter));
    QPainter painter(&pdf);
    ASSERT_TRUE(painter.isActive());
    PainterCanvas page(painter, metrics, /*rasterDevice=*/false);
    Replay(recording.List(), page);
    // After Replay the page still has the turned font of the scene's last text.
    EXPECT_EQ(page.font.Escapement, 900);
  }
  // The painter and the writer go out of scope above, which finishes the document in bytes before
  // these checks.
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_NE(bytes.indexOf("/Type /Page"), -1);
  EXPECT_NE(bytes.indexOf("LiberationSans"), -1);  // the text went in, in the mapped font
}

TEST_F(RecordingCanvasTest, CopiedImagesAreKeptInTheList) {
  QImage source(20, 20, QImage::Format_RGB32);
  source.fill(Qt::red);
  RecordingCanvas c(metrics, 50, 40);
  // The source rectangle {2, 2, 12, 8} is 10 by 6 pixels, which the text form shows as the image
  // size at the destination (5, 6).
  c.CopyRect({5, 6}, source, {2, 2, 12, 8});
  EXPECT_EQ(DisplayListText(c.List()), "page 50 40\nimage 5 6 10 6\n");
  ImageCanvas target(metrics, 50, 40);
  Replay(c.List(), target);
  EXPECT_EQ(target.Image().pixel(5, 6), QColor(Qt::red).rgb());
  // Column 15 lies just right of the copied width (columns 5 to 14), so it keeps the image
  // canvas's white background.
  EXPECT_EQ(target.Image().pixel(15, 6), QColor(Qt::white).rgb());
}

}  // namespace
}  // namespace vel::graphics
