// Zirivo, the main program of Velmarot. Start-up, message loop and shutdown
// are in src/shell/program.h; the child windows of the program register here
// with the main window (TMainForm::RegisterChildWindow). A window that is not
// registered keeps its menu command disabled.
#include "shell/program.h"

#ifdef VEL_WITH_EDITOR
#include "shell/editor/data_edit_form.h"
#endif
#ifdef VEL_WITH_RUNS
#include "runs/vysledky_form.h"
#include "sim/sim_store.h"
#endif

int main(int argc, char** argv) {
  return vel::shell::RunZirivo(argc, argv, [](vel::shell::TMainForm& main) {
    (void)main;
#ifdef VEL_WITH_EDITOR
    vel::editor::RegisterDataEditForm(main);
#endif
#ifdef VEL_WITH_RUNS
    // The run windows work on the process-wide simulation store.
    vel::runs::RegisterRunWindows(main, vel::sim::SimulationStore::Current());
#endif
  });
}
