// The open-database decision, the settings rules of the selection, the
// converter start and the backups after a failed open.
#include <sys/stat.h>
#include <unistd.h>

#include <QTest>

#include "platform/errors.h"
#include "platform/file_ops.h"
#include "shell/app_settings.h"
#include "shell/app_state.h"
#include "shell/shell_state.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

namespace {

struct Harness {
  explicit Harness(const testing::ShellTestEnvironment& env)
      : modules(dialogs), state(modules, dialogs, Paths(env)) {
    state.SetProgramLauncher([this](const std::string& program) {
      launched.push_back(program);
      return launchResult;
    });
  }
  static ShellPaths Paths(const testing::ShellTestEnvironment& env) {
    ShellPaths p;
    p.ExeDir = env.DocumentsDir() + "bin/";
    p.AppDataDir = env.VelmarotDir();
    p.DatDir = env.VelmarotDir() + "Dat/";
    return p;
  }
  RecordingDialogs dialogs;
  vel::data::DataModules modules;
  AppState state;
  std::vector<std::string> launched;
  bool launchResult = true;
};

}  // namespace

class AppStateTest : public QObject {
  Q_OBJECT
 private slots:
  void OpenDecisions();
  void OldDatabaseOffersTheConverter();
  void FailedOpenLeavesTheNamesAndKeepsTheBackup();
  void SettingsApplyOnlyForAnExistingDatabase();
  void TemplateCopyAndConverterStart();
  void UnexpectedFailureWhileOpeningIsAProgramError();

 private:
  testing::ShellTestEnvironment env_;
};

void AppStateTest::OpenDecisions() {
  Harness h(env_);
  const std::string missing = env_.DocumentsDir() + "weg.vlr";
  // Missing file, quiet: no box; not quiet: the message.
  QVERIFY(!h.state.OpenDatabase(missing, true));
  QVERIFY(h.dialogs.Boxes().empty());
  QVERIFY(!h.state.OpenDatabase(missing, false));
  QCOMPARE(h.dialogs.Texts(), std::vector<std::string>{"Datenbank " + missing + " existiert nicht."});

  // What is there but no file is named as such, quiet (the start dialog's
  // chooser) or not (the file dialog), and never read.
  const std::string fifo = env_.DocumentsDir() + "Rohr.vlr";
  QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
  for (const bool quiet : {true, false}) {
    h.dialogs.Clear();
    QVERIFY(!h.state.OpenDatabase(fifo, quiet));
    QCOMPARE(h.dialogs.Texts(),
             std::vector<std::string>{"Datenbank " + fifo + " ist keine gewöhnliche Datei."});
    QCOMPARE(h.dialogs.Boxes()[0].kind, vel::DialogKind::Error);
  }
  h.dialogs.Clear();

  // A good file opens; the names follow it.
  const std::string good = env_.DocumentsDir() + "Bahnhof.vlr";
  testing::WriteFixtureDatabase(good);
  h.dialogs.Clear();
  QVERIFY(h.state.OpenDatabase(good, false));
  QVERIFY(h.dialogs.Boxes().empty());
  QVERIFY(h.state.DatabaseOpen());
  QCOMPARE(h.state.AktualDBFile, good);
  QCOMPARE(h.state.AktualDBDisplayName, ShortenDisplayName(good));

  // A missing file clears both names.
  QVERIFY(!h.state.OpenDatabase(missing, true));
  QVERIFY(h.state.AktualDBFile.empty());
  QVERIFY(h.state.AktualDBDisplayName.empty());
  QVERIFY(!h.state.DatabaseOpen());
}

void AppStateTest::OldDatabaseOffersTheConverter() {
  Harness h(env_);
  const std::string mdb = env_.DocumentsDir() + "Alt.mdb";
  const std::string accdb = env_.DocumentsDir() + "Alt.accdb";
  vel::WriteFileAtomically(mdb, "not a packet");
  vel::WriteFileAtomically(accdb, "not a packet");
  h.dialogs.Script({vel::kButtonCancel});
  QVERIFY(!h.state.OpenDatabase(mdb, true));
  QCOMPARE(h.dialogs.Boxes().size(), std::size_t(1));
  const auto& box = h.dialogs.Boxes()[0];
  QCOMPARE(box.kind, vel::DialogKind::Confirmation);
  QCOMPARE(box.buttons, unsigned(vel::kButtonYes | vel::kButtonCancel));
  QCOMPARE(box.text,
           "Die Datenbank \"" + mdb +
               "\"\n\rwurde wahrscheinlich in einer älteren Version von Velmarot erstellt.\n\rDamit diese "
               "Datenbank mit der aktuellen Version von Velmarot benutzt werden kann, ist eine "
               "Konvertierung durchzuführen.\n\r\n\rWollen Sie das Konvertierungstool starten?");
  QVERIFY(h.launched.empty());
  h.dialogs.Script({vel::kButtonYes});
  QVERIFY(!h.state.OpenDatabase(accdb, true));
  QCOMPARE(h.launched, std::vector<std::string>{h.state.ExeDir + "VMConvert"});
  QVERIFY(!h.state.Main().IsOpen());

  // In capitals the extension is not recognised: the file is tried as a
  // project database, fails, and is left unchanged.
  const std::string upper = env_.DocumentsDir() + "Alt.MDB";
  vel::WriteFileAtomically(upper, "not a packet");
  h.dialogs.Clear();
  QVERIFY(!h.state.OpenDatabase(upper, true));
  QCOMPARE(h.launched.size(), std::size_t(1));
  QVERIFY(!h.dialogs.Boxes().empty());
  QVERIFY(h.dialogs.Boxes().back().text.find("Konvertierung von Datei") != std::string::npos);
  QCOMPARE(vel::ReadWholeFile(upper), std::string("not a packet"));
}

void AppStateTest::FailedOpenLeavesTheNamesAndKeepsTheBackup() {
  Harness h(env_);
  const std::string good = env_.DocumentsDir() + "Gut.vlr";
  testing::WriteFixtureDatabase(good);
  QVERIFY(h.state.OpenDatabase(good, true));
  // A damaged file whose backup is the last good state.
  const std::string bad = env_.DocumentsDir() + "Kaputt.vlr";
  const std::string badBackup = env_.DocumentsDir() + "Kaputt.bak";
  vel::WriteFileAtomically(bad, "<DATAPACKET Version=\"2.0\"><METADATA>");
  vel::WriteFileAtomically(badBackup, "good backup");
  QVERIFY(!h.state.OpenDatabase(bad, false));
  QCOMPARE(h.state.AktualDBFile, good);  // left as they were
  QVERIFY(!h.state.DatabaseOpen());
  // Ending the program now (the final save) and the commands that save first
  // must not copy the damaged file over its backup, nor write anything.
  h.state.Main().FinalSave();
  h.state.Main().SaveInfoCDS();
  QCOMPARE(vel::ReadWholeFile(badBackup), std::string("good backup"));
  QCOMPARE(vel::ReadWholeFile(bad), std::string("<DATAPACKET Version=\"2.0\"><METADATA>"));
}

void AppStateTest::SettingsApplyOnlyForAnExistingDatabase() {
  Harness h(env_);
  const std::string db = env_.DocumentsDir() + "Da.vlr";
  testing::WriteFixtureDatabase(db);
  QVERIFY(WriteZirivoIni(h.state.SettingsFile(), db, "15", 12, 40));
  h.state.ReadSettings();
  QCOMPARE(h.state.IniDBFile, db);
  QCOMPARE(h.state.FileVersion(), std::string("15"));
  QCOMPARE(h.state.Main().FileVersion(), std::string("15"));  // the upgrade's template
  QCOMPARE(h.state.IniProjektID, 12);
  QCOMPARE(h.state.IniSimFallID, 40);

  QVERIFY(WriteZirivoIni(h.state.SettingsFile(), env_.DocumentsDir() + "Weg.vlr", "17", 12, 40));
  h.state.AktualDBFile = "something";
  h.state.ReadSettings();
  QVERIFY(h.state.IniDBFile.empty());
  QVERIFY(h.state.AktualDBFile.empty());
  QCOMPARE(h.state.IniProjektID, -1);
  QCOMPARE(h.state.IniSimFallID, -1);
  QVERIFY(h.dialogs.Boxes().empty());  // a database that has gone: the start dialog asks for one

  // A FIFO named there: said so, then as a database that has gone.
  const std::string fifo = env_.DocumentsDir() + "Rohr2.vlr";
  QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
  QVERIFY(WriteZirivoIni(h.state.SettingsFile(), fifo, "17", 12, 40));
  h.state.ReadSettings();
  QCOMPARE(h.dialogs.Texts(),
           std::vector<std::string>{"Datenbank " + fifo + " ist keine gewöhnliche Datei."});
  QVERIFY(h.state.IniDBFile.empty());
  QCOMPARE(h.state.IniProjektID, -1);
  ::unlink(fifo.c_str());

  // Without the key the version is 17; the selection is written back.
  vel::WriteFileAtomically(h.state.SettingsFile(), "[Zirivo]\n");
  h.state.ReadSettings();
  QCOMPARE(h.state.FileVersion(), std::string("17"));
  QVERIFY(h.state.OpenDatabase(db, true));
  h.state.AktualProjektID = 7;
  h.state.AktualSimFallID = 9;
  QVERIFY(h.state.WriteSettings());
  ZirivoIniValues v = ReadZirivoIni(h.state.SettingsFile());
  QCOMPARE(v.velmarotFile, db);
  QCOMPARE(v.aktualProjektID, 7);
  QCOMPARE(v.aktualSimFallID, 9);
}

void AppStateTest::TemplateCopyAndConverterStart() {
  Harness h(env_);
  const std::string target = env_.DocumentsDir() + "Neu.vlr";
  using Copy = AppState::TemplateCopy;
  QVERIFY(h.state.CopyTemplateTo(target) == Copy::Failed);  // no template yet
  QVERIFY(!vel::FileExists(target));
  vel::EnsureDirectory(h.state.DatDir);
  testing::WriteEmptyDatabase(h.state.TemplateFile());
  QVERIFY(h.state.CopyTemplateTo(target) == Copy::Copied);
  QVERIFY(h.state.OpenDatabase(target, false));
  // The open database itself may be made new; another program's may not.
  QVERIFY(h.state.CopyTemplateTo(target) == Copy::Copied);
  const std::string theirs = env_.DocumentsDir() + "Fremd.vlr";
  testing::WriteFixtureDatabase(theirs);
  const std::string before = vel::ReadWholeFile(theirs);
  {
    vel::FileLock otherProgram;
    QVERIFY(otherProgram.Acquire(theirs) == vel::FileLock::Result::Locked);
    QVERIFY(h.state.CopyTemplateTo(theirs) == Copy::InUse);
    QCOMPARE(vel::ReadWholeFile(theirs), before);
  }
  QVERIFY(h.state.CopyTemplateTo(theirs) == Copy::Copied);
  QCOMPARE(vel::ReadWholeFile(theirs), vel::ReadWholeFile(h.state.TemplateFile()));

  h.launchResult = false;
  h.dialogs.Clear();
  h.state.LaunchConverter();
  QCOMPARE(h.dialogs.Texts(), std::vector<std::string>{"Das Konvertierungstool \"" + h.state.ExeDir +
                                                       "VMConvert\" konnte nicht gestartet werden."});
}

void AppStateTest::UnexpectedFailureWhileOpeningIsAProgramError() {
  // Message boxes that fail to show: the failure inside the open becomes the
  // program's own error with its fixed text; a silent cancel stays one.
  struct FailingDialogs : vel::UserDialogs {
    bool abort = false;
    vel::DialogButton Show(vel::DialogKind, const std::string&, const std::string&, unsigned) override {
      if (abort) throw vel::AbortError();
      throw std::runtime_error("no display");
    }
  } failing;
  vel::data::DataModules modules(failing);
  AppState state(modules, failing, Harness::Paths(env_));
  const std::string missing = env_.DocumentsDir() + "weg.vlr";
  std::string message;
  try {
    state.OpenDatabase(missing, false);
  } catch (const vel::EVelmarot& e) {
    message = e.what();
  }
  QCOMPARE(message, std::string("Unbekanntes Fehler beim Datenbank öffnen ist augetreten."));
  QVERIFY(!state.DatabaseOpen());
  failing.abort = true;
  bool aborted = false;
  try {
    state.OpenDatabase(missing, false);
  } catch (const vel::AbortError&) {
    aborted = true;
  }
  QVERIFY(aborted);
}

QTEST_GUILESS_MAIN(AppStateTest)
#include "app_state_qtest.moc"
