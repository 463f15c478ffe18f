// The graph settings dialog as the user drives it: keys typed into its edits
// (Backspace discarded), focus leaving an edit, changing pages, the width's
// up-down, the colour button with a scripted colour dialog, OK and the close
// box. The rules themselves are tested headless (graph_settings_test).
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "graphics/dialogs/graph_dialog.h"
#include "graphics/output/graph_settings_fixture.h"
#include "platform/number_text.h"

using namespace vel::graphics;

namespace {

using Shared = vel::graphics::testing::GraphSettingsFixture;

// Runs work inside the dialog's modal loop once it is shown.
void WhileShown(GraphDialog& dialog, std::function<void()> work) {
  // The zero-delay timer queues the work on the event loop, so it runs only after Exec has entered
  // the dialog's modal loop. The lambda holds the dialog by reference, so the dialog must outlive
  // that loop. The work itself is moved into the lambda.
  QTimer::singleShot(0, &dialog, [&dialog, work = std::move(work)] {
    dialog.activateWindow();
    work();
    // If the work already clicked OK or closed the dialog, it is hidden and nothing more happens.
    // Otherwise closing ends the modal loop, so a test whose work only checks controls still
    // returns from Exec.
    if (dialog.isVisible()) dialog.close();
  });
}

// A click on a check box's indicator.
const QPoint kOnTheBox(6, 8);

// processEvents delivers the focus-in and focus-out events before the test goes on. The edits'
// entered and left handlers, which store values on leaving, have therefore run when the next check
// is made.
void Focus(QWidget* w) {
  w->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

}  // namespace

class GraphDialogTest : public QObject {
  Q_OBJECT
 private slots:
  // Each test slot gets its own scoped format settings, built before the slot and destroyed after
  // it. Expected texts such as "1.00" are written with the '.' these settings give.
  void init() { dot_ = std::make_unique<vel::ScopedFormatSettings>(vel::FormatSettings{".", ","}); }
  void cleanup() { dot_.reset(); }
  void CaptionControlsAndSize();
  void TypedStepTicksItsBoxAndIsStoredOnLeaving();
  void BackspaceAndLettersAreDiscarded();
  void ChangingPagesStoresThePageLeft();
  void TheCloseBoxTakesNoSwitches();
  void OkTakesTheSwitchesAndLaysTheDiagramOut();
  void TheWidthUpDownStepsThePen();
  void TheColourButtonAsksFromThePensColour();

 private:
  // A unique_ptr lets init and cleanup create and destroy the format settings around each slot,
  // rather than for the whole life of the test object.
  std::unique_ptr<vel::ScopedFormatSettings> dot_;
  TextMetrics metrics_;
};

void GraphDialogTest::CaptionControlsAndSize() {
  Shared s;
  GraphDialog dialog(s.Target(), s.window, metrics_);
  QCOMPARE(dialog.windowTitle(), QString("Einstellungen"));
  // 465 + 18 by 200 + 121 + 40 gives a 483 by 361 pixel dialog. The OK button is checked at (398,
  // 328), 75 by 25.
  QCOMPARE(dialog.size(), QSize(465 + 18, 200 + 121 + 40));
  QCOMPARE(dialog.Pages()->count(), 5);
  QCOMPARE(dialog.Pages()->tabText(4), QString("Zeit"));
  QVERIFY(!dialog.Pages()->widget(0)->isEnabled());  // the animation page only shows its values
  QVERIFY(dialog.ViewBoxOf(ViewBox::Zweite)->isHidden());
  QCOMPARE(dialog.ViewBoxOf(ViewBox::Lange)->text(), QString::fromUtf8("Länge der Wagengruppe"));
  QCOMPARE(dialog.ViewBoxOf(ViewBox::Geschw)->isChecked(), s.flags.ShowSpeed);
  QCOMPARE(dialog.OkButton()->geometry(), QRect(398, 328, 75, 25));
  QVERIFY(dialog.OkButton()->isDefault());
}

// Edit 9 on page 2 starts at "1.00". Typing "2.5" ticks manual box 1 at once, but GeschwSchritt
// keeps 1.0 until the focus moves to edit 8. After OK, only AutoGeschwSchritt has turned off;
// AutoGeschwBereich stays on.
void GraphDialogTest::TypedStepTicksItsBoxAndIsStoredOnLeaving() {
  Shared s;
  GraphDialog dialog(s.Target(), s.window, metrics_);
  WhileShown(dialog, [&] {
    dialog.Pages()->setCurrentIndex(2);  // Geschwindigkeit
    NumberEdit* step = dialog.Edit(9);
    QCOMPARE(step->text(), QString("1.00"));
    Focus(step);
    step->selectAll();
    QTest::keyClicks(step, "2.5");
    QCOMPARE(step->text(), QString("2.5"));
    QVERIFY(dialog.ManualBox(1)->isChecked());
    QCOMPARE(s.g.GeschwSchritt, 1.0);  // stored only on leaving
    Focus(dialog.Edit(8));
    QCOMPARE(s.g.GeschwSchritt, 2.5);
    QCOMPARE(step->text(), QString("2.5"));
    dialog.OkButton()->click();
  });
  // Exec returns only after the queued work clicked OK, so the result and the automatic switches
  // are checked after the modal loop has ended.
  QCOMPARE(dialog.Exec(), int(QDialog::Accepted));
  QVERIFY(!s.automatic.AutoGeschwSchritt);
  QVERIFY(s.automatic.AutoGeschwBereich);
}

// On page 4, Backspace, letters and the space are all discarded, so edit 13 keeps "0.00" and
// manual box 6 stays unticked.
void GraphDialogTest::BackspaceAndLettersAreDiscarded() {
  Shared s;
  GraphDialog dialog(s.Target(), s.window, metrics_);
  WhileShown(dialog, [&] {
    dialog.Pages()->setCurrentIndex(4);  // Zeit
    NumberEdit* von = dialog.Edit(13);
    Focus(von);
    von->end(false);
    // end(false) puts the cursor after the last character without selecting, so a Backspace that
    // got through would remove the final "0".
    QTest::keyClick(von, Qt::Key_Backspace);
    QTest::keyClicks(von, "x e");
    QCOMPARE(von->text(), QString("0.00"));
    QVERIFY(!dialog.ManualBox(6)->isChecked());
    // The time axis' "Bis" takes whole numbers only and ticks nothing.
    NumberEdit* bis = dialog.Edit(14);
    Focus(bis);
    bis->end(false);
    QTest::keyClicks(bis, ",5");
    // The ',' is discarded and the '5' is appended to "90.00", giving "90.005".
    QCOMPARE(bis->text(), QString("90.005"));
    QVERIFY(!dialog.ManualBox(6)->isChecked());
    // Delete still deletes.
    bis->home(false);
    // Delete matches an editing shortcut, which goes past the key filter, so it removes the
    // leading '9' of "90.005".
    QTest::keyClick(bis, Qt::Key_Delete);
    QCOMPARE(bis->text(), QString("0.005"));
  });
  dialog.Exec();
}

// Typing "80" into edit 2 and then switching to page 4 while that edit keeps the focus still
// stores DistVon = 80. The page change alone writes the value back; no focus-out is needed.
void GraphDialogTest::ChangingPagesStoresThePageLeft() {
  Shared s;
  GraphDialog dialog(s.Target(), s.window, metrics_);
  WhileShown(dialog, [&] {
    dialog.Pages()->setCurrentIndex(1);  // Distanz
    NumberEdit* von = dialog.Edit(2);
    Focus(von);
    von->selectAll();
    QTest::keyClicks(von, "80");
    // The page control changes pages while the edit still has the focus.
    dialog.Pages()->setCurrentIndex(4);
    QCOMPARE(s.g.DistVon, 80.0);
    QCOMPARE(s.xSchritt, 50.0);
    QCOMPARE(dialog.Edit(15)->text(), QString("10.00"));
  });
  dialog.Exec();
}

void GraphDialogTest::TheCloseBoxTakesNoSwitches() {
  Shared s;
  GraphDialog dialog(s.Target(), s.window, metrics_);
  WhileShown(dialog, [&] {
    QTest::mouseClick(dialog.ViewBoxOf(ViewBox::Zeit), Qt::LeftButton, {}, kOnTheBox);
    // The view box acts on the flags as soon as it is clicked, and that change outlives the later
    // rejection.
    QVERIFY(s.flags.ShowTime);  // at once
    dialog.Pages()->setCurrentIndex(4);
    QTest::mouseClick(dialog.ManualBox(6), Qt::LeftButton, {}, kOnTheBox);
    QVERIFY(dialog.ManualBox(6)->isChecked());
    dialog.close();
  });
  // Closing rejects the dialog. The ticked manual box 6 never reaches AutoZeitBereich, and the
  // empty call log shows the host window was asked for nothing.
  QCOMPARE(dialog.Exec(), int(QDialog::Rejected));
  QVERIFY(s.flags.ShowTime);
  QVERIFY(s.automatic.AutoZeitBereich);
  QCOMPARE(s.window.calls, std::string());
  // Shown again, the manual boxes show the switches again.
  WhileShown(dialog, [&] { QVERIFY(!dialog.ManualBox(6)->isChecked()); });
  dialog.Exec();
}

// Ticking manual box 4 on page 3 and pressing OK clears AutoBeschlBereich. With runDiagram false,
// the host then records exactly one "optim " call.
void GraphDialogTest::OkTakesTheSwitchesAndLaysTheDiagramOut() {
  Shared s;
  s.window.runDiagram = false;  // the optimisation diagram is installed
  GraphDialog dialog(s.Target(), s.window, metrics_);
  WhileShown(dialog, [&] {
    dialog.Pages()->setCurrentIndex(3);
    QTest::mouseClick(dialog.ManualBox(4), Qt::LeftButton, {}, kOnTheBox);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  });
  QCOMPARE(dialog.Exec(), int(QDialog::Accepted));
  QVERIFY(!s.automatic.AutoBeschlBereich);
  QCOMPARE(s.window.calls, std::string("optim "));
}

void GraphDialogTest::TheWidthUpDownStepsThePen() {
  Shared s;
  GraphDialog dialog(s.Target(), s.window, metrics_);
  WhileShown(dialog, [&] {
    dialog.Pages()->setCurrentIndex(3);  // Beschleunigung
    NumberEdit* width = dialog.Edit(17);
    QCOMPARE(width->text(), QString("2"));
    // The width edit is the NumberEdit inside an UpDownEdit, so its parent widget is the up-down
    // with two tool buttons. arrows[0] is the up arrow, which steps Pens[2].Width from 2 to 3.
    auto* upDown = qobject_cast<UpDownEdit*>(width->parentWidget());
    QVERIFY(upDown);
    const QList<QToolButton*> arrows = upDown->findChildren<QToolButton*>();
    QCOMPARE(arrows.size(), 2);
    QTest::mouseClick(arrows[0], Qt::LeftButton);  // up
    QCOMPARE(s.pens.Pens[2].Width, 3);
    QCOMPARE(width->text(), QString("3"));
    // Typed, a width applies at once; 0 becomes 1, and an emptied edit
    // shows the width again.
    Focus(width);
    width->selectAll();
    // A typed width reaches the pen on each keystroke, without waiting for the focus to leave.
    QTest::keyClicks(width, "7");
    QCOMPARE(width->text(), QString("7"));
    QCOMPARE(s.pens.Pens[2].Width, 7);
    width->selectAll();
    QTest::keyClicks(width, "0");
    QCOMPARE(width->text(), QString("1"));
    QCOMPARE(s.pens.Pens[2].Width, 1);
    width->selectAll();
    // Delete on the whole selection empties the edit, and the settings at once write "1" back. An
    // empty width edit therefore never stays empty.
    QTest::keyClick(width, Qt::Key_Delete);
    QCOMPARE(width->text(), QString("1"));
  });
  dialog.Exec();
}

void GraphDialogTest::TheColourButtonAsksFromThePensColour() {
  Shared s;
  GraphDialog dialog(s.Target(), s.window, metrics_);
  std::vector<TColor> asked;
  std::optional<TColor> answer = colours::kGreen;
  // The scripted chooser records the initial colour of each request and returns answer. An empty
  // answer acts as a cancelled colour dialog.
  dialog.SetColourChooser([&](TColor initial, QWidget*) {
    asked.push_back(initial);
    return answer;
  });
  WhileShown(dialog, [&] {
    dialog.Pages()->setCurrentIndex(2);
    QTest::mouseClick(dialog.ColourButton(1), Qt::LeftButton);
    QCOMPARE(s.pens.Pens[1].Color, colours::kGreen);
    // With no colour chosen, the pen keeps the green it was given by the first click.
    answer.reset();  // cancelled: the pen keeps its colour
    QTest::mouseClick(dialog.ColourButton(1), Qt::LeftButton);
    QCOMPARE(s.pens.Pens[1].Color, colours::kGreen);
    QCOMPARE(dialog.Settings().SamplePen(GraphPage::Geschw).Color, colours::kGreen);
  });
  dialog.Exec();
  // The two requests started from kRed and then from kGreen. So the chooser always opens on the
  // pen's current colour, not on the one the dialog first showed.
  QCOMPARE(asked, (std::vector<TColor>{colours::kRed, colours::kGreen}));
}

// QTEST_MAIN creates the application and runs every private slot, with init before and cleanup
// after each one.
QTEST_MAIN(GraphDialogTest)
#include "graph_dialog_qtest.moc"
