// The four project dialogs on a fixture database, driven through the
// "Projekt" menu of the main window.
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "shell/app_settings.h"
#include "shell/main_window.h"
#include "shell/project_dialogs.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

namespace {

// Members are built in declaration order: the recording dialogs and scripted files come first,
// then the modules that take the dialogs, then the main form that takes all three.
struct Window {
  Window(const testing::ShellTestEnvironment& env, const std::string& db)
      : modules(dialogs), main(modules, dialogs, files, testing::TestPaths(env)) {
    testing::RegisterFakeWindows(main);
    // A fixture that fails to open throws, so a test never runs against a half-open window.
    if (!main.OpenDatabase(db, false)) throw std::runtime_error("fixture did not open");
    main.UpdateForm(false);
  }
  // Sets the selection and the table's position the way the menu would, then refreshes the form.
  // The case defaults to -1, meaning none.
  void Select(std::int32_t projekt, const std::string& name, std::int32_t simFall = -1) {
    main.State().AktualProjektID = projekt;
    main.State().AktualProjektName = name;
    main.State().AktualSimFallID = simFall;
    main.State().Main().ProjektCDS.Locate("ID_Projekt", vel::data::Value::Int(projekt));
    main.UpdateForm(true);
  }
  std::vector<std::string> ProjectNames() {
    std::vector<std::string> names;
    vel::data::Cursor& p = main.State().Main().ProjektCDS;
    const int f = p.FindFieldIndex("ProjektName");
    // Reads the names in the cursor's row order by field index, which the tests compare against
    // name-sorted lists.
    for (int i = 0; i < p.RecordCount(); ++i) names.push_back(p.ValueOf(*p.RowAt(i), f).AsText());
    return names;
  }
  // The project the main table currently stands on, which is not necessarily AppState's current
  // project.
  std::int32_t StandingProject() {
    return main.State().Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger();
  }
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  vel::data::DataModules modules;
  TMainForm main;
};

void PickRow(QDialog* d, int row) {
  auto* grid = d->findChild<QAbstractItemView*>();
  // Moving the grid's current index moves the cursor behind its model.
  grid->setCurrentIndex(grid->model()->index(row, 0));
}

}  // namespace

class ProjectDialogsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void SelectionChoosesTheSecondOfThree();
  void SelectionCancelAndEmptyDatabase();
  void NewProjectGetsTheNextIdAndTheTitleShowsIt();
  void NewProjectWithoutNameStaysOpen();
  void RenameCases();
  void DeleteRemovesEveryRowUnderTheProject();
  void DeleteAnotherProjectKeepsTheCurrentOne();

 private:
  testing::ShellTestEnvironment env_;
  std::string db_;
  testing::FixtureIds ids_;
};

void ProjectDialogsTest::init() {
  // Runs before each slot: it clears saved form settings and rewrites the fixture, so each test
  // starts from the same three projects.
  UserKey::Delete(kFormsRegistryKey);
  db_ = env_.DocumentsDir() + "Projekte.vlr";
  ids_ = testing::WriteFixtureDatabase(db_);
}

void ProjectDialogsTest::SelectionChoosesTheSecondOfThree() {
  Window w(env_, db_);
  w.Select(ids_.gamma, "Gamma", ids_.gammaCase);
  bool seen = false;
  testing::WhenModal<TProjektAuswahlForm>(
      [&](TProjektAuswahlForm* d) {
        QCOMPARE(d->windowTitle(), QString("Projekt Auswahl"));
        QCOMPARE(d->Grid()->model()->rowCount(), 3);
        QCOMPARE(d->Grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("Projektname"));
        // Gamma is the third of Alpha, Beta and Gamma, so the clone starts on row 2.
        QCOMPARE(d->Grid()->currentIndex().row(), 2);  // starts on the current project
        QCOMPARE(d->Grid()->model()->index(1, 0).data().toString(), QString("Beta"));
        QCOMPARE(d->Grid()->model()->headerData(0, Qt::Horizontal).toString(), QString("Projektname"));
        // Row 1 is Beta. OK then makes it current and clears Gamma's case.
        PickRow(d, 1);
        d->findChild<QPushButton*>("OKBtn")->click();
      },
      &seen);
  w.main.ProjektAuswahlAct->trigger();
  QVERIFY(seen);
  QCOMPARE(w.main.State().AktualProjektID, ids_.beta);
  QCOMPARE(w.main.State().AktualProjektName, std::string("Beta"));
  QCOMPARE(w.main.State().AktualSimFallID, -1);
  QCOMPARE(w.StandingProject(), ids_.beta);
  QVERIFY(w.main.windowTitle().endsWith(" - PROJEKT: Beta"));
  // Selecting a project must leave no window of the old case open.
  QCOMPARE(w.main.FindForm("SimLaufForm"), 0);
}

void ProjectDialogsTest::SelectionCancelAndEmptyDatabase() {
  {
    Window w(env_, db_);
    w.Select(ids_.alpha, "Alpha", ids_.alphaCaseA);
    testing::WhenModal<TProjektAuswahlForm>([](TProjektAuswahlForm* d) {
      PickRow(d, 2);
      d->findChild<QPushButton*>("CancelBtn")->click();
    });
    w.main.ProjektAuswahlAct->trigger();
    QCOMPARE(w.main.State().AktualProjektID, ids_.alpha);
    QCOMPARE(w.main.State().AktualSimFallID, ids_.alphaCaseA);
    QCOMPARE(w.StandingProject(), ids_.alpha);
  }
  const std::string empty = env_.DocumentsDir() + "Leer.vlr";
  testing::WriteEmptyDatabase(empty);
  Window w(env_, empty);
  // A non-default case shows that OK on an empty list changes nothing, not even the case.
  w.main.State().AktualSimFallID = 5;
  testing::WhenModal<TProjektAuswahlForm>(
      [](TProjektAuswahlForm* d) { d->findChild<QPushButton*>("OKBtn")->click(); });
  w.main.ProjektAuswahlAct->trigger();
  QCOMPARE(w.main.State().AktualProjektID, -1);
  QCOMPARE(w.main.State().AktualSimFallID, 5);
  QVERIFY(w.main.Children().isEmpty());
}

void ProjectDialogsTest::NewProjectGetsTheNextIdAndTheTitleShowsIt() {
  Window w(env_, db_);
  bool seen = false;
  testing::WhenModal<TProjektNeuesForm>(
      [&](TProjektNeuesForm* d) {
        QCOMPARE(d->windowTitle(), QString("Neues Projekt"));
        QCOMPARE(d->NameEdit()->maxLength(), 12);
        QTest::keyClicks(d->NameEdit(), "Delta Nord");
        QTest::keyClick(d->NameEdit(), Qt::Key_Return);  // OK is the default button
      },
      &seen);
  w.main.NeuesProjektAct->trigger();
  QVERIFY(seen);
  // The new project takes the id after the fixture's stored maximum.
  const std::int32_t id = ids_.maxAutoInc + 1;
  QCOMPARE(w.main.State().AktualProjektID, id);
  QCOMPARE(w.main.State().AktualSimFallID, -1);
  QCOMPARE(w.main.windowTitle(), "Velmarot - DATENBANK: " + QString::fromStdString(ShortenDisplayName(db_)) +
                                     " - PROJEKT: Delta Nord");
  QCOMPARE(w.StandingProject(), id);
  // "Delta Nord" falls between Beta and Gamma in the listed order.
  QCOMPARE(w.ProjectNames(), (std::vector<std::string>{"Alpha", "Beta", "Delta Nord", "Gamma"}));
  // Saved at once, with the counter.
  QCOMPARE(testing::CountRows(db_, "Projekten"), 4);
  auto tree = vel::data::ReadPacketFile(db_);
  // The file's MaxAutoInc cell now holds the id just used.
  QCOMPARE(tree->Root().At(0)->Cell(tree->RootDef().IndexOf("MaxAutoInc")).AsInt(), std::int64_t(id));
}

void ProjectDialogsTest::NewProjectWithoutNameStaysOpen() {
  Window w(env_, db_);
  bool stayedOpen = false;
  testing::WhenModal<TProjektNeuesForm>([&](TProjektNeuesForm* d) {
    d->findChild<QPushButton*>("OKBtn")->click();
    // Read inside the callback, because the error box leaves the dialog open after OK.
    stayedOpen = d->isVisible();
  });
  w.main.NeuesProjektAct->trigger();
  QVERIFY(stayedOpen);
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Kein Name"});
  // Nothing was appended or saved.
  QCOMPARE(testing::CountRows(db_, "Projekten"), 3);
  QCOMPARE(w.main.State().AktualProjektID, -1);
}

void ProjectDialogsTest::RenameCases() {
  Window w(env_, db_);
  // Without a current project: the error, and the dialog closes.
  bool closed = false;
  testing::WhenModal<TProjektRenameForm>([&](TProjektRenameForm* d) {
    QTest::keyClicks(d->NameEdit(), "Neu");
    d->findChild<QPushButton*>("OKBtn")->click();
    // With no current project, Locate is never reached and the error path still accepts.
    closed = !d->isVisible();
  });
  w.main.ProjektRenameAct->trigger();
  QVERIFY(closed);
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Wählen Sie, bitte, zuerst ein aktuelles Projekt"});

  w.Select(ids_.beta, "Beta");
  w.dialogs.Clear();
  testing::WhenModal<TProjektRenameForm>([](TProjektRenameForm* d) {
    // The label shows AppState's name, not the table's current row.
    QCOMPARE(d->OldNameLabel()->text(), QString("Beta"));
    d->findChild<QPushButton*>("OKBtn")->click();
  });
  w.main.ProjektRenameAct->trigger();
  QCOMPARE(w.dialogs.Texts(), std::vector<std::string>{"Bitte geben Sie eine neue Name ein"});

  // The table may stand elsewhere: the current project is renamed all the same.
  w.main.State().Main().ProjektCDS.Locate("ID_Projekt", vel::data::Value::Int(ids_.gamma));
  testing::WhenModal<TProjektRenameForm>([](TProjektRenameForm* d) {
    // Sixteen characters are typed, and the 12-character limit keeps "Bahnhof Ost " with its
    // trailing space.
    QTest::keyClicks(d->NameEdit(), "Bahnhof Ost 1234");  // cut to 12 characters
    d->findChild<QPushButton*>("OKBtn")->click();
  });
  w.main.ProjektRenameAct->trigger();
  QCOMPARE(w.main.State().AktualProjektName, std::string("Bahnhof Ost "));
  QVERIFY(w.main.windowTitle().endsWith(" - PROJEKT: Bahnhof Ost "));
  // Beta's row was renamed, though the table stood on Gamma before the dialog.
  QCOMPARE(w.ProjectNames(), (std::vector<std::string>{"Alpha", "Bahnhof Ost ", "Gamma"}));
  // Saved after the dialog.
  auto tree = vel::data::ReadPacketFile(db_);
  bool found = false;
  const vel::data::Row& root = *tree->Root().At(0);
  const vel::data::RowList& projects = root.NestedRows(root.Def().IndexOf("Projekten"));
  for (int i = 0; i < projects.Count(); ++i)
    if (projects.At(i)->Cell(projects.Def().IndexOf("ProjektName")).AsText() == "Bahnhof Ost ") found = true;
  QVERIFY(found);
}

void ProjectDialogsTest::DeleteRemovesEveryRowUnderTheProject() {
  Window w(env_, db_);
  w.Select(ids_.alpha, "Alpha", ids_.alphaCaseA);
  // Counts before the delete, so the later zeros show rows actually removed.
  QCOMPARE(testing::CountRows(db_, "NeigAbsch"), 2);
  QCOMPARE(testing::CountRows(db_, "ResTracing"), 3);
  testing::WhenModal<TProjektDeleteForm>([&](TProjektDeleteForm* d) {
    QCOMPARE(d->windowTitle(), QString("Projekt löschen"));
    QVERIFY(d->DeleteButton()->isEnabled());
    // Declined first: nothing changes.
    w.dialogs.Script({vel::kButtonNo});
    PickRow(d, 0);
    d->DeleteButton()->click();
    // After "No" the table still has all three rows, so row 0 is still Alpha and the second
    // confirmation names it again.
    QCOMPARE(d->Grid()->model()->rowCount(), 3);
    w.dialogs.Script({vel::kButtonYes});
    d->DeleteButton()->click();
    QCOMPARE(d->Grid()->model()->rowCount(), 2);
    QVERIFY(d->isVisible());  // stays open for more
    d->findChild<QPushButton*>("CloseBtn")->click();
  });
  w.main.ProjektDeleteAct->trigger();
  QCOMPARE(w.dialogs.Texts(), (std::vector<std::string>{"Möchten Sie wirklich das Projekt Alpha löschen?",
                                                        "Möchten Sie wirklich das Projekt Alpha löschen?"}));
  // Alpha was current, so its deletion clears the id, the name and the case.
  QCOMPARE(w.main.State().AktualProjektID, -1);
  QCOMPARE(w.main.State().AktualProjektName, std::string());
  QCOMPARE(w.main.State().AktualSimFallID, -1);  // the case went with its project
  QCOMPARE(w.main.windowTitle(), "Velmarot - DATENBANK: " + QString::fromStdString(db_));
  QCOMPARE(w.ProjectNames(), (std::vector<std::string>{"Beta", "Gamma"}));
  // The dialog does not save, so the file is written here before its tables are counted.
  w.main.State().Main().SaveInfoCDS();
  for (const char* table : {"NeigAbsch", "Neigung", "Gleis", "SimFallResult", "ResTracing"})
    QVERIFY2(testing::CountRows(db_, table) == 0, table);
  // The only case left is the one of Gamma, the project that was not deleted.
  QCOMPARE(testing::CountRows(db_, "SimulationsFall"), 1);  // Gamma's
}

void ProjectDialogsTest::DeleteAnotherProjectKeepsTheCurrentOne() {
  const std::string empty = env_.DocumentsDir() + "Leer.vlr";
  Window w(env_, db_);
  w.Select(ids_.gamma, "Gamma", ids_.gammaCase);
  testing::WhenModal<TProjektDeleteForm>([&](TProjektDeleteForm* d) {
    w.dialogs.Script({vel::kButtonYes, vel::kButtonYes});
    // After Beta is gone the rows are Alpha and Gamma, so row 0 is then Alpha.
    PickRow(d, 1);  // Beta
    d->DeleteButton()->click();
    PickRow(d, 0);  // Alpha
    d->DeleteButton()->click();
    QCOMPARE(d->Grid()->model()->rowCount(), 1);
    // Closing by reject still runs done(), which moves the table back onto Gamma.
    d->reject();
  });
  w.main.ProjektDeleteAct->trigger();
  QCOMPARE(w.main.State().AktualProjektID, ids_.gamma);
  QCOMPARE(w.main.State().AktualSimFallID, ids_.gammaCase);
  // The table stands on Gamma again, although the grid last stood elsewhere.
  QCOMPARE(w.StandingProject(), ids_.gamma);
  QVERIFY(w.main.windowTitle().endsWith(" - PROJEKT: Gamma"));

  // A database without projects: "Delete" is disabled.
  testing::WriteEmptyDatabase(empty);
  Window e(env_, empty);
  bool enabled = true;
  testing::WhenModal<TProjektDeleteForm>(
      [&](TProjektDeleteForm* d) { enabled = d->DeleteButton()->isEnabled(); });
  e.main.ProjektDeleteAct->trigger();
  QVERIFY(!enabled);
}

QTEST_MAIN(ProjectDialogsTest)
#include "project_dialogs_qtest.moc"
