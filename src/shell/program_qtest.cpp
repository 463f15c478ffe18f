// Start-up and shutdown: the start dialog only with an open database, the
// final save with its backup, the settings file, the installation files,
// the translations.
#include <QAction>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "platform/file_ops.h"
#include "shell/app_settings.h"
#include "shell/program.h"
#include "shell/shell_test_fixture.h"

using namespace vel::shell;
using vel::testing::RecordingDialogs;

// Each slot below builds its own ZirivoProgram against the fixture's folders and drives Start and
// Shutdown directly, with recording and scripted dialogs in place of real ones.
class ProgramTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest calls init before every test slot, so each test starts without Velmarot/ (no
  // Zirivo.ini, no Dat/ or Database/) and without stored window settings; a test that needs a
  // settings file writes it itself.
  void init();
  void NoSettingsAndCancelledDialog();
  void RemembersDatabaseAndSavesAtTheEnd();
  void MissingRememberedDatabaseAsks();
  void CommandLineDatabaseInPlaceOfTheLast();
  void MissingCommandLineDatabaseIsReported();
  void FailedFinalSaveIsReported();
  void DivertedFinalSaveIsTheDatabaseOfTheNextStart();
  void GermanStandardButtons();

 private:
  // Shared by all slots; its folders outlive each test, which is why init wipes the Velmarot
  // folder and not the documents folder.
  testing::ShellTestEnvironment env_;
};

void ProgramTest::init() {
  std::error_code ec;
  std::filesystem::remove_all(env_.VelmarotDir(), ec);
  UserKey::Delete(kFormsRegistryKey);
}

void ProgramTest::NoSettingsAndCancelledDialog() {
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;  // answers Cancel
  ZirivoProgram program(dialogs, files, testing::TestPaths(env_));
  program.Start();
  QCOMPARE(files.Calls().size(), std::size_t(1));
  // With no settings file Start asks once for a database, starting in the Database folder; the
  // scripted dialog cancels, so no database opens and Start skips the start dialog.
  QCOMPARE(files.Calls()[0].startFolder, env_.VelmarotDir() + "Database/");
  QVERIFY(!program.StartDialogShown());
  TMainForm& main = program.MainWindow();
  QVERIFY(main.isVisible());
  QCOMPARE(main.windowTitle(), QString("Velmarot"));
  QVERIFY(!main.ProjektAuswahlAct->isEnabled());
  QVERIFY(!main.NeuesProjektAct->isEnabled());
  // The installation files were provided.
  QVERIFY(vel::FileExists(env_.VelmarotDir() + "Dat/ZirivoNew17.dat"));
  QVERIFY(std::filesystem::is_directory(env_.VelmarotDir() + "Database"));
  QVERIFY(dialogs.Boxes().empty());
  // Shutdown still writes Zirivo.ini: no database name, project id -1, and file version 17 even
  // though nothing was opened.
  program.Shutdown();
  ZirivoIniValues v = ReadZirivoIni(env_.VelmarotDir() + "Zirivo.ini");
  QCOMPARE(v.velmarotFile, std::string());
  QCOMPARE(v.fileVersion.value_or(""), std::string("17"));
  QCOMPARE(v.aktualProjektID, -1);
}

void ProgramTest::RemembersDatabaseAndSavesAtTheEnd() {
  const std::string db = env_.DocumentsDir() + "Ende.vlr";
  const testing::FixtureIds ids = testing::WriteFixtureDatabase(db);
  const std::string original = vel::ReadWholeFile(db);
  // The ini claims version 15; the assertion on FileVersion below expects 17 after opening, and
  // Shutdown writes 17 back.
  QVERIFY(WriteZirivoIni(env_.VelmarotDir() + "Zirivo.ini", db, "15", ids.alpha, ids.alphaCaseB));
  QVERIFY(!vel::FileExists(vel::ChangeFileExt(db, ".bak")));
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  {
    // The inner block destroys the program, which also restores the previous exception handler,
    // before the files on disk are checked.
    ZirivoProgram program(dialogs, files, testing::TestPaths(env_));
    program.RegisterWindows = [](TMainForm& m) { testing::RegisterFakeWindows(m); };
    // The start dialog must preselect the project and case stored in the ini; clicking Ja accepts
    // them.
    program.ShowStartDialog = [&](TSplashForm& start) {
      QCOMPARE(start.ProjectList()->currentText(), QString("Alpha"));
      QCOMPARE(start.CaseList()->currentText(), QString("Fall B"));
      start.JaButton()->click();
    };
    program.Start();
    QVERIFY(program.StartDialogShown());
    QVERIFY(files.Calls().empty());
    TMainForm& main = program.MainWindow();
    QVERIFY(main.windowTitle().endsWith(" - PROJEKT: Alpha"));
    QCOMPARE(main.FindForm("SimLaufForm"), 0);  // "Ja" opened the run window
    QCOMPARE(main.State().FileVersion(), std::string("17"));
    // A change to be saved at the end.
    main.State().Main().ProjektCDS.Edit();
    main.State().Main().ProjektCDS.FieldByName("ProjektName").SetString("Alpha 2");
    main.State().Main().ProjektCDS.Post();
    main.State().AktualProjektName = "Alpha 2";
    program.Shutdown();
  }
  QVERIFY(dialogs.Boxes().empty());
  QCOMPARE(vel::ReadWholeFile(vel::ChangeFileExt(db, ".bak")), original);
  QVERIFY(vel::ReadWholeFile(db).find("Alpha 2") != std::string::npos);
  ZirivoIniValues v = ReadZirivoIni(env_.VelmarotDir() + "Zirivo.ini");
  QCOMPARE(v.velmarotFile, db);
  QCOMPARE(v.fileVersion.value_or(""), std::string("17"));
  QCOMPARE(v.aktualProjektID, ids.alpha);
  QCOMPARE(v.aktualSimFallID, ids.alphaCaseB);
}

void ProgramTest::MissingRememberedDatabaseAsks() {
  // The remembered file Weg.vlr does not exist, so Start falls back to the file dialog without a
  // message box.
  QVERIFY(WriteZirivoIni(env_.VelmarotDir() + "Zirivo.ini", env_.DocumentsDir() + "Weg.vlr", "17", 3, 4));
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  ZirivoProgram program(dialogs, files, testing::TestPaths(env_));
  program.Start();
  QCOMPARE(files.Calls().size(), std::size_t(1));
  QCOMPARE(files.Calls()[0].title, std::string("Auswahl der Velmarot Datenbank"));
  QVERIFY(dialogs.Boxes().empty());  // quiet: no message about the missing file
  program.Shutdown();
}

void ProgramTest::CommandLineDatabaseInPlaceOfTheLast() {
  const std::string last = env_.DocumentsDir() + "Letzte.vlr";
  const testing::FixtureIds lastIds = testing::WriteFixtureDatabase(last);
  const std::string given = env_.DocumentsDir() + "Gegeben.vlr";
  testing::WriteFixtureDatabase(given);
  // The last database stood on Gamma; its ids mean nothing in another file.
  QVERIFY(WriteZirivoIni(env_.VelmarotDir() + "Zirivo.ini", last, "17", lastIds.gamma, lastIds.gammaCase));
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  ZirivoProgram program(dialogs, files, testing::TestPaths(env_));
  program.CommandLineDatabase = given;
  QString offered;
  program.ShowStartDialog = [&](TSplashForm& start) {
    offered = start.ProjectList()->currentText();
    start.NeinButton()->click();
  };
  program.Start();
  // The given file replaces IniDBFile before the start dialog is built, so it opens without the
  // file dialog; Shutdown then stores it as the last database.
  QVERIFY(files.Calls().empty());  // not asked
  QVERIFY(program.StartDialogShown());
  QCOMPARE(program.MainWindow().State().AktualDBFile, given);
  QVERIFY(offered != QString("Gamma"));
  QVERIFY(dialogs.Boxes().empty());
  program.Shutdown();
  QCOMPARE(ReadZirivoIni(env_.VelmarotDir() + "Zirivo.ini").velmarotFile, given);
}

void ProgramTest::MissingCommandLineDatabaseIsReported() {
  const std::string last = env_.DocumentsDir() + "Letzte.vlr";
  testing::WriteFixtureDatabase(last);
  QVERIFY(WriteZirivoIni(env_.VelmarotDir() + "Zirivo.ini", last, "17", -1, -1));
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  ZirivoProgram program(dialogs, files, testing::TestPaths(env_));
  const std::string missing = env_.DocumentsDir() + "Weg.vlr";
  // A missing file makes TakeCommandLineDatabase call OpenDatabase only to report it and return
  // without touching IniDBFile, so the remembered Letzte.vlr is opened instead.
  program.CommandLineDatabase = missing;
  program.ShowStartDialog = [](TSplashForm& start) { start.NeinButton()->click(); };
  program.Start();
  // Exactly one message appears, with the full missing path in its text.
  QCOMPARE(dialogs.Texts(), std::vector<std::string>{"Datenbank " + missing + " existiert nicht."});
  // Then the start goes on as without it.
  QCOMPARE(program.MainWindow().State().AktualDBFile, last);
  program.Shutdown();
}

void ProgramTest::FailedFinalSaveIsReported() {
  const std::string folder = env_.DocumentsDir() + "Weg/";
  vel::EnsureDirectory(folder);
  const std::string db = folder + "Fort.vlr";
  testing::WriteFixtureDatabase(db);
  QVERIFY(WriteZirivoIni(env_.VelmarotDir() + "Zirivo.ini", db, "17", -1, -1));
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  ZirivoProgram program(dialogs, files, testing::TestPaths(env_));
  program.ShowStartDialog = [](TSplashForm& start) { start.NeinButton()->click(); };
  program.Start();
  QVERIFY(program.MainWindow().State().DatabaseOpen());
  // Deleting the folder makes FinalSave throw inside Guarded; the exception handler turns it into
  // one box captioned "Datenbank Fehler", and the file is not recreated.
  std::filesystem::remove_all(folder);  // the disk went away
  program.Shutdown();
  QCOMPARE(dialogs.Boxes().size(), std::size_t(1));
  QCOMPARE(dialogs.Boxes()[0].caption, std::string("Datenbank Fehler"));
  QVERIFY(!vel::FileExists(db));
}

void ProgramTest::DivertedFinalSaveIsTheDatabaseOfTheNextStart() {
  const std::string db = env_.DocumentsDir() + "Ende.vlr";
  const testing::FixtureIds ids = testing::WriteFixtureDatabase(db);
  QVERIFY(WriteZirivoIni(env_.VelmarotDir() + "Zirivo.ini", db, "17", ids.alpha, -1));
  RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  ZirivoProgram program(dialogs, files, testing::TestPaths(env_));
  program.ShowStartDialog = [](TSplashForm& start) { start.NeinButton()->click(); };
  program.Start();
  QVERIFY(program.MainWindow().State().DatabaseOpen());
  // Another program saves its own version of the file meanwhile.
  const std::string theirs = vel::ReadWholeFile(db) + " ";
  vel::WriteFileAtomically(db, theirs);
  program.Shutdown();
  // The save goes beside the file as "Ende (2).vlr". Because the saved name differs from the one
  // read before FinalSave, FollowSavedDatabase rewrites Zirivo.ini to point at it, keeping version
  // 17.
  const std::string ours = env_.DocumentsDir() + "Ende (2).vlr";
  QCOMPARE(dialogs.Boxes().size(), std::size_t(1));
  QVERIFY(dialogs.Boxes()[0].text.find(ours) != std::string::npos);
  QVERIFY(vel::ReadWholeFile(db) == theirs);
  QVERIFY(vel::FileExists(ours));
  ZirivoIniValues v = ReadZirivoIni(env_.VelmarotDir() + "Zirivo.ini");
  QCOMPARE(v.velmarotFile, ours);
  QCOMPARE(v.fileVersion.value_or(""), std::string("17"));
}

void ProgramTest::GermanStandardButtons() {
  {
    // The English translators belong to scope; destroying it at the block's end removes them from
    // the application, so they cannot shadow the German ones installed next.
    QObject scope;
    InstallTranslators(*QCoreApplication::instance(), "ENU", env_.DocumentsDir(), &scope);
    // English needs no translation, so the text stays "Cancel".
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
  }
  QObject owner;
  // Nothing stored is the German interface as well.
  InstallTranslators(*QCoreApplication::instance(), "", env_.DocumentsDir(), &owner);
  // An empty language code means German: Qt's own catalogue now translates the platform theme's
  // standard texts.
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Abbrechen"));
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // Standard buttons may carry & mnemonic markers, which are stripped before comparing.
  QCOMPARE(box.button(QMessageBox::No)->text().remove('&'), QString("Nein"));
  QCOMPARE(box.button(QMessageBox::Yes)->text().remove('&'), QString("Ja"));
  QCOMPARE(box.button(QMessageBox::Cancel)->text().remove('&'), QString("Abbrechen"));
}

// Creates the QApplication that the tests' widgets and translators need, then runs every slot,
// each preceded by init.
QTEST_MAIN(ProgramTest)
#include "program_qtest.moc"
