// Helpers of the report windows' tests: a main window without a database,
// with recorded message boxes and scripted file dialogs, and a printer list
// of a fixed answer.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "data/views.h"
#include "runs/report/widgets/printer_list.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"
#include "testing/test_support.h"

namespace vel::report::testing {

class FixedPrinters : public PrinterList {
 public:
  explicit FixedPrinters(bool any) : any_(any) {}
  bool HasPrinter() const override { return any_; }

 private:
  bool any_;
};

struct MainWindow {
  MainWindow() : modules(dialogs), main(modules, dialogs, files, shell::testing::TestPaths(env)) {
    main.resize(1200, 900);
    main.show();
  }
  shell::testing::ShellTestEnvironment env;
  vel::testing::RecordingDialogs dialogs;
  shell::ScriptedFileDialogs files;
  data::DataModules modules;
  shell::TMainForm main;
};

// Runs `act` on the modal dialog that the next call opens, once it is shown.
inline void OnNextModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr) act(modal);
  });
}

}  // namespace vel::report::testing
