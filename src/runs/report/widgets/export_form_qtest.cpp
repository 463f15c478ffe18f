// The export dialog inside the main window: the choices it offers per view,
// a typed range, the RTF through the selection dialog, the ".exc" files,
// the proposed names and a failed write.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/file_ops.h"
#include "runs/report/report_test_fixture.h"
#include "runs/report/widgets/export_form.h"
#include "runs/report/widgets/report_auswahl_form.h"
#include "runs/report/widgets/report_widgets_test_fixture.h"

using namespace vel;
using namespace vel::report;

namespace {

// The "/" in the name lets the RTF test check the proposed folder name.
StoredExperiment Sample() {
  StoredExperiment e = vel::report::testing::SampleExperiment();
  e.SimExpName = "Leichtl./Normaler Lauf";
  return e;
}

// What is set after construction and SetEnabled2 is then called again, since the constructor ran
// it with What 0.
std::unique_ptr<TFrmExport> Dialog(vel::report::testing::MainWindow& w, int what) {
  auto f = std::make_unique<TFrmExport>(w.main, Sample(), &w.main);
  f->What = what;
  f->SetEnabled2();
  f->show();
  return f;
}

}  // namespace

class ExportFormTest : public QObject {
  Q_OBJECT
 private slots:
  void textAndRangeOnlyForTheStepAndRetarderTables() {
    vel::report::testing::MainWindow w;
    // Of the views 1 to 14, only 2 and 4 enable text and range. The edits stay disabled until the
    // range radio is clicked.
    for (int what = 1; what <= 14; ++what) {
      auto f = Dialog(w, what);
      const bool on = what == 2 || what == 4;
      QCOMPARE(f->RadioExcel->isEnabled(), on);
      QCOMPARE(f->RadioRange->isEnabled(), on);
      QVERIFY(!f->EditVon->isEnabled());
      if (on) {
        f->RadioRange->click();
        QVERIFY(f->EditVon->isEnabled());
        QVERIFY(f->EditBis->isEnabled());
      }
    }
  }

  void aRangeOfStepsGoesIntoTheTextFile() {
    vel::report::testing::MainWindow w;
    const std::string file = w.env.DocumentsDir() + "steps.exc";
    // The path queued here is what the save dialog returns; with an empty script the dialog counts
    // as cancelled.
    w.files.Script(file);
    auto f = Dialog(w, 2);
    f->RadioExcel->click();
    f->RadioRange->click();
    QTest::keyClicks(f->EditVon, QStringLiteral("2"));
    QTest::keyClicks(f->EditBis, QStringLiteral("3"));
    f->ExportButton->click();
    QCOMPARE(f->ExportState, kExportExcelRange);
    QCOMPARE(f->SchOd, std::string("2"));
    QCOMPARE(f->SchPo, std::string("3"));
    QCOMPARE(f->result(), int(QDialog::Accepted));
    // The expected bytes come from the same ExportExcel with StepRange{2, 3}. The test therefore
    // checks that the dialog passes the parsed range, not the file format.
    QCOMPARE(ReadWholeFile(file),
             ExportExcel(Sample(), ExcTable::Result, StepRange{2, 3}, CurrentFormatSettings()));
    QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Export RESULT beendet"});
    const shell::FileDialogOptions& o = w.files.Calls().at(0);
    QCOMPARE(o.startFolder, w.main.State().AppDataDir + "RESULT");
    QCOMPARE(o.defaultExtension, std::string(".exc"));
    QVERIFY(o.confirmOverwrite);
  }

  void aBadRangeExportsNothingAndKeepsTheDialog() {
    vel::report::testing::MainWindow w;
    auto f = Dialog(w, 4);
    f->RadioRange->click();
    // "1O" ends in a letter and is not a whole number. The state becomes kExportNothing, with no
    // save dialog, no box, and the dialog still open.
    QTest::keyClicks(f->EditVon, QStringLiteral("1O"));
    QTest::keyClicks(f->EditBis, QStringLiteral("20"));
    f->ExportButton->click();
    QCOMPARE(f->ExportState, kExportNothing);
    QVERIFY(f->isVisible());
    QVERIFY(w.files.Calls().empty());
    QVERIFY(w.dialogs.Boxes().empty());
  }

  void theRetarderTableAsText() {
    vel::report::testing::MainWindow w;
    const std::string file = w.env.DocumentsDir() + "b.exc";
    w.files.Script(file);
    auto f = Dialog(w, 4);
    f->RadioExcel->click();
    f->ExportButton->click();
    QCOMPARE(ReadWholeFile(file),
             ExportExcel(Sample(), ExcTable::BKINA, std::nullopt, CurrentFormatSettings()));
    QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Export BKINA beendet"});
    QCOMPARE(w.files.Calls().at(0).startFolder, w.main.State().AppDataDir + "BKINA");
  }

  void rtfThroughTheSelectionDialogPresetFromTheView() {
    vel::report::testing::MainWindow w;
    const std::string file = w.env.DocumentsDir() + "r.rtf";
    w.files.Script(file);
    // View 9 is the fifth input view (views 5 to 13), so section box 4 is preset. Adding "Gesamt"
    // gives the expected selection of kAuswahlGesamt and kAuswahlFirstInput + 4.
    auto f = Dialog(w, 9);  // the input tab "Rollwiderstandes"
    bool seen = false;
    // The callback runs for the next modal window and returns early for any window that is not the
    // selection dialog.
    vel::report::testing::OnNextModal([&](QWidget* modal) {
      auto* selection = qobject_cast<TReportAuswahlForm*>(modal);
      if (selection == nullptr) return;
      seen = true;
      QCOMPARE(selection->windowTitle(), QStringLiteral("Export RTF Auswahl"));
      QVERIFY(selection->CheckBoxEingabe->isChecked());
      QVERIFY(selection->RadioGewaehlt->isChecked());
      QVERIFY(selection->SectionBoxes[4]->isChecked());
      selection->CheckBoxGesamt->click();
      selection->OkButton->click();
    });
    f->ExportButton->click();
    QVERIFY(seen);
    TExportAuswahl expected{};
    expected[kAuswahlGesamt] = true;
    expected[kAuswahlFirstInput + 4] = true;
    QCOMPARE(ReadWholeFile(file), ExportRtf(Sample(), expected, std::nullopt, CurrentFormatSettings()));
    QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Export RTF beendet"});
    // The experiment's name cannot name a folder.
    QCOMPARE(w.files.Calls().at(0).startFolder, w.main.State().AppDataDir + "Leichtl._Normaler Lauf");
  }

  void aFailedWriteIsReportedAndLeavesNoFile() {
    vel::report::testing::MainWindow w;
    // The folder does not exist, so the atomic write throws. The test then expects one error box
    // and no file.
    const std::string file = w.env.DocumentsDir() + "missing/folder/steps.exc";
    w.files.Script(file);
    auto f = Dialog(w, 2);
    f->RadioExcel->click();
    f->ExportButton->click();
    QCOMPARE(w.dialogs.Boxes().size(), std::size_t{1});
    QCOMPARE(w.dialogs.Boxes()[0].text, std::string("Export war nicht erfolgreich!"));
    QCOMPARE(w.dialogs.Boxes()[0].caption, std::string("Velmarot Export"));
    QVERIFY(w.dialogs.Boxes()[0].kind == DialogKind::Error);
    QVERIFY(!FileExists(file));
  }

  void cancelledFileDialogWritesNothing() {
    vel::report::testing::MainWindow w;
    auto f = Dialog(w, 2);
    f->RadioExcel->click();
    // One save dialog was asked for, and no message box followed the cancel.
    f->ExportButton->click();  // the script is empty: the save dialog is cancelled
    QCOMPARE(w.files.Calls().size(), std::size_t{1});
    QVERIFY(w.dialogs.Boxes().empty());
  }
};

QTEST_MAIN(ExportFormTest)
#include "export_form_qtest.moc"
