// Zirivo, the main program of Velmarot. Start-up, message loop and shutdown
// are in src/shell/program.h; the child windows of the program register in
// zirivo_windows.cpp.
#include <QGuiApplication>

#include "shell/program.h"
#include "zirivo_windows.h"

int main(int argc, char** argv) {
  // The menu entry the desktop groups the program's windows under.
  QGuiApplication::setDesktopFileName(QStringLiteral("velmarot-zirivo"));
  return vel::shell::RunZirivo(argc, argv, vel::zirivo::RegisterZirivoWindows);
}
