// The progress box: one at most, its texts and bar, the hourglass while it
// is shown, and nothing done by a step or close without a box.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "shell/progress_form.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;

// Every slot works on the module's single global box, and each slot that shows a box closes it
// again, so the next slot starts with none.
class ProgressFormTest : public QObject {
  Q_OBJECT
 private slots:
  void StepAndCloseWithoutABoxDoNothing();
  void ShowStepAndCloseDriveTheBoxAndTheHourglass();
  void ASecondBoxReplacesTheFirst();
  void TheDataLayersProgressGoesToTheBox();

 private:
  testing::ShellTestEnvironment env_;
};

void ProgressFormTest::StepAndCloseWithoutABoxDoNothing() {
  // With no box shown, neither call may create a box or push a cursor.
  StepProgress("Daten Import", 2);
  CloseProgress();
  QVERIFY(!ProgressForm());
  QVERIFY(!QApplication::overrideCursor());
}

void ProgressFormTest::ShowStepAndCloseDriveTheBoxAndTheHourglass() {
  QWidget owner;
  owner.resize(600, 400);
  owner.show();
  ShowProgress(&owner, 3, "Projekt Import", "Importieren");
  TProgressForm* box = ProgressForm();
  QVERIFY(box);
  QVERIFY(box->isVisible());
  QVERIFY(!box->isModal());
  QCOMPARE(box->windowTitle(), QString("Projekt Import"));
  QCOMPARE(box->Label1->text(), QString("Importieren"));
  QCOMPARE(box->ProgressBar1->maximum(), 3);
  QCOMPARE(box->ProgressBar1->value(), 0);
  QVERIFY(QApplication::overrideCursor());
  QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Centred on its owner.
  QVERIFY2(
      qAbs(box->frameGeometry().center().x() - owner.frameGeometry().center().x()) <= 1,
      qPrintable(
          QString("%1 %2").arg(box->frameGeometry().center().x()).arg(owner.frameGeometry().center().x())));

  StepProgress("Daten Import", 2);
  QCOMPARE(box->Label1->text(), QString("Daten Import"));
  QCOMPARE(box->ProgressBar1->value(), 2);

  CloseProgress();
  QVERIFY(!ProgressForm());
  QVERIFY(!QApplication::overrideCursor());
  // The pointer is null again here, so StepProgress returns early instead of touching the deleted
  // box.
  StepProgress("Datenbank speichern", 3);  // after closing: nothing
  QVERIFY(!ProgressForm());
}

void ProgressFormTest::ASecondBoxReplacesTheFirst() {
  QWidget owner;
  ShowProgress(&owner, 3, "Projekt Import", "Importieren");
  ShowProgress(&owner, 10, "Projekt Export", "Exportieren");
  // The count is of the owner's children, so it shows that the first box was deleted, not merely
  // hidden.
  QCOMPARE(owner.findChildren<TProgressForm*>().size(), 1);
  QCOMPARE(ProgressForm()->ProgressBar1->maximum(), 10);
  CloseProgress();
  QVERIFY(!QApplication::overrideCursor());  // one close restores the cursor
  QCOMPARE(owner.findChildren<TProgressForm*>().size(), 0);
}

void ProgressFormTest::TheDataLayersProgressGoesToTheBox() {
  QWidget owner;
  ProgressBox progress(&owner);
  // Stepping through the adapter before ShowProgress must not create a box.
  progress.StepProgress("Daten Import", 2);
  QVERIFY(!ProgressForm());
  progress.ShowProgress(10, "Projekt Export", "Exportieren");
  QVERIFY(ProgressForm());
  // ProgressBox passes its stored owner, so the box becomes that widget's child.
  QCOMPARE(ProgressForm()->parentWidget(), &owner);
  QCOMPARE(ProgressForm()->windowTitle(), QString("Projekt Export"));
  progress.StepProgress("Daten Import", 2);
  QCOMPARE(ProgressForm()->Label1->text(), QString("Daten Import"));
  progress.CloseProgress();
  QVERIFY(!ProgressForm());
}

QTEST_MAIN(ProgressFormTest)
#include "progress_form_qtest.moc"
