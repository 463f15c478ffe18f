// The main window: menus and captions, UpdateForm applied to the widgets,
// the registry of child windows and their exclusion rules, the window
// menu, the database commands, language, help and closing.
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "platform/file_ops.h"
#include "shell/app_settings.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

namespace {

// Collects the captions of the actions and skips separators, so a comparison sees only the visible
// items; the "&" of each access key stays in the text, which is why the expected lists carry it.
QStringList Texts(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions)
    if (!a->isSeparator()) out << a->text();
  return out;
}

// Members are built in declaration order and destroyed in reverse, so dialogs and files exist
// before modules and main take references to them and are destroyed only after main is gone.
struct Window {
  explicit Window(const testing::ShellTestEnvironment& env)
      : modules(dialogs), main(modules, dialogs, files, testing::TestPaths(env)) {}
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  vel::data::DataModules modules;
  TMainForm main;
};

}  // namespace

// Each private slot is one test; QtTest calls init() before each of them.
class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void MenusAndCaptions();
  void MenusOpenWithAltAndTheirLetters();
  void WithoutDatabase();
  void DatabaseAndProject();
  void RunAndOptimisationWindowsExcludeEachOther();
  void SelectionChangeKeepsReloadsOrClosesChildren();
  void WindowMenuListsTheChildren();
  void TitleFollowsTheSelectionUnderAMaximisedChild();
  void DeletePositionsAndLanguage();
  void HelpWithoutHelpFolder();
  void UnexpectedErrorAnsweredNoKeepsRunning();
  void SelectDatabaseOpensAndAsksForTheProject();
  void NewDatabaseFromTemplate();
  void ClosingWritesSettingsActiveChildLast();
  void ASaveBesideAChangedFileMovesTitleAndSettings();
  void DestroyedWithAChildAwaitingDeletion();
  void ChildWiderThanTheFrameKeepsItsLeftEdgeVisible();

 private:
  // Shared by all tests; db_ and ids_ are refilled by init(), so no test sees another's database.
  testing::ShellTestEnvironment env_;
  std::string db_;
  testing::FixtureIds ids_;
};

// Removes the stored window placements and Zirivo.ini, so every test starts as a first start, then
// writes a fresh fixture database and keeps its project and case ids.
void MainWindowTest::init() {
  UserKey::Delete(kFormsRegistryKey);
  std::remove((env_.VelmarotDir() + "Zirivo.ini").c_str());
  db_ = env_.DocumentsDir() + "Bahnhof.vlr";
  ids_ = testing::WriteFixtureDatabase(db_);
}

void MainWindowTest::MenusAndCaptions() {
  Window w(env_);
  // Every caption with its access key ("&" before it): the first of its
  // letters that no caption before it in the same menu took.
  QCOMPARE(Texts(w.main.menuBar()->actions()),
           QStringList({"&PROJEKT", "&EINGABE", "&SIMULATIONSLAUF", "&OPTIMIERUNG", "&FENSTER", "E&NDE"}));
  // Worked rule: "P&rojekt Name ändern" gets r because P went to Projektauswahl; "Ne&ue Datenbank"
  // skips N (Neues Projekt) and e, taken by "&Export Projekt" since access keys ignore case;
  // "Pro&grammsprache ändern" skips P, r and o.
  QCOMPARE(Texts(w.main.ProjektMenu->actions()),
           QStringList({"&Projektauswahl", "&Neues Projekt", "P&rojekt Name ändern", "Pr&ojekt löschen",
                        "&Import Projekt", "&Export Projekt", "&Datenbankauswahl", "Ne&ue Datenbank",
                        "D&atenbankkonversion", "Pro&grammsprache ändern"}));
  // The language submenu hangs on the last item of PROJEKT.
  QMenu* language = w.main.ProjektMenu->actions().last()->menu();
  QVERIFY(language);
  QCOMPARE(Texts(language->actions()), QStringList({"&Deutsch", "&English", "&Slovenčina"}));
  QCOMPARE(
      Texts(w.main.FensterMenu->actions()),
      QStringList({"&Version Info", "&Hilfe", "&Alle Fenster minimieren", "&Fenster Positionen löschen"}));
  // Panels 0, 1 and 2 hold the database, the project and a short third text; their minimum widths
  // are 400, 300 and 50.
  QCOMPARE(w.main.StatusPanel(0)->minimumWidth(), 400);
  QCOMPARE(w.main.StatusPanel(1)->minimumWidth(), 300);
  QCOMPARE(w.main.StatusPanel(2)->minimumWidth(), 50);
}

// From the keyboard alone: Alt and a caption's letter open its menu, the
// letter of an item chooses it, Alt and the letter of a command of the menu
// bar runs it.
void MainWindowTest::MenusOpenWithAltAndTheirLetters() {
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.UpdateForm(false);
  w.main.show();
  // Alt shortcuts of the menu bar only reach an active window, so the test waits until the frame
  // really is active before sending keys.
  QApplication::setActiveWindow(&w.main);
  QVERIFY(QTest::qWaitForWindowActive(&w.main));

  QTest::keyClick(&w.main, Qt::Key_P, Qt::AltModifier);
  // A menu pops up through the event loop, so QTRY_VERIFY polls instead of checking once.
  QTRY_VERIFY(w.main.ProjektMenu->isVisible());
  QTest::keyClick(w.main.ProjektMenu, Qt::Key_Escape);
  QTRY_VERIFY(!w.main.ProjektMenu->isVisible());

  // EINGABE opens the input editor.
  QTest::keyClick(&w.main, Qt::Key_E, Qt::AltModifier);
  QTRY_VERIFY(w.main.Child(ChildWindowKind::DataEdit) != nullptr);

  // FENSTER, then "Alle Fenster minimieren" by its letter.
  QTest::keyClick(&w.main, Qt::Key_F, Qt::AltModifier);
  QTRY_VERIFY(w.main.FensterMenu->isVisible());
  // A is the access key of "&Alle Fenster minimieren"; choosing the item closes the menu, as
  // checked below.
  QTest::keyClick(w.main.FensterMenu, Qt::Key_A);
  QTRY_VERIFY(w.main.Child(ChildWindowKind::DataEdit)->isMinimized());
  QVERIFY(!w.main.FensterMenu->isVisible());

  // E&NDE closes the program's window.
  QTest::keyClick(&w.main, Qt::Key_N, Qt::AltModifier);
  // N belongs to E&NDE, a command on the menu bar itself, so Alt+N runs it without opening a menu.
  QTRY_VERIFY(!w.main.isVisible());
}

// Fake windows are registered, yet without a database every project and window action stays
// disabled; only the database commands and ENDE can be used.
void MainWindowTest::WithoutDatabase() {
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  w.main.UpdateForm(false);
  // With nothing selected the title is the bare program name and panel 0 is empty.
  QCOMPARE(w.main.windowTitle(), QString("Velmarot"));
  QCOMPARE(w.main.StatusPanel(0)->text(), QString());
  for (QAction* a : {w.main.ProjektAuswahlAct, w.main.NeuesProjektAct, w.main.ProjektRenameAct,
                     w.main.ProjektDeleteAct, w.main.ImportProjektAct, w.main.ExportProjektAct,
                     w.main.EingabeAct, w.main.SimLaufAct, w.main.OptimAct})
    QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
  for (QAction* a : {w.main.DatenbankAuswahlAct, w.main.NeueDatenbankAct, w.main.ConvertAct, w.main.EndeAct})
    QVERIFY2(a->isEnabled(), qPrintable(a->text()));
}

void MainWindowTest::DatabaseAndProject() {
  Window w(env_);
  // false asks for the non-quiet open, the variant the user's own choice would take.
  QVERIFY(w.main.OpenDatabase(db_, false));
  w.main.UpdateForm(false);
  // The title carries the full path, while panel 0 below shows only the file name.
  QCOMPARE(w.main.windowTitle(), "Velmarot - DATENBANK: " + QString::fromStdString(db_));
  QCOMPARE(w.main.StatusPanel(0)->text(), QString("Datenbank: Bahnhof.vlr"));
  QCOMPARE(w.main.StatusPanel(1)->text(), QString());
  QVERIFY(w.main.ProjektAuswahlAct->isEnabled());
  QVERIFY(w.main.ProjektDeleteAct->isEnabled());
  QVERIFY(w.main.ImportProjektAct->isEnabled());
  QVERIFY(w.main.ExportProjektAct->isEnabled());
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.State().AktualProjektName = "Alpha";
  w.main.UpdateForm(false);
  QCOMPARE(w.main.windowTitle(),
           "Velmarot - DATENBANK: " + QString::fromStdString(db_) + " - PROJEKT: Alpha");
  QCOMPARE(w.main.StatusPanel(1)->text(), QString("Projekt: Alpha"));
  // No window is registered yet: the window actions stay disabled.
  QVERIFY(!w.main.EingabeAct->isEnabled());
  QVERIFY(!w.main.SimLaufAct->isEnabled());
  int imports = 0;
  // The registered command receives the main window; triggering the action runs it exactly once.
  w.main.SetProjectImport([&](TMainForm&) { ++imports; });
  QVERIFY(w.main.ImportProjektAct->isEnabled());
  w.main.ImportProjektAct->trigger();
  QCOMPARE(imports, 1);
  // Registering the windows after UpdateForm enables the actions at once, without another
  // UpdateForm.
  testing::RegisterFakeWindows(w.main);
  QVERIFY(w.main.EingabeAct->isEnabled());
  QVERIFY(w.main.SimLaufAct->isEnabled());
  QVERIFY(w.main.OptimAct->isEnabled());
}

void MainWindowTest::RunAndOptimisationWindowsExcludeEachOther() {
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.State().AktualProjektName = "Alpha";
  w.main.UpdateForm(false);
  w.main.SimLaufAct->trigger();
  // Index 0: the run window is the only child and therefore the active one.
  QCOMPARE(w.main.FindForm("SimLaufForm"), 0);
  QVERIFY(!w.main.OptimAct->isEnabled());
  // SimLauf stays enabled while its window is open; triggering it again only brings that window
  // forward.
  QVERIFY(w.main.SimLaufAct->isEnabled());
  // Triggered again: the same window comes to the front.
  w.main.SimLaufAct->trigger();
  QCOMPARE(w.main.MdiArea()->subWindowList().size(), 1);
  w.main.Child(ChildWindowKind::SimLauf)->close();
  // Closing the run window recomputes the rules and frees Optimierung again.
  QVERIFY(w.main.OptimAct->isEnabled());

  w.main.OpenGrPlocha();
  w.main.OpenfrmVysledky();
  QVERIFY(w.main.GrPlochaAktiv());
  QSignalSpy reload(&w.main, &TMainForm::simulationCaseReloadRequested);
  // The optimisation action raises simulationCaseReloadRequested once and closes the graph and
  // results windows before opening FOptim, leaving it the only child at index 0.
  w.main.OptimAct->trigger();
  QCOMPARE(reload.count(), 1);
  QVERIFY(!w.main.GrPlochaAktiv());  // closed for the optimisation
  QCOMPARE(w.main.FindForm("frmVysledky"), -1);
  QCOMPARE(w.main.FindForm("FOptim"), 0);
  QVERIFY(!w.main.SimLaufAct->isEnabled());
  w.main.Child(ChildWindowKind::Optim)->close();
  QVERIFY(w.main.SimLaufAct->isEnabled());
}

void MainWindowTest::SelectionChangeKeepsReloadsOrClosesChildren() {
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.UpdateForm(false);
  auto* editor = static_cast<testing::FakeChild*>(w.main.OpenChild(ChildWindowKind::DataEdit));
  auto* run = static_cast<testing::FakeChild*>(w.main.OpenChild(ChildWindowKind::SimLauf));
  w.main.OpenfrmVysledky();
  // Editor kept without reload, run window reloaded once, results window closed: two children
  // remain.
  w.main.UpdateForm(false);
  QCOMPARE(w.main.Children().size(), 2);
  QCOMPARE(w.main.Child(ChildWindowKind::DataEdit), editor);
  QCOMPARE(editor->reloads, 0);
  QCOMPARE(run->reloads, 1);
  QCOMPARE(w.main.FindForm("frmVysledky"), -1);
  w.main.UpdateForm(true);
  QVERIFY(w.main.Children().isEmpty());
  // Without a project no child stays.
  w.main.OpenChild(ChildWindowKind::DataEdit);
  // -1 means no project is selected; then even the input editor closes and the window actions are
  // disabled.
  w.main.State().AktualProjektID = -1;
  w.main.UpdateForm(false);
  QVERIFY(w.main.Children().isEmpty());
  QVERIFY(!w.main.EingabeAct->isEnabled());
}

void MainWindowTest::WindowMenuListsTheChildren() {
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.UpdateForm(false);
  w.main.OpenChild(ChildWindowKind::DataEdit);
  w.main.OpenChild(ChildWindowKind::SimLauf);
  // Emitting aboutToShow makes the window menu rebuild its list as if the user had opened it.
  emit w.main.FensterMenu->aboutToShow();
  QStringList texts = Texts(w.main.FensterMenu->actions());
  // mid(4) skips the four fixed commands; each child gets a numbered entry whose digit is its
  // access key, here the editor, opened first, as &1.
  QCOMPARE(texts.mid(4), QStringList({"&1 DataEditForm", "&2 SimLaufForm"}));
  QList<QAction*> actions = w.main.FensterMenu->actions();
  QAction* first = nullptr;
  for (QAction* a : actions)
    if (a->text() == "&1 DataEditForm") first = a;
  QVERIFY(first);
  first->trigger();
  // Choosing an entry activates that child in the client area.
  QCOMPARE(w.main.MdiArea()->activeSubWindow(), w.main.Child(ChildWindowKind::DataEdit));
  w.main.MinimizeAllAct->trigger();
  for (TChildAncestorForm* c : w.main.Children()) QVERIFY(c->isMinimized());
  // Built again each time: a closed child disappears from the list.
  w.main.Child(ChildWindowKind::DataEdit)->close();
  emit w.main.FensterMenu->aboutToShow();
  // The list is renumbered: the remaining run window is now &1.
  QCOMPARE(Texts(w.main.FensterMenu->actions()).mid(4), QStringList({"&1 SimLaufForm"}));
}

void MainWindowTest::TitleFollowsTheSelectionUnderAMaximisedChild() {
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  w.main.show();
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.State().AktualProjektName = "Alpha";
  w.main.UpdateForm(false);
  TChildAncestorForm* editor = w.main.OpenChild(ChildWindowKind::DataEdit);
  editor->showMaximized();
  w.main.State().AktualProjektName = "Alpha 2";
  w.main.UpdateForm(false);
  // While a child is maximised the frame's title may carry more than the selection, so only the
  // selection part is checked here; after showNormal the exact title must hold.
  QVERIFY2(w.main.windowTitle().contains(" - PROJEKT: Alpha 2"), qPrintable(w.main.windowTitle()));
  editor->showNormal();
  QCOMPARE(w.main.windowTitle(),
           "Velmarot - DATENBANK: " + QString::fromStdString(db_) + " - PROJEKT: Alpha 2");
}

void MainWindowTest::DeletePositionsAndLanguage() {
  {
    UserKey key(QString(kFormsRegistryKey) + "TSimLaufForm");
    key.Settings().setValue("Left", 33);
  }
  Window w(env_);
  w.main.DeletePositionsAct->trigger();
  UserKey key(QString(kFormsRegistryKey) + "TSimLaufForm");
  // DeletePositions removed the stored Left value of the run window's placement.
  QVERIFY(!key.Settings().contains("Left"));

  // The switch says, in the language chosen, when it takes effect (read
  // from the build's translations).
  w.main.State().ExeDir = VEL_BUILD_DATA_DIR;
  // Cleared so that only the three language notices below are counted.
  w.dialogs.Clear();
  w.main.SetLangToENAct->trigger();
  QCOMPARE(StoredLanguage(), QString("ENU"));
  w.main.SetLanguageToSKAct->trigger();
  QCOMPARE(StoredLanguage(), QString("SKY"));
  // The running program keeps its texts.
  QCOMPARE(w.main.ProjektMenu->title(), QString("&PROJEKT"));
  w.main.SetLangToDEAct->trigger();
  QCOMPARE(StoredLanguage(), QString("de-DE"));
  // One notice per switch, each in the language just chosen, in the order EN, SK, DE; the menus
  // keep their German captions.
  const std::vector<std::string> notices = w.dialogs.Texts();
  QCOMPARE(notices.size(), std::size_t(3));
  QCOMPARE(notices[0],
           std::string("The new program language takes effect the next time Velmarot is started."));
  QCOMPARE(notices[1],
           std::string("Nový jazyk programu sa prejaví pri nasledujúcom spustení programu Velmarot."));
  QCOMPARE(notices[2], std::string("Die neue Programmsprache gilt ab dem nächsten Start von Velmarot."));
}

void MainWindowTest::HelpWithoutHelpFolder() {
  // An installation data folder without the help.
  const std::string data = env_.DocumentsDir() + "nodata/";
  vel::EnsureDirectory(data);
  // The previous value is kept so the guard can put the environment back.
  const std::string previous = std::getenv("VELMAROT_DATA_DIR") ? std::getenv("VELMAROT_DATA_DIR") : "";
  ::setenv("VELMAROT_DATA_DIR", data.c_str(), 1);
  // The guard runs when the test returns, also after a failed QVERIFY returns early, so later
  // tests see the old variable.
  auto restore = qScopeGuard([&] {
    if (previous.empty())
      ::unsetenv("VELMAROT_DATA_DIR");
    else
      ::setenv("VELMAROT_DATA_DIR", previous.c_str(), 1);
  });
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.UpdateForm(false);
  w.main.OpenChild(ChildWindowKind::SimLauf);
  // The help call fails because the help folder is missing; the application exception handler
  // shows an error box naming the help file.
  w.main.HelpAct->trigger();
  QCOMPARE(w.dialogs.Boxes().size(), std::size_t(1));
  QCOMPARE(w.dialogs.Boxes()[0].caption, std::string("Velmarot Fehler"));
  QVERIFY(w.dialogs.Boxes()[0].text.find("Hilfedatei") != std::string::npos);
  QVERIFY(w.main.Children().isEmpty());  // the handler refreshed closing all children
  // F1 in the frame asks for the main window's topic, which fails alike.
  w.dialogs.Clear();
  // F1 is caught in the frame and asks for the main window's own topic.
  QTest::keyClick(&w.main, Qt::Key_F1);
  QCOMPARE(w.dialogs.Boxes().size(), std::size_t(1));
  QCOMPARE(w.dialogs.Boxes()[0].caption, std::string("Velmarot Fehler"));
}

void MainWindowTest::UnexpectedErrorAnsweredNoKeepsRunning() {
  Window w(env_);
  w.main.show();
  // A project command that fails unexpectedly.
  w.main.SetProjectExport([](TMainForm&) { throw std::out_of_range("Index 9"); });
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.UpdateForm(false);
  // No to the internal-error box: the program keeps running and does not request to quit.
  w.dialogs.Script({vel::kButtonNo});
  w.main.ExportProjektAct->trigger();
  QCOMPARE(w.dialogs.Boxes().back().caption, std::string("Velmarot interner Fehler"));
  QVERIFY(w.main.isVisible());
  QVERIFY(!w.main.QuitRequested());
  // Yes ends the program: QuitRequested turns true and the frame is hidden.
  w.dialogs.Script({vel::kButtonYes});
  w.main.ExportProjektAct->trigger();
  QVERIFY(w.main.QuitRequested());
  QVERIFY(!w.main.isVisible());
}

void MainWindowTest::SelectDatabaseOpensAndAsksForTheProject() {
  Window w(env_);
  testing::RegisterFakeWindows(w.main);
  // A good choice opens it and runs the project selection (here: Beta).
  w.files.Script(db_);
  bool seen = false;
  // The callback runs when the project selection dialog becomes modal; seen proves that it
  // appeared.
  testing::WhenModal<QDialog>(
      [](QDialog* d) {
        auto* grid = d->findChild<QAbstractItemView*>();
        // Row 1 of the fixture projects Alpha, Beta, Gamma is Beta.
        grid->setCurrentIndex(grid->model()->index(1, 0));  // Alpha, Beta, Gamma
        d->findChild<QPushButton*>("OKBtn")->click();
      },
      &seen);
  w.main.DatenbankAuswahlAct->trigger();
  QVERIFY(seen);
  QCOMPARE(w.files.Calls().back().title, std::string("Auswahl der Datenbank"));
  QCOMPARE(w.files.Calls().back().filter, std::string("Velmarot XML Datenbank (*.vlr)"));
  QCOMPARE(w.files.Calls().back().defaultExtension, std::string(".vlr"));
  QCOMPARE(w.main.State().AktualProjektID, ids_.beta);
  QVERIFY(w.main.windowTitle().endsWith(" - PROJEKT: Beta"));
  // After the project is chosen the run window opens on it as the only child.
  QCOMPARE(w.main.FindForm("SimLaufForm"), 0);  // the run window opened on it

  // An old desktop database opens nothing and asks about the converter.
  const std::string old = env_.DocumentsDir() + "Alt.mdb";
  // A file with the old desktop extension, whose content does not matter for the refusal.
  vel::WriteFileAtomically(old, "x");
  w.files.Script(old);
  w.dialogs.Clear();
  // Cancel answers the question about the conversion tool; nothing is opened, and the earlier
  // database is no longer open either.
  w.dialogs.Script({vel::kButtonCancel});
  w.main.DatenbankAuswahlAct->trigger();
  QCOMPARE(w.dialogs.Boxes().size(), std::size_t(1));
  QVERIFY(w.dialogs.Boxes()[0].text.find("Konvertierungstool") != std::string::npos);
  QCOMPARE(w.main.windowTitle(), QString("Velmarot"));
  QVERIFY(w.main.Children().isEmpty());
  QVERIFY(!w.main.ProjektAuswahlAct->isEnabled());
}

void MainWindowTest::NewDatabaseFromTemplate() {
  Window w(env_);
  // The template of the current file version must be there for the copy below.
  QVERIFY(vel::FileExists(w.main.State().TemplateFile()));  // provided from the installation data
  const std::string target = env_.DocumentsDir() + "Neu.vlr";
  w.files.Script(target);
  w.main.NeueDatenbankAct->trigger();
  QCOMPARE(w.files.Calls().back().title, std::string("Neu Datenbank"));
  // The save dialog asks before overwriting an existing file.
  QVERIFY(w.files.Calls().back().confirmOverwrite);
  QVERIFY(w.main.State().DatabaseOpen());
  QCOMPARE(w.main.State().AktualDBFile, target);
  QCOMPARE(w.main.windowTitle(), "Velmarot - DATENBANK: " + QString::fromStdString(target));

  // Without the template the copy fails with its message.
  w.main.State().SetFileVersion("99");
  w.files.Script(env_.DocumentsDir() + "Noch.vlr");
  w.main.NeueDatenbankAct->trigger();
  QCOMPARE(w.dialogs.Texts().back(),
           std::string("Die neue Datenbank kann nicht eingespeichert werden.\n\rDie Musterdatei ist nicht "
                       "vorhanden oder das Disk ist voll."));
  QCOMPARE(w.dialogs.Boxes().back().kind, vel::DialogKind::Information);
  QCOMPARE(w.dialogs.Boxes().back().buttons, unsigned(vel::kButtonOk));
  // The failed copy leaves no partial file behind.
  QVERIFY(!vel::FileExists(env_.DocumentsDir() + "Noch.vlr"));

  // Over a database that another program has open: refused, the file kept.
  w.main.State().SetFileVersion("17");
  const std::string theirs = env_.DocumentsDir() + "Fremd.vlr";
  vel::WriteFileAtomically(theirs, "their database");
  // This test's own lock stands in for the program that has the target open.
  vel::FileLock otherProgram;
  QVERIFY(otherProgram.Acquire(theirs) == vel::FileLock::Result::Locked);
  w.files.Script(theirs);
  w.main.NeueDatenbankAct->trigger();
  QCOMPARE(w.dialogs.Texts().back(), vel::data::DatabaseInUseMessage(theirs));
  QCOMPARE(w.dialogs.Boxes().back().kind, vel::DialogKind::Error);
  // The refusal keeps the other program's file untouched and the previously opened database
  // current.
  QCOMPARE(vel::ReadWholeFile(theirs), std::string("their database"));
  QCOMPARE(w.main.State().AktualDBFile, target);
}

void MainWindowTest::ClosingWritesSettingsActiveChildLast() {
  // Outlives the window and records each child's name in the order they close.
  std::vector<std::string> closed;
  {
    Window w(env_);
    testing::RegisterFakeWindows(w.main, &closed);
    w.main.show();
    QVERIFY(w.main.OpenDatabase(db_, true));
    w.main.State().AktualProjektID = ids_.alpha;
    w.main.State().AktualSimFallID = ids_.alphaCaseA;
    w.main.UpdateForm(false);
    w.main.OpenChild(ChildWindowKind::DataEdit);
    w.main.OpenChild(ChildWindowKind::Vysledky);
    w.main.OpenChild(ChildWindowKind::GrPlocha);
    // Vysledky is made active so the order proves it closes last.
    w.main.MdiArea()->setActiveSubWindow(w.main.Child(ChildWindowKind::Vysledky));
    // close() returns true only when the close was accepted, here with all three children closing.
    QVERIFY(w.main.close());
  }
  QCOMPARE(closed.size(), std::size_t(3));
  QCOMPARE(closed.back(), std::string("frmVysledky"));
  // Closing wrote the database, its file version and the selected project and case to Zirivo.ini.
  ZirivoIniValues v = ReadZirivoIni(env_.VelmarotDir() + "Zirivo.ini");
  QCOMPARE(v.velmarotFile, db_);
  QCOMPARE(v.fileVersion.value_or(""), std::string("17"));
  QCOMPARE(v.aktualProjektID, ids_.alpha);
  QCOMPARE(v.aktualSimFallID, ids_.alphaCaseA);
  // The main window's own placement was stored.
  UserKey key(QString(kFormsRegistryKey) + "TMainForm");
  QVERIFY(key.Settings().contains("Right"));
}

void MainWindowTest::ASaveBesideAChangedFileMovesTitleAndSettings() {
  // The file the save moves to when the opened one has changed; removed first in case an earlier
  // run left it.
  const std::string beside = env_.DocumentsDir() + "Bahnhof (2).vlr";
  std::remove(beside.c_str());
  {
    Window w(env_);
    w.main.show();
    QVERIFY(w.main.OpenDatabase(db_, true));
    // Another program, which ignores the lock, replaces the file.
    testing::WriteFixtureDatabase(db_);
    w.dialogs.Clear();
    // The save notices the change, writes beside it, warns once and switches the current database
    // to the new file.
    w.main.State().Main().SaveInfoCDS();
    QCOMPARE(w.dialogs.Boxes().size(), std::size_t(1));  // the warning names both files
    QCOMPARE(w.main.State().AktualDBFile, beside);
    QVERIFY(w.main.State().DatabaseOpen());
    QCOMPARE(w.main.windowTitle(), "Velmarot - DATENBANK: " + QString::fromStdString(beside));
    QVERIFY(w.main.close());
  }
  // The next start opens the file that holds the user's data.
  QCOMPARE(ReadZirivoIni(env_.VelmarotDir() + "Zirivo.ini").velmarotFile, beside);
  // Removes the extra file so later runs start without it.
  std::remove(beside.c_str());
}

void MainWindowTest::DestroyedWithAChildAwaitingDeletion() {
  // QPointer turns null once its object is deleted, which the checks after the block rely on.
  QPointer<TChildAncestorForm> closed, open;
  {
    Window w(env_);
    testing::RegisterFakeWindows(w.main);
    w.main.show();
    QVERIFY(w.main.OpenDatabase(db_, true));
    w.main.State().AktualProjektID = ids_.alpha;
    w.main.UpdateForm(false);
    closed = w.main.OpenChild(ChildWindowKind::Vysledky);
    open = w.main.OpenChild(ChildWindowKind::SimLauf);
    closed->close();  // its deletion is still pending
    // Still alive: a pending deletion waits for the event loop, which does not run here.
    QVERIFY(closed);
  }
  // Destroying the main window deleted both children, the closed one included.
  QVERIFY(closed.isNull());
  QVERIFY(open.isNull());
  // Both stored their placement when they went.
  UserKey key(QString(kFormsRegistryKey) + "TfrmVysledky");
  QVERIFY(key.Settings().contains("Right"));
  UserKey run(QString(kFormsRegistryKey) + "TSimLaufForm");
  QVERIFY(run.Settings().contains("Right"));
}

void MainWindowTest::ChildWiderThanTheFrameKeepsItsLeftEdgeVisible() {
  Window w(env_);
  w.main.show();
  // A child designed wider and taller than the client area opens inside it.
  w.main.RegisterChildWindow(ChildWindowKind::DataEdit, [](TMainForm&) {
    auto* c = new testing::FakeChild(ChildWindowKind::DataEdit);
    c->resize(1400, 1200);
    return c;
  });
  // One whose content cannot be narrower keeps its left edge and title bar
  // in view.
  w.main.RegisterChildWindow(ChildWindowKind::SimLauf, [](TMainForm&) {
    auto* c = new testing::FakeChild(ChildWindowKind::SimLauf);
    // A minimum width on the content keeps this child from being narrowed to the client area.
    c->widget()->setMinimumWidth(1400);
    c->resize(1400, 300);
    return c;
  });
  QVERIFY(w.main.OpenDatabase(db_, true));
  w.main.State().AktualProjektID = ids_.alpha;
  w.main.UpdateForm(false);
  // Recorded before any child opens, to see the frame grow.
  const QSize before = w.main.MdiArea()->viewport()->size();
  TChildAncestorForm* editor = w.main.OpenChild(ChildWindowKind::DataEdit);
  // Lets the growth of the frame and the resulting layout take effect before sizes are read.
  QApplication::processEvents();
  // At the first start (no placement kept) the frame has grown as far as
  // the screen allows; the child fills the client area.
  const QSize area = w.main.MdiArea()->viewport()->size();
  QVERIFY(area.height() > before.height());
  QVERIFY(w.main.frameGeometry().height() <= w.main.screen()->availableGeometry().height());
  // The editor is fitted into the grown area and placed at its top-left corner.
  QCOMPARE(editor->size(), area);
  QCOMPARE(editor->pos(), QPoint(0, 0));
  TChildAncestorForm* run = w.main.OpenChild(ChildWindowKind::SimLauf);
  QVERIFY(run->width() > area.width());
  // Wider than the area, the run window still keeps its left edge and title bar at non-negative
  // coordinates.
  QVERIFY(run->x() >= 0 && run->y() >= 0);
}

// Creates the application object and runs every private slot of MainWindowTest, with init() before
// each.
QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
