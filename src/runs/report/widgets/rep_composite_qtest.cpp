// The report preview in the main window: the pages of the chosen setting,
// a second report in the same window, its PDF (read back with pdftotext)
// and printing without a printer.
#include <QMdiArea>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "platform/file_ops.h"
#include "platform/paths.h"
#include "runs/report/report_test_fixture.h"
#include "runs/report/widgets/rep_composite.h"
#include "runs/report/widgets/report_page_view.h"
#include "runs/report/widgets/report_preview_form.h"
#include "runs/report/widgets/report_widgets_test_fixture.h"

using namespace vel;
using namespace vel::report;

// Each case builds its own test main window, so the composite is installed afresh each time.
class RepCompositeTest : public QObject {
  Q_OBJECT
 private slots:
  void previewShowsTheChosenPagesAsAChildWindow() {
    vel::report::testing::MainWindow w;
    vel::report::testing::FixedPrinters none(false);
    TRepComposite& c = TRepComposite::Install(w.main);
    // A second Install must hand back the first instance rather than register the preview kind
    // again.
    QCOMPARE(&TRepComposite::Install(w.main), &c);
    QCOMPARE(TRepComposite::Of(w.main), &c);
    // A fixed empty printer list keeps the case independent of the machine's printers.
    c.SetPrinterList(&none);
    c.ReportSetting = TReportSetting{};
    // Only the BKINA results are chosen, which for the sample experiment lays out as one page.
    c.ReportSetting.ResultateBKINA = true;
    TRepPreviewForm* preview = c.StartPreview(vel::report::testing::SampleExperiment());
    QVERIFY(preview != nullptr);
    QCOMPARE(w.main.Child(shell::ChildWindowKind::ReportPreview), preview);
    QVERIFY(w.main.MdiArea()->subWindowList().contains(preview));
    QCOMPARE(preview->Report().PageCount(), 1);
    // Polled, since the page view's count is compared only after pending events have run.
    QTRY_COMPARE(preview->PageView()->PageCount(), 1);

    // A second report goes into the same window.
    c.ReportSetting.GesamteAusgabe = true;
    c.ReportSetting.Resultate = true;
    QCOMPARE(c.StartPreview(vel::report::testing::SampleExperiment()), preview);
    QCOMPARE(preview->Report().PageCount(), 3);
    QTRY_COMPARE(preview->PageView()->PageCount(), 3);
    // Still one sub-window: the second report refilled the open preview instead of making another.
    QCOMPARE(w.main.MdiArea()->subWindowList().size(), 1);
  }

  void withoutAPrinterTheReportIsSavedAsPdfButNotPrinted() {
    vel::report::testing::MainWindow w;
    vel::report::testing::FixedPrinters none(false);
    TRepComposite& c = TRepComposite::Install(w.main);
    c.SetPrinterList(&none);
    c.ReportSetting.Resultate = true;
    TRepPreviewForm* preview = c.StartPreview(vel::report::testing::SampleExperiment());
    QVERIFY(preview != nullptr);

    // Printing with no printer must only show the no-printer message.
    preview->PrintAct->trigger();
    QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{kNoPrinterMessage});

    const std::string file = w.env.DocumentsDir() + "bericht.pdf";
    // The scripted save dialog answers with this path.
    w.files.Script(file);
    preview->ExportAct->trigger();
    // On the first export of a fresh composite, the save dialog is asked to start at this path in
    // the app-data folder.
    QCOMPARE(w.files.Calls().at(0).startFolder, w.main.State().AppDataDir + "Gruppe {Ä}_1.pdf");
    QVERIFY(FileExists(file));
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
            {QString::fromStdString(file), QStringLiteral("-")});
    // The PDF is checked by its text, so pdftotext must be installed; the wait allows up to a
    // minute.
    QVERIFY2(p.waitForFinished(60000), "pdftotext (tools/deps.sh installs it)");
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("SIMEXPERIMENT:")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Resultate Tracing")));
    // Still only the box from the print attempt: the export showed none.
    QCOMPARE(w.dialogs.Boxes().size(), std::size_t{1});
  }

  void theSelectionChangeClosesThePreview() {
    vel::report::testing::MainWindow w;
    const std::string file = w.env.DocumentsDir() + "fixture.vlr";
    // A real database and a current project give UpdateForm a selection to act on.
    const shell::testing::FixtureIds ids = shell::testing::WriteFixtureDatabase(file);
    QVERIFY(w.main.OpenDatabase(file, true));
    w.main.State().AktualProjektID = ids.alpha;
    TRepComposite& c = TRepComposite::Install(w.main);
    c.ReportSetting.GesamteAusgabe = true;
    // A QPointer, because the preview is expected to be deleted by the selection change.
    QPointer<TRepPreviewForm> preview = c.StartPreview(vel::report::testing::SampleExperiment());
    QVERIFY(!preview.isNull());
    w.main.UpdateForm(true);
    // Polled, since the preview may be deleted only once events run.
    QTRY_VERIFY(preview.isNull());
  }
};

QTEST_MAIN(RepCompositeTest)
#include "rep_composite_qtest.moc"
