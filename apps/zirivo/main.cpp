// Zirivo, the main program of Velmarot: start-up, message loop and shutdown
// are in src/shell/program.h.
#include "shell/program.h"

int main(int argc, char** argv) { return vel::shell::RunZirivo(argc, argv); }
