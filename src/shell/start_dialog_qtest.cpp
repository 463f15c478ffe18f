// The start dialog: the preselection rules as a table, and the dialog on a
// fixture database (opening, lists, "Ja" and "Nein", the template version).
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "platform/file_ops.h"
#include "shell/app_state.h"
#include "shell/file_dialogs.h"
#include "shell/shell_test_fixture.h"
#include "shell/start_dialog.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

namespace {

// Test host that records the closeAll argument of each UpdateForm call in order and counts the run
// windows opened; it always reports that a run window exists and gives no host window.
struct Host : StartDialogHost {
  void UpdateForm(bool closeAll) override { updates.push_back(closeAll); }
  void OpenSimLaufForm() override { ++runWindows; }
  bool CanOpenSimLauf() const override { return true; }
  QWidget* HostWindow() override { return nullptr; }
  std::vector<bool> updates;
  int runWindows = 0;
};

// What the start dialog showed when it was first shown.
struct FirstShow : QObject {
  // jaEnabled starts true and modal false, so the checks `!first.jaEnabled` and `first.modal` can
  // only pass on values actually captured at the first Show.
  bool shown = false, databaseOpen = false, jaEnabled = true, modal = false;
  QStringList projects;
  QString project, simFall;
  const AppState* state = nullptr;
  // Installed on qApp, so it sees events of every object; it records only the first Show of a
  // TSplashForm and returns false, so the dialog still gets the event.
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* dialog = qobject_cast<TSplashForm*>(object);
    if (dialog && event->type() == QEvent::Show && !shown) {
      shown = true;
      databaseOpen = state->DatabaseOpen();
      jaEnabled = dialog->JaButton()->isEnabled();
      modal = dialog->windowModality() == Qt::ApplicationModal;
      for (int i = 0; i < dialog->ProjectList()->count(); ++i) projects << dialog->ProjectList()->itemText(i);
      project = dialog->ProjectList()->currentText();
      simFall = dialog->CaseList()->currentText();
    }
    return false;
  }
};

// Member order matters: dialogs is declared before modules and modules before state, and members
// are initialised in declaration order, so both are built before state uses them. files has no
// script, which the dialog treats as a cancelled open dialog.
struct Start {
  explicit Start(const testing::ShellTestEnvironment& env)
      : modules(dialogs), state(modules, dialogs, testing::TestPaths(env)) {}
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  vel::data::DataModules modules;
  AppState state;
  Host host;

  // Writes the fixture database to `path` and remembers it as the last one
  // opened.
  testing::FixtureIds RememberFixtureDatabase(const std::string& path) {
    const testing::FixtureIds ids = testing::WriteFixtureDatabase(path);
    // A remembered database file makes the dialog open it without asking, as
    // RememberedProjectAndCase checks.
    state.IniDBFile = path;
    return ids;
  }
};

// Projects by name: 12 "Alpha" with cases 40 "A", 41 "B"; 20 "Beta" without
// cases; 30 "Gamma" with case 50 "C".
StartSelectionInput Projects(int iniProjekt, int iniSimFall, int standing = 0) {
  StartSelectionInput in;
  in.iniProjektID = iniProjekt;
  in.iniSimFallID = iniSimFall;
  in.standingProject = standing;
  // Ordered by name as PreselectStart expects: Alpha is index 0, Beta 1, Gamma 2, so standing = 2
  // means Gamma.
  in.projects = {{12, "Alpha", {{40, "A"}, {41, "B"}}}, {20, "Beta", {}}, {30, "Gamma", {{50, "C"}}}};
  return in;
}

}  // namespace

class StartDialogTest : public QObject {
  Q_OBJECT
 private slots:
  void Preselection_data();
  void Preselection();
  void RememberedProjectAndCase();
  void MissingProjectFallsBackToTheFirst();
  void AsksForADatabaseWhenNoneIsRemembered();
  void DatabaseWithoutProjects();
  void ProjectListChoice();
  void OldTemplateVersionBecomesCurrent();
  void ListsShownBeforeTheDatabaseIsRead();
  void ADatabaseDamagedBehindItsProjectsHidesTheListsAndIsReportedAsEver();

 private:
  testing::ShellTestEnvironment env_;
};

// Inputs are the remembered ids and the standing index. Expected outputs are the chosen project
// id, case id, case index and whether "Ja" is enabled.
void StartDialogTest::Preselection_data() {
  QTest::addColumn<int>("iniProjekt");
  QTest::addColumn<int>("iniSimFall");
  QTest::addColumn<int>("standing");
  QTest::addColumn<int>("projekt");
  QTest::addColumn<int>("simFall");
  QTest::addColumn<int>("caseIndex");
  QTest::addColumn<bool>("ja");
  QTest::newRow("both remembered and present") << 12 << 41 << 0 << 12 << 41 << 1 << true;
  // 99 is absent, so both remembered ids become -1 and standing index 2 picks Gamma with its only
  // case, 50. The remembered case 41 is dropped together with the project.
  QTest::newRow("project gone: standing project and its first case")
      << 99 << 41 << 2 << 30 << 50 << 0 << true;
  // Case 50 belongs to Gamma and is not found among Alpha's cases, so Alpha's first case, 40, is
  // taken.
  QTest::newRow("case of another project: first case") << 12 << 50 << 0 << 12 << 40 << 0 << true;
  QTest::newRow("nothing remembered") << -1 << -1 << 0 << 12 << 40 << 0 << true;
  // A case id of 0 is not searched, and since 0 < 1 the project's first case is taken.
  QTest::newRow("case id 0 counts as none") << 30 << 0 << 0 << 30 << 50 << 0 << true;
  // Project id 0 is neither searched (not > 0) nor replaced by the standing project (not < 0), so
  // nothing is chosen and the remembered case is never looked up.
  QTest::newRow("project id 0: no project") << 0 << 40 << 0 << -1 << -1 << -1 << false;
  // Beta is chosen but has no cases: the case stays -1, yet "Ja" is enabled because it needs only
  // a project.
  QTest::newRow("project without cases") << 20 << 40 << 0 << 20 << -1 << -1 << true;
}

void StartDialogTest::Preselection() {
  QFETCH(int, iniProjekt);
  QFETCH(int, iniSimFall);
  QFETCH(int, standing);
  StartSelection s = PreselectStart(Projects(iniProjekt, iniSimFall, standing));
  QTEST(int(s.projektID), "projekt");
  QTEST(int(s.simFallID), "simFall");
  QTEST(s.caseIndex, "caseIndex");
  QTEST(s.jaEnabled, "ja");
  // Only the missing-project row checks that both remembered ids are reset and that the name comes
  // from the fallback project.
  if (iniProjekt == 99) {
    QCOMPARE(s.iniProjektID, -1);
    QCOMPARE(s.iniSimFallID, -1);
    QCOMPARE(s.projektName, std::string("Gamma"));
  }
  // Without projects nothing is chosen.
  StartSelectionInput none;
  none.iniProjektID = iniProjekt;
  none.iniSimFallID = iniSimFall;
  StartSelection e = PreselectStart(none);
  QCOMPARE(e.projektID, -1);
  QCOMPARE(e.simFallID, -1);
  QVERIFY(!e.jaEnabled);
}

void StartDialogTest::RememberedProjectAndCase() {
  Start s(env_);
  const testing::FixtureIds ids = s.RememberFixtureDatabase(env_.DocumentsDir() + "Start.vlr");
  s.state.IniProjektID = ids.alpha;
  s.state.IniSimFallID = ids.alphaCaseB;
  TSplashForm dialog(s.state, s.host, s.files);
  QVERIFY(s.files.Calls().empty());  // the remembered file is opened without asking
  QVERIFY(s.state.DatabaseOpen());
  // Building the dialog calls UpdateForm(true) exactly once.
  QCOMPARE(s.host.updates, std::vector<bool>{true});
  QCOMPARE(dialog.ProjectList()->currentText(), QString("Alpha"));
  QCOMPARE(dialog.CaseList()->currentText(), QString("Fall B"));
  QCOMPARE(dialog.CaseList()->count(), 2);
  QCOMPARE(s.state.AktualProjektID, ids.alpha);
  QCOMPARE(s.state.AktualProjektName, std::string("Alpha"));
  QCOMPARE(s.state.AktualSimFallID, ids.alphaCaseB);
  // The main module's project table is also positioned on the chosen project.
  QCOMPARE(s.state.Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger(), ids.alpha);
  QVERIFY(dialog.JaButton()->isEnabled());
  QVERIFY(dialog.JaButton()->isDefault());
  // "Ja" accepts the dialog, calls UpdateForm(true) a second time, opens one run window and keeps
  // the chosen case.
  dialog.JaButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(s.host.updates, (std::vector<bool>{true, true}));
  QCOMPARE(s.host.runWindows, 1);
  QCOMPARE(s.state.AktualSimFallID, ids.alphaCaseB);
}

// 4711 is not in the fixture: the remembered Gamma case is discarded with it, the first project by
// name is taken, and the reset IniProjektID is written back to the state. "Nein" still updates the
// form but opens no run window.
void StartDialogTest::MissingProjectFallsBackToTheFirst() {
  Start s(env_);
  const testing::FixtureIds ids = s.RememberFixtureDatabase(env_.DocumentsDir() + "Start.vlr");
  s.state.IniProjektID = 4711;
  s.state.IniSimFallID = ids.gammaCase;
  TSplashForm dialog(s.state, s.host, s.files);
  QCOMPARE(dialog.ProjectList()->currentText(), QString("Alpha"));
  QCOMPARE(dialog.CaseList()->currentText(), QString("Fall A"));  // first by name
  QCOMPARE(s.state.AktualSimFallID, ids.alphaCaseA);
  QCOMPARE(s.state.IniProjektID, -1);
  dialog.NeinButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(s.host.runWindows, 0);
  QCOMPARE(s.host.updates, (std::vector<bool>{true, true}));
}

void StartDialogTest::AsksForADatabaseWhenNoneIsRemembered() {
  Start s(env_);
  const std::string db = env_.DocumentsDir() + "Gewaehlt.vlr";
  testing::WriteFixtureDatabase(db);
  s.state.AktualProjektID = 3;
  s.files.Script(db);
  // No database is remembered, so the scripted file dialog is asked once; the options it received
  // are checked below.
  TSplashForm dialog(s.state, s.host, s.files);
  QCOMPARE(s.files.Calls().size(), std::size_t(1));
  const FileDialogOptions& o = s.files.Calls()[0];
  QCOMPARE(o.title, std::string("Auswahl der Velmarot Datenbank"));
  QCOMPARE(o.filter, std::string("Velmarot XML Datenbank (*.vlr)"));
  QCOMPARE(o.defaultExtension, std::string(".vlr"));
  QCOMPARE(o.startFolder, env_.VelmarotDir() + "Database/");
  QVERIFY(s.state.DatabaseOpen());
  QCOMPARE(s.state.AktualDBFile, db);
  QCOMPARE(dialog.ProjectList()->currentText(), QString("Alpha"));

  // A FIFO chosen there is named as what it is; nothing is open.
  const std::string fifo = env_.DocumentsDir() + "Rohr.vlr";
  ::unlink(fifo.c_str());
  // mkfifo returns 0 on success. The unlink above removes a FIFO left behind by an earlier run,
  // which would otherwise make it fail.
  QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
  Start f(env_);
  f.files.Script(fifo);
  TSplashForm withFifo(f.state, f.host, f.files);
  QVERIFY(!f.state.DatabaseOpen());
  QCOMPARE(f.dialogs.Texts(),
           std::vector<std::string>{"Datenbank " + fifo + " ist keine gewöhnliche Datei."});
  ::unlink(fifo.c_str());

  // A cancelled dialog leaves no database open.
  Start c(env_);
  // With no scripted answer the open is cancelled: the form is still updated once and "Ja" stays
  // disabled.
  TSplashForm cancelled(c.state, c.host, c.files);
  QVERIFY(!c.state.DatabaseOpen());
  QCOMPARE(c.host.updates, std::vector<bool>{true});
  QVERIFY(!cancelled.JaButton()->isEnabled());
}

// An empty database opens, but with no projects both lists stay empty, "Ja" is disabled and the
// current project stays -1.
void StartDialogTest::DatabaseWithoutProjects() {
  Start s(env_);
  const std::string db = env_.DocumentsDir() + "Leer.vlr";
  testing::WriteEmptyDatabase(db);
  s.state.IniDBFile = db;
  TSplashForm dialog(s.state, s.host, s.files);
  QVERIFY(s.state.DatabaseOpen());
  QCOMPARE(dialog.ProjectList()->count(), 0);
  QCOMPARE(dialog.CaseList()->count(), 0);
  QVERIFY(!dialog.JaButton()->isEnabled());
  QCOMPARE(s.state.AktualProjektID, -1);
}

// ProjectChosen takes an index into the name-ordered list. Beta (1) enables "Ja" with no case,
// Gamma (2) takes its first case, and index -1 clears the project and disables "Ja".
void StartDialogTest::ProjectListChoice() {
  Start s(env_);
  const testing::FixtureIds ids = s.RememberFixtureDatabase(env_.DocumentsDir() + "Start.vlr");
  TSplashForm dialog(s.state, s.host, s.files);
  dialog.ProjectChosen(1);  // Beta: no cases
  QCOMPARE(s.state.AktualProjektID, ids.beta);
  QCOMPARE(s.state.AktualSimFallID, -1);
  QCOMPARE(dialog.CaseList()->count(), 0);
  QVERIFY(dialog.JaButton()->isEnabled());
  QCOMPARE(s.state.Main().ProjektCDS.FieldByName("ID_Projekt").AsInteger(), ids.beta);
  dialog.ProjectChosen(2);  // Gamma: its first case
  QCOMPARE(s.state.AktualSimFallID, ids.gammaCase);
  QCOMPARE(dialog.CaseList()->currentText(), QString("Fall G"));
  dialog.CaseChosen(-1);
  QCOMPARE(s.state.AktualSimFallID, -1);
  dialog.ProjectChosen(-1);
  QCOMPARE(s.state.AktualProjektID, -1);
  QVERIFY(!dialog.JaButton()->isEnabled());
}

void StartDialogTest::OldTemplateVersionBecomesCurrent() {
  // Versions "" and "15" are raised to "17", "16" stays, and the template file name follows the
  // resulting version.
  for (const char* version : {"", "15", "16"}) {
    Start s(env_);
    s.state.SetFileVersion(version);
    TSplashForm dialog(s.state, s.host, s.files);
    const std::string expected = std::string(version) == "16" ? "16" : "17";
    QCOMPARE(s.state.FileVersion(), expected);
    QCOMPARE(s.state.TemplateFile(), env_.VelmarotDir() + "Dat/ZirivoNew" + expected + ".dat");
  }
}

// The filter records the dialog's first Show, which happens inside the constructor: the database
// is not open yet and the dialog is modal with "Ja" off. The remembered project and case are
// already selected, and the list matches the one filled after the read.
void StartDialogTest::ListsShownBeforeTheDatabaseIsRead() {
  Start s(env_);
  const testing::FixtureIds ids = s.RememberFixtureDatabase(env_.DocumentsDir() + "Start.vlr");
  s.state.IniProjektID = ids.alpha;
  s.state.IniSimFallID = ids.alphaCaseB;
  FirstShow first;
  first.state = &s.state;
  qApp->installEventFilter(&first);
  TSplashForm dialog(s.state, s.host, s.files);
  qApp->removeEventFilter(&first);
  QVERIFY(first.shown);
  QVERIFY(!first.databaseOpen);
  QVERIFY(first.modal);
  QVERIFY(!first.jaEnabled);  // nothing to choose until the database is read
  QStringList listed;
  for (int i = 0; i < dialog.ProjectList()->count(); ++i) listed << dialog.ProjectList()->itemText(i);
  QCOMPARE(first.projects, listed);
  QCOMPARE(first.project, QString("Alpha"));
  QCOMPARE(first.simFall, QString("Fall B"));
  QVERIFY(s.state.DatabaseOpen());
  QCOMPARE(dialog.CaseList()->currentText(), QString("Fall B"));
  QVERIFY(dialog.JaButton()->isEnabled());
}

void StartDialogTest::ADatabaseDamagedBehindItsProjectsHidesTheListsAndIsReportedAsEver() {
  const std::string db = env_.DocumentsDir() + "Kaputt.vlr";
  testing::WriteFixtureDatabase(db);
  const std::string whole = vel::ReadWholeFile(db);
  // Keeps the file up to and including "</Projekten>" (the +12 is that tag's length), so the
  // project list can be read ahead but the full read fails.
  vel::WriteFileAtomically(db, whole.substr(0, whole.find("</Projekten>") + 12));
  std::vector<RecordingDialogs::Box> asEver;
  {
    Start direct(env_);
    // A direct open of the same file gives the reference messages the dialog must reproduce.
    QVERIFY(!direct.state.OpenDatabase(db, true));
    asEver = direct.dialogs.Boxes();
  }
  QVERIFY(!asEver.empty());
  vel::WriteFileAtomically(db, whole.substr(0, whole.find("</Projekten>") + 12));
  Start s(env_);
  s.state.IniDBFile = db;
  FirstShow first;
  first.state = &s.state;
  qApp->installEventFilter(&first);
  TSplashForm dialog(s.state, s.host, s.files);
  qApp->removeEventFilter(&first);
  QVERIFY(first.shown);
  // The preview was shown with projects, then the failed open left no database and hid the dialog.
  // The message boxes match the direct open in count and text.
  QVERIFY(!first.projects.isEmpty());
  QVERIFY(!s.state.DatabaseOpen());
  QVERIFY(!dialog.isVisible());
  QCOMPARE(s.dialogs.Boxes().size(), asEver.size());
  for (std::size_t i = 0; i < asEver.size(); ++i) QCOMPARE(s.dialogs.Boxes()[i].text, asEver[i].text);
}

// QTEST_MAIN supplies the application and main; the moc include is needed because a Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(StartDialogTest)
#include "start_dialog_qtest.moc"
