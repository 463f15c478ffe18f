// Zirivo, the main program of Velmarot. Start-up, message loop and shutdown
// are in src/shell/program.h; the child windows of the program register here
// (input editor, run window, optimisation, results, graph), e.g.
//   main.RegisterChildWindow(vel::shell::ChildWindowKind::SimLauf,
//                            [](vel::shell::TMainForm& m) { return new TSimLaufForm(m); });
// A window that is not registered keeps its menu command disabled.
#include "shell/program.h"

int main(int argc, char** argv) {
  return vel::shell::RunZirivo(argc, argv, [](vel::shell::TMainForm& main) { (void)main; });
}
