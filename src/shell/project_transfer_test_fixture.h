// Set-up shared by the Qt tests of the project export and import dialogs: the
// standard fixture database (WriteFixtureDatabase) written anew before each
// test, the main window on it, and the dialogs' "..." button driven with a
// scripted answer.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"

namespace vel::shell::testing {

// A base of the test classes (after QObject): the environment lives as long
// as the test object; WriteFixture(), called by each test's init(), writes
// the database "Bahnhof.vlr" into the documents folder.
class FixtureDatabaseTest {
 protected:
  void WriteFixture() {
    db_ = env_.DocumentsDir() + "Bahnhof.vlr";
    ids_ = WriteFixtureDatabase(db_);
  }

  ShellTestEnvironment env_;
  std::string db_;
  FixtureIds ids_;
};

// The main window on the database `db`, without child windows and with no
// project current until Select() makes one so. Throws std::runtime_error
// when the database does not open.
struct ProjectTransferWindow {
  ProjectTransferWindow(const ShellTestEnvironment& env, const std::string& db)
      : modules(dialogs), main(modules, dialogs, files, TestPaths(env)) {
    if (!main.OpenDatabase(db, false)) throw std::runtime_error("fixture did not open");
    main.State().AktualProjektID = -1;
    main.UpdateForm(false);
  }
  // Makes the project `projekt` named `name` the current one and shows it.
  void Select(std::int32_t projekt, const std::string& name) {
    main.State().AktualProjektID = projekt;
    main.State().AktualProjektName = name;
    main.State().Main().ProjektCDS.Locate("ID_Projekt", vel::data::Value::Int(projekt));
    main.UpdateForm(true);
  }
  // The rows of the main module's project table.
  int Projects() { return main.State().Main().ProjektCDS.RecordCount(); }

  vel::testing::RecordingDialogs dialogs;
  ScriptedFileDialogs files;
  data::DataModules modules;
  TMainForm main;
};

// Clicks the "..." button of `dialog` (an export or import dialog) with the
// user choosing `answer` in the file dialog. Returns the file field's text
// after it, then the filter and the default extension the file dialog was
// asked with; the options in full are the last of files.Calls().
template <class Dialog>
QStringList BrowseAnswering(Dialog& dialog, ScriptedFileDialogs& files, const std::string& answer) {
  files.Script(answer);
  dialog.BrowseClick();
  const FileDialogOptions& asked = files.Calls().back();
  return {dialog.FileEdit()->text(), QString::fromStdString(asked.filter),
          QString::fromStdString(asked.defaultExtension)};
}

}  // namespace vel::shell::testing
