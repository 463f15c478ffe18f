/*
 * Qt Test cases for PaintPanel and the cross cursor. Each builds a panel, mostly 120 x 80 with a
 * blue square painted by its paint procedure, shows it, and then checks the screen image, what
 * grab() shows, the signals and the canvas. grab() renders through paintEvent, so the tests see
 * what the panel paints, including the full picture of the first paint.
 */
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

#include "graphics/panel/cross_cursor.h"
#include "graphics/panel/paint_panel.h"

namespace vel::graphics {

class PaintPanelTest : public QObject {
  Q_OBJECT

 private:
  // One TextMetrics is shared by every panel the tests build.
  TextMetrics metrics;

  // A panel of 120 x 80 that paints a blue square.
  std::unique_ptr<PaintPanel> Panel(int* paints = nullptr) {
    auto panel = std::make_unique<PaintPanel>(metrics);
    PaintPanel* p = panel.get();
    // p is the panel that owns this procedure, so p stays valid whenever the procedure runs.
    p->SetPaintProc([p, paints] {
      if (paints != nullptr) ++*paints;
      p->Canvas().brush = {colours::kBlue, BrushStyle::Solid};
      p->Canvas().FillRect({10, 10, 30, 30});
    });
    // The panel is sized before show, so the pictures are drawn at 120 x 80.
    p->resize(120, 80);
    p->show();
    return panel;
  }

 private slots:
  void aResizeDrawsAFullPictureAndThePanelShowsTheImage() {
    int paints = 0;
    auto panel = Panel(&paints);
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // The count is at least 1 rather than exactly 1, because the resize and the first paint may
    // each draw a picture.
    QVERIFY(paints >= 1);
    QCOMPARE(panel->Screen().Image().size(), QSize(120, 80));
    // (20, 20) lies inside the blue square and (50, 50) outside it.
    QCOMPARE(panel->Screen().BackBitmap().pixel(20, 20), QColor(Qt::blue).rgb());
    // Converting to RGB32 lets the pixels compare with plain rgb() values.
    const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(20, 20), QColor(Qt::blue).rgb());
    QCOMPARE(shown.pixel(50, 50), QColor(Qt::white).rgb());
  }

  void whatIsDrawnOverThePictureBeforeTheFirstPaintIsNotShown() {
    int paints = 0;
    auto panel = std::make_unique<PaintPanel>(metrics);
    PaintPanel* p = panel.get();
    p->SetPaintProc([p, &paints] {
      ++paints;
      p->Canvas().brush = {colours::kBlue, BrushStyle::Solid};
      p->Canvas().FillRect({10, 10, 30, 30});
    });
    p->resize(120, 80);
    // The picture is drawn into the image while the panel is still hidden.
    p->RefreshObraz();
    // Drawn straight into the image after the picture, before the panel is seen.
    p->Canvas().brush = {colours::kRed, BrushStyle::Solid};
    p->Canvas().FillRect({50, 40, 60, 50});
    p->show();
    const int before = paints;
    // This first paint after show runs FullRefresh, which calls the paint procedure once more and
    // wipes out the red rectangle.
    const QImage first = p->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(paints, before + 1);
    // (55, 45) lies inside the red rectangle.
    QCOMPARE(first.pixel(55, 45), QColor(Qt::white).rgb());
    QCOMPARE(first.pixel(20, 20), QColor(Qt::blue).rgb());
    // Later paints show the image as it is.
    p->Canvas().brush = {colours::kRed, BrushStyle::Solid};
    p->Canvas().FillRect({50, 40, 60, 50});
    const QImage later = p->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The count is unchanged because only the first paint after show redraws the picture.
    QCOMPARE(paints, before + 1);
    QCOMPARE(later.pixel(55, 45), QColor(Qt::red).rgb());
  }

  void aDragDrawsTheBandAndTheReleaseTakesItOut() {
    auto panel = Panel();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    panel->Band().SetTyp(RubberBand::kRectangle);
    int ups = 0;
    panel->Band().MouseUpHook = [&] { ++ups; };
    // copy() takes a snapshot, so drawing into the image later leaves before unchanged.
    const QImage before = panel->Screen().Image().copy();
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, QPoint(90, 60));
    // A move to (40, 20) with the left button held, dragging from the press at (90, 60).
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 20), QPointF(40, 20), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(panel.get(), &move);
    QVERIFY(panel->Band().Visible);
    QVERIFY(panel->Screen().Image() != before);
    // The band drawn on the image is what the panel shows.
    const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.pixel(40, 20), panel->Screen().Image().pixel(40, 20));
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(40, 20));
    QCOMPARE(ups, 1);
    QVERIFY(!panel->Band().Dragging);
    // The release takes the band out, which leaves the image exactly as it was before the press.
    QCOMPARE(panel->Screen().Image(), before);
  }

  void aFailingPictureIsReportedOnceUntilOneSucceeds() {
    auto panel = std::make_unique<PaintPanel>(metrics);
    bool fail = true;
    int reports = 0;
    panel->SetPaintProc([&] {
      // Every picture throws while fail is set.
      if (fail) throw std::runtime_error("kaputt");
    });
    panel->SetErrorSink([&](std::exception_ptr e) {
      ++reports;
      try {
        std::rethrow_exception(e);
      } catch (const std::runtime_error& error) {
        // The sink receives the very exception the procedure threw.
        QCOMPARE(QString(error.what()), QString("kaputt"));
      }
    });
    panel->resize(100, 60);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    // These resizes fail again, but errorReported_ is still set, so they add no report.
    panel->resize(110, 70);
    panel->resize(120, 80);
    // Pending resize and paint events are delivered before the count is checked.
    QApplication::processEvents();
    QCOMPARE(reports, 1);
    fail = false;
    // With no full-refresh hook set, this resize runs RefreshObraz to its end, which clears
    // errorReported_.
    panel->resize(130, 90);
    QApplication::processEvents();
    fail = true;
    // The next failure is reported again, which makes 2.
    panel->resize(140, 100);
    QApplication::processEvents();
    QCOMPARE(reports, 2);
  }

  void theArrowKeysBelongToThePanel() {
    auto panel = Panel();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    QSignalSpy keys(panel.get(), &PaintPanel::arrowKeyPressed);
    panel->setFocus();
    QTest::keyClick(panel.get(), Qt::Key_Left);
    QTest::keyClick(panel.get(), Qt::Key_Down);
    // Key_A is not an arrow key and emits nothing, so the count is 2.
    QTest::keyClick(panel.get(), Qt::Key_A);
    QCOMPARE(keys.count(), 2);
    QCOMPARE(keys.at(0).at(0).toInt(), int(Qt::Key_Left));
  }

  void theCanvasTakesThePanelsFont() {
    auto panel = Panel();
    QFont font("Arial");
    font.setPixelSize(15);
    font.setBold(true);
    // setFont delivers a FontChange to changeEvent, which copies the family, pixel size and
    // boldness into the canvas font.
    panel->setFont(font);
    QCOMPARE(panel->Canvas().font.Height, 15);
    QVERIFY(panel->Canvas().font.Bold);
  }

  void theCrossCursorHasAGapAroundItsCentreDot() {
    const QImage shape = CrossCursorShape().toImage();
    QCOMPARE(shape.size(), QSize(32, 32));
    // Pixel index 1 is a set pixel (color1) of the bitmap.
    auto set = [&](int x, int y) { return shape.pixelIndex(x, y) == 1; };
    QVERIFY(set(15, 15));  // the dot
    // Distances 1 to 3 form the gap around the dot.
    for (int d = 1; d <= 3; ++d) {
      QVERIFY(!set(15 + d, 15));
      QVERIFY(!set(15, 15 - d));
    }
    // Each arm starts at distance 4, one past the gap.
    QVERIFY(set(15 + 4, 15));
    // The left arm runs out to x = 0, a distance of 15.
    QVERIFY(set(0, 15));
    QVERIFY(set(15, 30));  // the arms are alike: 12 pixels each side
    // The arm stops at 30 because the loop ends at distance 15, one pixel short of the 32-pixel
    // edge.
    QVERIFY(!set(15, 31));
    QVERIFY(!set(3, 3));
    const QCursor cursor = CrossCursor();
    QCOMPARE(cursor.hotSpot(), QPoint(15, 15));
  }
};

}  // namespace vel::graphics

// QTEST_MAIN supplies main, which creates the application and runs every private slot.
QTEST_MAIN(vel::graphics::PaintPanelTest)
#include "paint_panel_qtest.moc"
