// The export dialog on the fixture database: its controls, the save dialog
// it asks, the export it runs, and the export read back by the import dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "data/project_check.h"
#include "platform/file_ops.h"
#include "shell/help.h"
#include "shell/main_window.h"
#include "shell/progress_form.h"
#include "shell/project_export_dialog.h"
#include "shell/project_import_dialog.h"
#include "shell/project_transfer_test_fixture.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;

// Each test slot gets a fresh copy of the fixture database from init(), so an export or import in
// one test cannot change the data the next one sees.
class ProjectExportDialogTest : public QObject, private testing::FixtureDatabaseTest {
  Q_OBJECT
 private slots:
  void init() { WriteFixture(); }
  void ControlsAndTheirStartValues();
  void TheFileButtonAsksForATargetBeforeOverwriting();
  void ExportWritesTheProjectUnderTheGridsCursor();
  void AnEmptyFileFieldExportsNothing();
  void AnExportedProjectImportsBack();
};

namespace {

using Window = testing::ProjectTransferWindow;

// The first column of every row of the grid, top to bottom.
QStringList GridRows(QTableView* grid) {
  QStringList rows;
  // Only column 0 is read, which is the one ProjektName column the model shows.
  for (int r = 0; r < grid->model()->rowCount(); ++r) rows << grid->model()->index(r, 0).data().toString();
  return rows;
}

}  // namespace

void ProjectExportDialogTest::ControlsAndTheirStartValues() {
  Window w(env_, db_);
  // This makes Alpha the main module's current project, so the cloned read view starts on it.
  w.Select(ids_.alpha, "Alpha");
  auto dialog = std::make_unique<TProjektExportForm>(w.main.State(), w.files, &w.main);
  QCOMPARE(dialog->windowTitle(), QString("Projekt Export"));
  QCOMPARE(HelpContextOf(dialog.get()), kHelpProjektExport);
  QCOMPARE(dialog->FileEdit()->text(), QString::fromStdString(w.main.State().AppDataDir + "Export.vlr"));
  QStringList groups;
  for (QGroupBox* g : dialog->findChildren<QGroupBox*>()) groups << g->title();
  // findChildren returns the widgets in creation order, so this also checks that the target group
  // comes before the project group.
  QCOMPARE(groups, QStringList({"Export in", "Export Projekt"}));
  QCOMPARE(dialog->AlleAblaeufe()->text(), QString("Alle Abläufe "));
  QCOMPARE(dialog->AlleBremsen()->text(), QString("Alle Bremsen aus Katalog "));
  QCOMPARE(dialog->AlleWagen()->text(), QString("Alle Wagen aus Katalog "));
  QCOMPARE(dialog->OhneResultaten()->text(), QString("Ohne Resultaten"));
  // All four option boxes start unchecked, meaning only used catalogue entries and results are
  // exported.
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) QVERIFY(!box->isChecked());
  QVERIFY(dialog->findChild<QLabel*>()->text() == "Optionen ( nur benutzte oder: )");
  QStringList buttons;
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) buttons << b->text();
  QCOMPARE(buttons, QStringList({"---", "Export", "Cancel"}));
  // The read view's projects in stored order, on the current project.
  QCOMPARE(GridRows(dialog->Grid()), QStringList({"Beta", "Alpha", "Gamma"}));
  // Row 1 is Alpha, the project selected above, even though Beta is stored first.
  QCOMPARE(dialog->Grid()->currentIndex().row(), 1);
  QVERIFY(w.modules.DataLoadDM.IsOpen());
  dialog.reset();
  // Destroying the dialog closes the read view it opened.
  QVERIFY(!w.modules.DataLoadDM.IsOpen());
}

void ProjectExportDialogTest::TheFileButtonAsksForATargetBeforeOverwriting() {
  Window w(env_, db_);
  TProjektExportForm dialog(w.main.State(), w.files, &w.main);
  // The scripted answer ends up in the field, and the save dialog was asked with the database
  // filter and ".vlr".
  QCOMPARE(testing::BrowseAnswering(dialog, w.files, "/daten/ziel.vlr"),
           QStringList({"/daten/ziel.vlr", "Velmarot XML Datenbank (*.vlr)", ".vlr"}));
  const FileDialogOptions& o = w.files.Calls().back();
  QVERIFY(o.confirmOverwrite);
  // The start folder is the folder of the default "Export.vlr" path, which is AppDataDir minus its
  // trailing separator.
  QCOMPARE(QString::fromStdString(o.startFolder),
           QString::fromStdString(w.main.State().AppDataDir).chopped(1));
}

void ProjectExportDialogTest::ExportWritesTheProjectUnderTheGridsCursor() {
  Window w(env_, db_);
  w.Select(ids_.alpha, "Alpha");
  // The database file's bytes are kept here to prove that exporting writes only the target.
  const std::string before = vel::ReadWholeFile(db_);
  const std::string target = env_.DocumentsDir() + "gamma.vlr";
  TProjektExportForm dialog(w.main.State(), w.files, &w.main);
  dialog.FileEdit()->setText(QString::fromStdString(target));
  // Gamma is row 2 in the order Beta, Alpha, Gamma, so the export follows the grid rather than the
  // main window's current Alpha.
  dialog.Grid()->setCurrentIndex(dialog.Grid()->model()->index(2, 0));  // Gamma
  dialog.ExportClick();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(QString::fromStdString(w.dialogs.Texts().back()), QString("Export beendet."));
  QCOMPARE(testing::CountRows(target, "Projekten"), 1);
  // Exactly one project and its one simulation case are written.
  QCOMPARE(testing::CountRows(target, "SimulationsFall"), 1);  // "Fall G"
  // An empty result means the tree check found no problems in the written file.
  QVERIFY(vel::data::CheckProjectTree(*vel::data::ReadPacketFile(target)).empty());
  QCOMPARE(vel::ReadWholeFile(db_), before);
  // After the export the progress form is gone and the override cursor has been restored.
  QVERIFY(!ProgressForm());
  QVERIFY(!QApplication::overrideCursor());
}

void ProjectExportDialogTest::AnEmptyFileFieldExportsNothing() {
  Window w(env_, db_);
  w.Select(ids_.alpha, "Alpha");
  TProjektExportForm dialog(w.main.State(), w.files, &w.main);
  // Even with an empty target path the dialog ends accepted, with the error "Nichts zu
  // exportieren!" and no progress form left.
  dialog.FileEdit()->clear();
  dialog.ExportClick();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(QString::fromStdString(w.dialogs.Texts().back()), QString("Nichts zu exportieren!"));
  QVERIFY(!ProgressForm());
}

void ProjectExportDialogTest::AnExportedProjectImportsBack() {
  Window w(env_, db_);
  w.Select(ids_.alpha, "Alpha");
  const std::string target = env_.DocumentsDir() + "alpha.vlr";
  // The handler runs on the export dialog that the menu action opens modally. It sets the target
  // and clicks Export, which accepts and closes the dialog.
  testing::WhenModal<TProjektExportForm>([&](TProjektExportForm* d) {
    d->FileEdit()->setText(QString::fromStdString(target));
    d->findChild<QPushButton*>("ExportBtn")->click();
  });
  // This exercises the full path through the main window's menu action instead of calling
  // ExportClick directly.
  w.main.ExportProjektAct->trigger();
  QCOMPARE(QString::fromStdString(w.dialogs.Texts().back()), QString("Export beendet."));
  testing::WhenModal<TProjektImportForm>([&](TProjektImportForm* d) {
    d->FileEdit()->setText(QString::fromStdString(target));
    // "Alpha 2" has 7 characters, within the 12-character limit of the name field.
    d->NameEdit()->setText("Alpha 2");
    d->findChild<QPushButton*>("ImportBtn")->click();
  });
  w.main.ImportProjektAct->trigger();
  QCOMPARE(QString::fromStdString(w.dialogs.Texts().back()), QString("Import beendet."));
  QCOMPARE(QString::fromStdString(w.main.State().AktualProjektName), QString("Alpha 2"));
  // The 3 fixture projects plus the re-imported copy of Alpha.
  QCOMPARE(testing::CountRows(db_, "Projekten"), 4);
  QCOMPARE(testing::CountRows(db_, "NeigAbsch"), 4);
  QCOMPARE(testing::CountRows(db_, "ResTracing"), 6);
  // The database stays consistent after the round trip through export and import.
  QVERIFY(vel::data::CheckProjectTree(*vel::data::ReadPacketFile(db_)).empty());
}

// QTEST_MAIN supplies the QApplication and runs every private slot, calling init() before each
// one.
QTEST_MAIN(ProjectExportDialogTest)
#include "project_export_dialog_qtest.moc"
