#include "graphics/testing/gui_test_support.h"

namespace vel::graphics::testing {

void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "vel_graphics_test";
  static char* argv[] = {name, nullptr};
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Kept to the end of the process, like the application of a program.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  (void)app;
}

}  // namespace vel::graphics::testing

// fontconfig allocates its caches once and never frees them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
