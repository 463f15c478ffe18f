// Zirivo, the main program of Velmarot. Start-up, message loop and shutdown
// are in src/shell/program.h; the child windows of the program register here
// with the main window (TMainForm::RegisterChildWindow). A window that is not
// registered keeps its menu command disabled.
#include <QApplication>

#include "desktop/program_icon.h"
#include "shell/program.h"

#ifdef VEL_WITH_EDITOR
#include "shell/editor/data_edit_form.h"
#endif
#ifdef VEL_WITH_GRAPH
#include "graphics/window/graph_window.h"
#endif
#ifdef VEL_WITH_RUNS
#include "runs/vysledky_form.h"
#include "sim/sim_store.h"
#endif
#ifdef VEL_WITH_OPTIM
#include "runs/optim/window/optim_form.h"
#endif

int main(int argc, char** argv) {
  // The menu entry the desktop groups the program's windows under.
  QGuiApplication::setDesktopFileName(QStringLiteral("velmarot-zirivo"));
  return vel::shell::RunZirivo(argc, argv, [](vel::shell::TMainForm& main) {
    (void)main;
    QApplication::setWindowIcon(vel::desktop::ProgramIcon(QStringLiteral("velmarot-zirivo")));
#ifdef VEL_WITH_EDITOR
    vel::editor::RegisterDataEditForm(main);
#endif
#ifdef VEL_WITH_GRAPH
    // The graph window; the view flags get their defaults and the animation
    // its settings here, at start-up.
    vel::graphics::RegisterGraphWindow(main);
#endif
#ifdef VEL_WITH_RUNS
    // The run windows work on the process-wide simulation store.
    vel::runs::RegisterRunWindows(main, vel::sim::SimulationStore::Current());
#endif
#ifdef VEL_WITH_OPTIM
    // "OPTIMIERUNG": the optimisation window (with the graph window for its diagram).
    vel::optim::RegisterOptimWindow(main, vel::sim::SimulationStore::Current());
#endif
  });
}
