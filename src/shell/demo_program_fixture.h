// The program of the windows' Qt tests as a user starts it on the demo
// database: a simulation store and a graph context of its own, the main
// window with the child windows a test registers, and a copy of the demo
// database opened on its first project.
#pragma once

#include <QApplication>
#include <QSize>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "data/views.h"
#include "graphics/graph_context.h"
#include "platform/qt/qt_dialogs.h"
#include "shell/file_dialogs.h"
#include "shell/main_window.h"
#include "shell/shell_test_fixture.h"
#include "sim/sim_store.h"
#include "testing/test_support.h"

namespace vel::shell::testing {

// Registers the child windows a test needs with the main window, over the
// program's simulation store (as Zirivo's main() does over the process's).
using DemoWindowRegistrations = std::function<void(TMainForm& main, sim::SimulationStore& store)>;

// Whether the program's questions and messages are answered from the
// test's script (and recorded) or shown as real message boxes, which the
// test answers with the mouse and the keyboard.
enum class DemoDialogs { Recorded, MessageBoxes };

// Copies the file `demo` to Velmarot/Database/Demo.vlr of the environment,
// lets `registerWindows` register the child windows, opens the copy, makes
// its first project the current one, and shows the main window at `size` as
// the active window. Throws std::runtime_error when the copy does not open.
// The members are built in the order listed (the store and the graph context
// before the main window) and destroyed in reverse.
class DemoProgram {
 public:
  DemoProgram(const ShellTestEnvironment& env, const std::string& demo, QSize size,
              const DemoWindowRegistrations& registerWindows, DemoDialogs shown = DemoDialogs::Recorded)
      : modules(Dialogs(shown)), main(modules, Dialogs(shown), files, TestPaths(env)) {
    std::filesystem::create_directories(env.VelmarotDir() + "Database/");
    file = env.VelmarotDir() + "Database/Demo.vlr";
    std::filesystem::copy_file(demo, file, std::filesystem::copy_options::overwrite_existing);
    registerWindows(main, *store);
    if (!main.OpenDatabase(file, false)) throw std::runtime_error("the demo database did not open");
    data::Cursor& p = main.State().Main().ProjektCDS;
    p.First();
    main.State().AktualProjektID = p.FieldByName("ID_Projekt").AsInteger();
    main.State().AktualProjektName = p.FieldByName("ProjektName").AsString();
    main.UpdateForm(false);
    main.resize(size);
    main.show();
    QApplication::setActiveWindow(&main);
  }
  // The run windows hand the store the main window's dialogs when they
  // register: the store forgets them before they go.
  ~DemoProgram() { store->SetDialogs(nullptr); }

  UserDialogs& Dialogs(DemoDialogs shown) {
    if (shown == DemoDialogs::Recorded) return dialogs;
    return boxes;
  }

  sim::ScopedSimulationStore store;
  graphics::ScopedGraphContext graph{*store};
  vel::testing::RecordingDialogs dialogs;
  QtUserDialogs boxes;  // message boxes over the active window
  ScriptedFileDialogs files;
  data::DataModules modules;
  TMainForm main;
  std::string file;  // the copy of the demo database
};

}  // namespace vel::shell::testing
