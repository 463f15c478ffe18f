// The page set-up form as the user drives it: typed margins and frame size,
// the up-downs, presets and orientation, the frame dragged in the preview
// with the mouse, OK and Cancel. The rules are tested headless
// (page_setup_test).
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "graphics/dialogs/page_setup_form.h"
#include "graphics/output/fake_printer.h"

using namespace vel::graphics;

namespace {

// Runs work inside the form's modal loop once it is shown.
void WhileShown(QDialog& form, std::function<void()> work) {
  // Unlike the graph test's helper, this one does not close the form afterwards; the work must end
  // the modal loop itself, as with Escape or Return.
  QTimer::singleShot(0, &form, [&form, work = std::move(work)] {
    form.activateWindow();
    work();
  });
}

// processEvents delivers the focus events, so the entered and left handlers have reached the setup
// before the next check.
void Focus(QWidget* w) {
  w->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

// Delete on the full selection goes past the key filter and empties the edit. Each character after
// that goes through the filter, and each one that passes reaches EditChanged separately.
void Retype(NumberEdit* edit, const char* text) {
  Focus(edit);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

}  // namespace

class PageSetupFormTest : public QObject {
  Q_OBJECT
 private slots:
  void CaptionButtonsAndStart();
  void TypedWidthMovesTheRightMarginAndBackspaceIsDiscarded();
  void TypedMarginsAreClampedOnLeaving();
  void UpDownArrowsStep();
  void PresetsAndOrientation();
  void DraggingTheFrameShowsTheNewMargins();
  void CancelKeepsTheChanges();

 private:
  TextMetrics metrics_;
};

void PageSetupFormTest::CaptionButtonsAndStart() {
  NoPrinter none;
  PageSetup setup(none);
  PageSetupForm form(setup, metrics_);
  QCOMPARE(form.windowTitle(), QString("Preview"));
  // At scale 1 the form keeps its 692 by 470 size. The scaled form below comes to 1065 by 723.
  QCOMPARE(form.size(), QSize(692, 470));
  QVERIFY(!form.FrameBox()->isChecked());
  QVERIFY(form.Preset(PagePreset::Standard)->isChecked());
  QVERIFY(form.Portrait()->isChecked());
  QCOMPARE(form.Preview()->size(), QSize(315, 450));
  QCOMPARE(form.Edit(PageEdit::Links)->text(), QString("25"));
  QCOMPARE(form.Edit(PageEdit::Breite)->text(), QString("175"));
  QCOMPARE(form.Edit(PageEdit::Buchstaben)->text(), QString("3"));
  PageSetupForm scaled(setup, metrics_, 1.5);  // 1.5 = 19.5 thirteenths, rounded to 20
  QCOMPARE(scaled.size(), QSize(qRound(692 * 20 / 13.0), qRound(470 * 20 / 13.0)));
}

void PageSetupFormTest::TypedWidthMovesTheRightMarginAndBackspaceIsDiscarded() {
  NoPrinter none;
  PageSetup setup(none);
  PageSetupForm form(setup, metrics_);
  form.show();
  NumberEdit* breite = form.Edit(PageEdit::Breite);
  Focus(breite);
  breite->end(false);
  // Backspace at the end is discarded, so "175" stays.
  QTest::keyClick(breite, Qt::Key_Backspace);
  QCOMPARE(breite->text(), QString("175"));
  Retype(breite, "150");
  // The right margin follows from the paper, the width and the left margin: 210 - 150 - 25 = 35
  // mm. The printer rectangle's right edge moves in by those 35 mm in dots at 360.
  QCOMPARE(setup.PrintRight, 210 - 150 - 25);
  QCOMPARE(form.Edit(PageEdit::Rechts)->text(), QString("35"));
  QCOMPARE(setup.RectPrinter.Right, 2976 - PageSetup::MmToDots(35, 360));
  // A zero cannot start a number; letters never pass.
  Retype(form.Edit(PageEdit::Buchstaben), "0a5");
  QCOMPARE(form.Edit(PageEdit::Buchstaben)->text(), QString("5"));
  QCOMPARE(setup.VyskaPisma, 5);
}

void PageSetupFormTest::TypedMarginsAreClampedOnLeaving() {
  NoPrinter none;
  PageSetup setup(none);
  PageSetupForm form(setup, metrics_);
  form.show();
  NumberEdit* links = form.Edit(PageEdit::Links);
  Retype(links, "99999999999");
  Focus(form.Edit(PageEdit::Oben));
  // The maximum is read from the setup's up-down limits, so the check uses bounds rather than an
  // exact number.
  QVERIFY(setup.PrintLeft <= setup.UpDown(PageEdit::Links).Max);
  QVERIFY(setup.RectPrinter.Right - setup.RectPrinter.Left > 0);
  QCOMPARE(links->text(), QString::number(setup.PrintLeft));
}

void PageSetupFormTest::UpDownArrowsStep() {
  NoPrinter none;
  PageSetup setup(none);
  PageSetupForm form(setup, metrics_);
  form.show();
  const QList<QToolButton*> arrows = form.UpDown(PageEdit::Oben)->findChildren<QToolButton*>();
  QCOMPARE(arrows.size(), 2);
  // The first arrow is up: the top margin goes from 10 to 11, and the height edit becomes 297 - 11
  // - 15 = 271. Two steps down then give 9.
  QTest::mouseClick(arrows[0], Qt::LeftButton);
  QCOMPARE(setup.PrintTop, 11);
  QCOMPARE(form.Edit(PageEdit::Oben)->text(), QString("11"));
  QCOMPARE(form.Edit(PageEdit::Hoehe)->text(), QString::number(297 - 11 - 15));
  QTest::mouseClick(arrows[1], Qt::LeftButton);
  QTest::mouseClick(arrows[1], Qt::LeftButton);
  QCOMPARE(setup.PrintTop, 9);
}

void PageSetupFormTest::PresetsAndOrientation() {
  NoPrinter none;
  PageSetup setup(none);
  PageSetupForm form(setup, metrics_);
  form.show();
  QTest::mouseClick(form.Preset(PagePreset::Obere), Qt::LeftButton);
  QCOMPARE(setup.PrintBottom, 148);
  QCOMPARE(form.Edit(PageEdit::Unten)->text(), QString("148"));
  // Turning to landscape swaps the preview to 450 by 315, checks Standard again and disables
  // Obere. The margins then read left 15 and top 25.
  QTest::mouseClick(form.Landscape(), Qt::LeftButton);
  QCOMPARE(setup.PrintOrient, PageOrientation::Landscape);
  QCOMPARE(form.Preview()->size(), QSize(450, 315));
  QVERIFY(form.Preset(PagePreset::Standard)->isChecked());
  QVERIFY(!form.Preset(PagePreset::Obere)->isEnabled());
  QCOMPARE(form.Edit(PageEdit::Links)->text(), QString("15"));
  QCOMPARE(form.Edit(PageEdit::Oben)->text(), QString("25"));
}

void PageSetupFormTest::DraggingTheFrameShowsTheNewMargins() {
  FakePrinter printer(FakePrinter::A4At600());
  PageSetup setup(printer);
  PageSetupForm form(setup, metrics_);
  form.show();
  PagePreview* preview = form.Preview();
  // The point is the middle of the printable area's left edge, turned into preview pixels.
  // Hovering there gives the horizontal size cursor.
  const PixelPoint left =
      setup.PapirZuVorschau({setup.RectPrinter.Left, (setup.RectPrinter.Top + setup.RectPrinter.Bottom) / 2});
  const QPoint from(left.X, left.Y);
  QTest::mouseMove(preview, from);
  QCOMPARE(preview->cursor().shape(), Qt::SizeHorCursor);
  QTest::mousePress(preview, Qt::LeftButton, {}, from);
  for (int dx = 1; dx <= 20; ++dx) {
    // Each move is built by hand, with button NoButton and buttons LeftButton, as in a real drag.
    // Sent directly, each one reaches mouseMoveEvent as dragging.
    QMouseEvent move(QEvent::MouseMove, QPointF(from.x() + dx, from.y()),
                     preview->mapToGlobal(QPointF(from.x() + dx, from.y())), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(preview, &move);
  }
  QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(from.x() + 20, from.y()));
  QVERIFY(setup.PrintLeft > 25);
  QCOMPARE(form.Edit(PageEdit::Links)->text(), QString::number(setup.PrintLeft));
  QCOMPARE(form.Edit(PageEdit::Breite)->text(),
           QString::number(setup.PapirWidth - setup.PrintLeft - setup.PrintRight));
  // After the drag, the printer rectangle's left edge is the new margin in dots at the fake
  // printer's 600.
  QCOMPARE(setup.RectPrinter.Left, PageSetup::MmToDots(setup.PrintLeft, 600));
}

void PageSetupFormTest::CancelKeepsTheChanges() {
  NoPrinter none;
  PageSetup setup(none);
  PageSetupForm form(setup, metrics_);
  WhileShown(form, [&] {
    QTest::mouseClick(form.FrameBox(), Qt::LeftButton);
    Retype(form.Edit(PageEdit::Rechts), "20");
    // Escape rejects the form, but the frame box and the right margin of 20 have already been
    // written to the setup.
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  QVERIFY(!form.Confirm(setup));
  QVERIFY(setup.FrameOn);
  QCOMPARE(setup.PrintRight, 20);
  WhileShown(form, [&] {
    QVERIFY(form.FrameBox()->isChecked());
    QCOMPARE(form.Edit(PageEdit::Rechts)->text(), QString("20"));
    QTest::keyClick(&form, Qt::Key_Return);  // OK is the default button
  });
  // On the second Confirm, the controls show the kept changes, and Return presses the default OK,
  // so Confirm returns true.
  QVERIFY(form.Confirm(setup));
}

QTEST_MAIN(PageSetupFormTest)
#include "page_setup_form_qtest.moc"
