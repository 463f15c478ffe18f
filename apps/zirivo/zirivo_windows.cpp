#include "zirivo_windows.h"

#include <QApplication>

#include "desktop/program_icon.h"
#include "shell/main_window.h"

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

namespace vel::zirivo {

void RegisterZirivoWindows(vel::shell::TMainForm& main) {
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
}

}  // namespace vel::zirivo
