// The import dialog on the fixture database: its controls, the file dialog
// it asks, and the import it runs through the menu item "Import Projekt".
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "data/project_check.h"
#include "platform/file_ops.h"
#include "shell/help.h"
#include "shell/main_window.h"
#include "shell/progress_form.h"
#include "shell/project_import_dialog.h"
#include "shell/project_transfer_test_fixture.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;

namespace {

using Window = testing::ProjectTransferWindow;

// A file with one project "Fremd": a gradient variant, a track on it and a run.
std::string WriteImportFile(const std::string& path) {
  using namespace vel::data::cells;
  // The builder adds rows to this tree under the root or under a given parent row, which makes the
  // packet that the import reads.
  auto tree = vel::data::MakeEmptyProjectTree();
  vel::data::ProjectBuilder b(*tree);
  // The run lives at root level, outside the project. The simulation case links to it only through
  // ID_Zirivo.
  vel::data::Row& run = b.Add(b.Root(), "Ablaeufe", {{"Name", T("Lauf F")}});
  vel::data::Row& project = b.Add(b.Root(), "Projekten", {{"ProjektName", T("Fremd")}});
  vel::data::Row& neig = b.Add(project, "Neigung", {{"Name", T("NF")}});
  vel::data::Row& gleis = b.Add(
      project, "Gleis", {{"Name", T("GF")}, {"ID_Neig", I(vel::data::ProjectBuilder::Id(neig, "ID_Neig"))}});
  b.Add(project, "SimulationsFall",
        {{"Name", T("FF")},
         {"ID_Gleis", I(vel::data::ProjectBuilder::Id(gleis, "ID_Gleis"))},
         {"ID_Zirivo", I(vel::data::ProjectBuilder::Id(run, "ID_Zirivo"))}});
  // The tree is written as a UTF-8 packet file, the format the import dialog's "..." filter
  // offers.
  vel::data::WritePacketFile(*tree, path, vel::data::PacketMode::Utf8);
  return path;
}

}  // namespace

// Each slot starts from a freshly written fixture database because of init().
class ProjectImportDialogTest : public QObject, private testing::FixtureDatabaseTest {
  Q_OBJECT
 private slots:
  void init() { WriteFixture(); }
  void ControlsAndTheirStates();
  void TheFileButtonAsksForAnExistingVlrFile();
  void ImportingAsANewProjectMakesItCurrent();
  void ImportingIntoAChosenProject();
  void RefusalsAndFailuresCloseTheDialogAndKeepTheSelection();
  void TheMenuItemShowsTheDialog();
};

void ProjectImportDialogTest::ControlsAndTheirStates() {
  Window w(env_, db_);
  TProjektImportForm dialog(w.main.State(), w.files, &w.main);
  QCOMPARE(dialog.windowTitle(), QString("Import Projekt"));
  QCOMPARE(HelpContextOf(&dialog), kHelpProjektImport);
  auto* group = dialog.findChild<QGroupBox*>();
  QCOMPARE(group->title(), QString(" Einspeichern ins Projekt: "));
  // New project is the default choice, so the name field is enabled and the list is disabled.
  QVERIFY(dialog.NewProjectChoice()->isChecked());
  QCOMPARE(dialog.NewProjectChoice()->text(), QString("Neues Projekt"));
  QCOMPARE(dialog.ExistingProjectChoice()->text(), QString("Existierendes Projekt"));
  QVERIFY(dialog.NameEdit()->isEnabled());
  QCOMPARE(dialog.NameEdit()->maxLength(), 12);
  QVERIFY(!dialog.ProjectList()->isEnabled());
  // Index -1: no project is chosen at first.
  QCOMPARE(dialog.ProjectList()->currentIndex(), -1);
  QStringList names;
  for (int i = 0; i < dialog.ProjectList()->count(); ++i) names << dialog.ProjectList()->itemText(i);
  // The list is sorted by name, unlike the export grid, which shows the stored order Beta, Alpha,
  // Gamma.
  QCOMPARE(names, QStringList({"Alpha", "Beta", "Gamma"}));
  QCOMPARE(dialog.ProjectList()->itemData(0).toInt(), ids_.alpha);
  // Checking Existing unchecks New, and through toggled this swaps which control is enabled.
  dialog.ExistingProjectChoice()->setChecked(true);
  QVERIFY(!dialog.NameEdit()->isEnabled());
  QVERIFY(dialog.ProjectList()->isEnabled());
  QStringList buttons;
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) buttons << b->text();
  QCOMPARE(buttons, QStringList({"...", "Import", "Cancel"}));
  QVERIFY(dialog.findChild<QLabel*>()->text() == "Name und Weg zu importierten Daten");
}

void ProjectImportDialogTest::TheFileButtonAsksForAnExistingVlrFile() {
  Window w(env_, db_);
  TProjektImportForm dialog(w.main.State(), w.files, &w.main);
  // The scripted answer fills the field. The dialog asked with the file filter and the ".vlr"
  // default extension.
  QCOMPARE(testing::BrowseAnswering(dialog, w.files, "/daten/andere.vlr"),
           QStringList({"/daten/andere.vlr", "Velmarot XML Datei (*.vlr)", ".vlr"}));
  dialog.BrowseClick();  // cancelled: the field keeps its text
  QCOMPARE(dialog.FileEdit()->text(), QString("/daten/andere.vlr"));
  // The next browse starts in the folder of the file now in the field.
  QCOMPARE(QString::fromStdString(w.files.Calls().back().startFolder), QString("/daten"));
}

void ProjectImportDialogTest::ImportingAsANewProjectMakesItCurrent() {
  Window w(env_, db_);
  const std::string file = WriteImportFile(env_.DocumentsDir() + "fremd.vlr");
  TProjektImportForm dialog(w.main.State(), w.files, &w.main);
  dialog.FileEdit()->setText(QString::fromStdString(file));
  dialog.NameEdit()->setText("Importiert");
  dialog.ImportClick();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(QString::fromStdString(w.dialogs.Texts().back()), QString("Import beendet."));
  // The 3 fixture projects plus "Importiert".
  QCOMPARE(w.Projects(), 4);
  QCOMPARE(QString::fromStdString(w.main.State().AktualProjektName), QString("Importiert"));
  // The new project gets an ID above every ID in the fixture.
  QVERIFY(w.main.State().AktualProjektID > ids_.maxAutoInc);
  QCOMPARE(w.main.State().AktualSimFallID, -1);
  // The main cursor is placed on the new project as well, not only AppState.
  QCOMPARE(w.main.State().Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger(),
           w.main.State().AktualProjektID);
  QVERIFY(!ProgressForm());
  QVERIFY(!QApplication::overrideCursor());
  // Saved: the file holds the new project, consistently.
  QCOMPARE(testing::CountRows(db_, "Projekten"), 4);
  // The import is saved to the database file, and that file passes the tree check.
  QVERIFY(vel::data::CheckProjectTree(*vel::data::ReadPacketFile(db_)).empty());
}

void ProjectImportDialogTest::ImportingIntoAChosenProject() {
  Window w(env_, db_);
  const std::string file = WriteImportFile(env_.DocumentsDir() + "fremd.vlr");
  TProjektImportForm dialog(w.main.State(), w.files, &w.main);
  dialog.FileEdit()->setText(QString::fromStdString(file));
  dialog.ExistingProjectChoice()->setChecked(true);
  // The list is searched by text because item order and item data are separate.
  dialog.ProjectList()->setCurrentIndex(dialog.ProjectList()->findText("Beta"));
  dialog.ImportClick();
  QCOMPARE(QString::fromStdString(w.dialogs.Texts().back()), QString("Import beendet."));
  // The chosen project becomes current and keeps its name; no project is added.
  QCOMPARE(w.main.State().AktualProjektID, ids_.beta);
  QCOMPARE(QString::fromStdString(w.main.State().AktualProjektName), QString("Beta"));
  QCOMPARE(w.Projects(), 3);
  QCOMPARE(testing::CountRows(db_, "Gleis"), 2);  // G1 of Alpha and the imported GF
}

void ProjectImportDialogTest::RefusalsAndFailuresCloseTheDialogAndKeepTheSelection() {
  // A table of refusals, each with the input it fills in and the error text expected.
  struct Case {
    const char* name;
    std::function<void(TProjektImportForm&)> fill;
    QString message;
  };
  const std::string garbage = env_.DocumentsDir() + "kaputt.vlr";
  // The file is valid XML but not a project database.
  vel::WriteFileAtomically(garbage, "<keine Datenbank/>");
  const std::string file = WriteImportFile(env_.DocumentsDir() + "fremd.vlr");
  const Case cases[] = {
      {"no file", [](TProjektImportForm& d) { d.NameEdit()->setText("X"); }, "Nichts zu importieren!"},
      {"no project chosen",
       [&](TProjektImportForm& d) {
         d.FileEdit()->setText(QString::fromStdString(file));
         d.ExistingProjectChoice()->setChecked(true);
       },
       "Kein Projekt ausgewählt!"},
      {"not a database",
       [&](TProjektImportForm& d) {
         d.FileEdit()->setText(QString::fromStdString(garbage));
         d.NameEdit()->setText("X");
       },
       "Import Datenbank konnte nicht geöffnet werden.\n\rImport unterbrochen."},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh window with Gamma current, so a case cannot see what an earlier case
    // left behind.
    Window w(env_, db_);
    w.main.State().AktualProjektID = ids_.gamma;
    w.main.State().AktualProjektName = "Gamma";
    // The main cursor is also placed on Gamma, to prove that a refusal moves neither the state nor
    // the cursor.
    w.main.State().Main().ProjektCDS.Locate("ID_Projekt", vel::data::Value::Int(ids_.gamma));
    TProjektImportForm dialog(w.main.State(), w.files, &w.main);
    c.fill(dialog);
    dialog.ImportClick();
    // Even a refused import ends with the dialog accepted.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(QString::fromStdString(w.dialogs.Texts().back()), c.message);
    // Each refusal is shown as an error box, not as a notice.
    QCOMPARE(w.dialogs.Boxes().back().kind, vel::DialogKind::Error);
    QCOMPARE(w.main.State().AktualProjektID, ids_.gamma);
    QCOMPARE(w.main.State().Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger(), ids_.gamma);
    // No project was added.
    QCOMPARE(w.Projects(), 3);
    // The case name labels any failure, because the loop runs the same checks three times.
    QVERIFY2(!ProgressForm(), c.name);
    QVERIFY2(!QApplication::overrideCursor(), c.name);
  }
}

void ProjectImportDialogTest::TheMenuItemShowsTheDialog() {
  Window w(env_, db_);
  QVERIFY(w.main.ImportProjektAct->isEnabled());
  const std::string file = WriteImportFile(env_.DocumentsDir() + "fremd.vlr");
  // The handler sets this flag when it runs, which proves the menu action opened the dialog
  // modally.
  bool seen = false;
  testing::WhenModal<TProjektImportForm>(
      [&](TProjektImportForm* d) {
        d->FileEdit()->setText(QString::fromStdString(file));
        d->NameEdit()->setText("Aus Menü");
        // Clicking through the button, rather than calling ImportClick, also covers the Guarded
        // connection.
        d->findChild<QPushButton*>("ImportBtn")->click();
      },
      &seen);
  w.main.ImportProjektAct->trigger();
  QVERIFY(seen);
  QCOMPARE(QString::fromStdString(w.main.State().AktualProjektName), QString("Aus Menü"));
  // The main window's title shows the newly current project after the import.
  QVERIFY(w.main.windowTitle().endsWith(" - PROJEKT: Aus Menü"));
}

// QTEST_MAIN supplies the QApplication and runs every private slot, calling init() before each
// one.
QTEST_MAIN(ProjectImportDialogTest)
#include "project_import_dialog_qtest.moc"
